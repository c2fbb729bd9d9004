#pragma once

#include "formats/legacy/chronova_sectors.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

namespace rlx::test {

using ChronovaSector = std::array<std::uint8_t, kChronovaSectorSize>;

// Sectors held in memory by location, read by the decoders as from a file. Reading a location that
// holds no sector fails, as a read past the end of a file does.
class CChronovaSectorImage {
public:
    ChronovaSector& Sector(SLocation location) { return m_sectors[Key(location)]; }
    // Sets bytes 254 and 255, the link to the next sector.
    void Link(SLocation from, SLocation to)
    {
        Sector(from)[254] = static_cast<std::uint8_t>(to.block);
        Sector(from)[255] = static_cast<std::uint8_t>(to.sector);
    }
    void Put(SLocation location, std::size_t offset, const std::vector<std::uint8_t>& bytes)
    {
        for (std::size_t i = 0; i < bytes.size(); ++i)
            Sector(location)[offset + i] = bytes[i];
    }
    ChronovaSectorReader Reader()
    {
        return [this](SLocation location, std::span<std::uint8_t, kChronovaSectorSize> buffer) {
            ++reads;
            const auto found = m_sectors.find(Key(location));
            if (found == m_sectors.end())
                return false;
            std::copy(found->second.begin(), found->second.end(), buffer.begin());
            return true;
        };
    }

    int reads = 0;

private:
    static std::pair<std::int32_t, std::int32_t> Key(SLocation location) { return {location.block, location.sector}; }

    std::map<std::pair<std::int32_t, std::int32_t>, ChronovaSector> m_sectors;
};

// A bit string put together field by field, most significant bit first, as the loggers write it.
class CBitString {
public:
    struct SField {
        std::uint32_t value;
        int width;
    };

    CBitString& Add(std::initializer_list<SField> fields)
    {
        for (const SField& field : fields) {
            for (int bit = field.width - 1; bit >= 0; --bit)
                m_bits.push_back(((field.value >> bit) & 1u) != 0);
        }
        return *this;
    }
    std::size_t Size() const { return m_bits.size(); }
    // The bits in whole bytes, the last one filled with zeros.
    std::vector<std::uint8_t> Bytes() const
    {
        std::vector<std::uint8_t> bytes((m_bits.size() + 7) / 8, 0);
        for (std::size_t i = 0; i < m_bits.size(); ++i) {
            if (m_bits[i])
                bytes[i / 8] = static_cast<std::uint8_t>(bytes[i / 8] | (0x80 >> (i % 8)));
        }
        return bytes;
    }

private:
    std::vector<bool> m_bits;
};

} // namespace rlx::test
