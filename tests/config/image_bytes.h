#pragma once

// Configuration images written out byte by byte in tests, so that expected layouts stay readable.

#include "config/module_generic.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace rlx::test {

// Packed floats worked out by hand: the upper three bytes of the IEEE pattern, low byte first.
inline constexpr std::initializer_list<std::uint8_t> kPackedZero = {0x00, 0x00, 0x00};
inline constexpr std::initializer_list<std::uint8_t> kPackedOne = {0x00, 0x80, 0x3F};
inline constexpr std::initializer_list<std::uint8_t> kPacked10 = {0x00, 0x20, 0x41};
inline constexpr std::initializer_list<std::uint8_t> kPacked30 = {0x00, 0xF0, 0x41};
inline constexpr std::initializer_list<std::uint8_t> kPacked500 = {0x00, 0xFA, 0x43};
inline constexpr std::initializer_list<std::uint8_t> kPacked30000 = {0x60, 0xEA, 0x46};
inline constexpr std::initializer_list<std::uint8_t> kPacked600000 = {0x7C, 0x12, 0x49};
inline constexpr std::initializer_list<std::uint8_t> kPackedLabel = {0x20, 0x1C, 0xC6}; // -9992

class CImageBytes {
public:
    CImageBytes& U8(std::uint8_t value)
    {
        m_bytes.push_back(value);
        return *this;
    }
    CImageBytes& U16(std::uint16_t value) { return U8(value & 0xFF).U8(value >> 8); }
    CImageBytes& U32(std::uint32_t value) { return U16(value & 0xFFFF).U16(value >> 16); }
    CImageBytes& Raw(std::initializer_list<std::uint8_t> bytes)
    {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    CImageBytes& Text(std::string_view text)
    {
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return U8(0);
    }
    CImageBytes& Chars(std::string_view text)
    {
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    // A 2-byte length, then the record.
    CImageBytes& Record(const CImageBytes& record)
    {
        U16(static_cast<std::uint16_t>(record.m_bytes.size()));
        m_bytes.insert(m_bytes.end(), record.m_bytes.begin(), record.m_bytes.end());
        return *this;
    }

    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
    std::size_t Size() const { return m_bytes.size(); }

private:
    std::vector<std::uint8_t> m_bytes;
};

// The 16 bytes before the sensor entries, as this system writes them: header length 13, four zero
// bytes, numerator 600000 and direct scale 1.
inline CImageBytes Header(std::uint8_t firmware, std::uint8_t moduleId, std::uint8_t moduleType,
                          std::uint8_t sensorCount)
{
    CImageBytes bytes;
    bytes.U16(13).U8(firmware).U8(moduleId).U32(0).Raw(kPacked600000).Raw(kPackedOne).U8(moduleType).U8(sensorCount);
    return bytes;
}

// Sends the image the way the hardware does: in 5-byte memory packets from offset 0.
inline void StoreInPackets(CModuleGeneric& module, std::span<const std::uint8_t> image)
{
    for (std::size_t offset = 0; offset < image.size(); offset += kChunkSize)
        (void)module.StoreMemoryPacket(image.subspan(offset, std::min(kChunkSize, image.size() - offset)), offset);
}

} // namespace rlx::test
