#pragma once

#include "config/packed_float.h"
#include "core/byte_order.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace rlx {

// Reads the fields of configuration records in order from the bytes that were actually received.
// A field that is not wholly there is not read (nullopt) and the position does not move past the end.
class CRecordReader {
public:
    struct SText {
        std::string text;
        bool terminated = false; // false when the bytes ended before the NUL
    };

    explicit CRecordReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    [[nodiscard]] std::size_t Remaining() const { return m_bytes.size() - m_offset; }

    [[nodiscard]] std::optional<std::uint8_t> Byte()
    {
        if (Remaining() < 1)
            return std::nullopt;
        return m_bytes[m_offset++];
    }
    [[nodiscard]] std::optional<std::uint16_t> LE16()
    {
        if (Remaining() < 2)
            return std::nullopt;
        const std::uint16_t value = ReadLE16(m_bytes, m_offset);
        m_offset += 2;
        return value;
    }
    [[nodiscard]] std::optional<std::uint32_t> LE32()
    {
        if (Remaining() < 4)
            return std::nullopt;
        const std::uint32_t value = ReadLE32(m_bytes, m_offset);
        m_offset += 4;
        return value;
    }
    [[nodiscard]] std::optional<float> PackedFloat()
    {
        if (Remaining() < kPackedFloatSize)
            return std::nullopt;
        const float value = ReadPackedFloat(m_bytes.subspan(m_offset).first<kPackedFloatSize>());
        m_offset += kPackedFloatSize;
        return value;
    }
    // NUL-terminated text; the NUL is consumed with it.
    [[nodiscard]] SText Text()
    {
        SText result;
        while (m_offset < m_bytes.size()) {
            const auto c = m_bytes[m_offset++];
            if (c == 0) {
                result.terminated = true;
                break;
            }
            result.text.push_back(static_cast<char>(c));
        }
        return result;
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_offset = 0;
};

} // namespace rlx
