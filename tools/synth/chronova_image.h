#pragma once

#include "formats/legacy/sector_geometry.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace rlx {

// The memory image of a Chronova logger as a download writes it: the 512-byte header in sectors 0 and
// 1, then the sectors the recording used, handed out in memory order, each bank's sectors the edition
// may address only. Notes blocks go after them at the end of the file, as the viewer appends them. The
// spans it hands out stay valid while it grows.
class CChronovaImage {
public:
    static constexpr std::size_t kSectorSize = CBankGeometry::kSectorSize;
    static constexpr std::size_t kHeaderSize = 512;

    CChronovaImage(std::array<std::uint8_t, CBankGeometry::kBankCount> lastSectors, EBankLimit limit);

    std::span<std::uint8_t> Header() { return std::span(m_bytes).first(kHeaderSize); }
    // The next unused sector, zero-filled; none when the memory is full.
    [[nodiscard]] std::optional<SLocation> Allocate();
    [[nodiscard]] std::span<std::uint8_t> Sector(SLocation location);
    // Puts block at the end of the file, at the first sector the edition may address; its location.
    [[nodiscard]] std::optional<SLocation> Append(std::span<const std::uint8_t> block);
    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

private:
    CBankGeometry m_geometry;
    std::vector<std::uint8_t> m_bytes;
    std::int64_t m_nextSector = 2;
};

} // namespace rlx
