#pragma once

#include <cstdint>
#include <vector>

namespace rlx {

// The bit stream of Veltrix frames as the logger writes it: values appended most significant bit first.
class CVeltrixBitWriter {
public:
    void Write(std::uint32_t value, int bits)
    {
        for (int bit = bits - 1; bit >= 0; --bit) {
            if (m_used == 0)
                m_bytes.push_back(0);
            if ((value >> bit) & 1)
                m_bytes.back() |= static_cast<std::uint8_t>(0x80 >> m_used);
            m_used = (m_used + 1) % 8;
        }
    }
    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
    int m_used = 0;
};

} // namespace rlx
