#pragma once

#include "formats/legacy/sector_geometry.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace rlx {

class CFile;

// The bit stream of a Veltrix recording: from its first data sector on, bytes 0 to 507 of each sector
// in memory order, bits most significant first. Sectors lie one after the other in the file, so it
// reads many at once. The stream ends at the first sector it can not read whole (past the end of the
// file or of the logger's memory); where that was is kept for the message.
class CVeltrixBitReader {
public:
    CVeltrixBitReader(CFile& file, const CVeltrixGeometry& geometry, SLocation first);

    // The next bits (1 to 32) in value; false once the stream has ended.
    [[nodiscard]] bool Read(int bits, std::uint32_t& value)
    {
        if (m_pendingBits < bits && !Fill(bits))
            return false;
        m_pendingBits -= bits;
        value = static_cast<std::uint32_t>(m_pending >> m_pendingBits) & static_cast<std::uint32_t>((1ull << bits) - 1);
        return true;
    }

    // The sector that could not be read, once the stream has ended.
    const std::optional<SLocation>& FailedSector() const { return m_failed; }

private:
    static constexpr std::int64_t kSectorsPerRead = 128;

    // Takes bytes into the pending bits, as many as fit; false when fewer than bits are there.
    [[nodiscard]] bool Fill(int bits);
    // Takes the data bytes of the next sectors; false when not even one more can be read.
    [[nodiscard]] bool Refill();

    CFile& m_file;
    const CVeltrixGeometry& m_geometry;
    SLocation m_next;
    std::vector<std::uint8_t> m_raw;
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_position = 0;
    // The low m_pendingBits bits are still to be read.
    std::uint64_t m_pending = 0;
    int m_pendingBits = 0;
    std::optional<SLocation> m_failed;
};

} // namespace rlx
