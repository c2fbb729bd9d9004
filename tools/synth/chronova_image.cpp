/*
 * Holds the logger's memory as one growing byte vector whose sector positions come from
 * CBankGeometry. Allocate hands out sectors in order from sector 2, past the header, skipping
 * those the geometry rejects. Append writes a block at the file's end and moves the next sector
 * past it, so a later Allocate cannot land inside an appended block.
 */
#include "synth/chronova_image.h"

#include <algorithm>

namespace rlx {

CChronovaImage::CChronovaImage(std::array<std::uint8_t, CBankGeometry::kBankCount> lastSectors, EBankLimit limit)
    : m_geometry(lastSectors, limit), m_bytes(kHeaderSize, 0)
{
    // Room for the whole memory and a notes block beyond it, so that spans of the image stay valid.
    m_bytes.reserve(static_cast<std::size_t>(m_geometry.SectorCount()) * kSectorSize + 4096);
    // The header keeps each bank's last sector from byte 4 on.
    std::copy(lastSectors.begin(), lastSectors.end(), m_bytes.begin() + 4);
}

std::optional<SLocation> CChronovaImage::Allocate()
{
    for (; m_nextSector < m_geometry.SectorCount(); ++m_nextSector) {
        const std::optional<SLocation> location =
            m_geometry.AppendLocation(m_nextSector * static_cast<std::int64_t>(kSectorSize));
        if (location && m_geometry.IsValid(*location)) {
            ++m_nextSector;
            const auto end = static_cast<std::size_t>(m_geometry.FileOffset(*location)) + kSectorSize;
            // The vector only grows; a sector lying before the current end is already inside it.
            m_bytes.resize(std::max(m_bytes.size(), end), 0);
            return location;
        }
    }
    return std::nullopt;
}

std::span<std::uint8_t> CChronovaImage::Sector(SLocation location)
{
    return std::span(m_bytes).subspan(static_cast<std::size_t>(m_geometry.FileOffset(location)), kSectorSize);
}

std::optional<SLocation> CChronovaImage::Append(std::span<const std::uint8_t> block)
{
    std::optional<SLocation> location = Allocate();
    if (!location)
        return std::nullopt;
    const std::size_t start = static_cast<std::size_t>(m_geometry.FileOffset(*location));
    m_bytes.resize(start + block.size(), 0);
    std::copy(block.begin(), block.end(), m_bytes.begin() + static_cast<std::ptrdiff_t>(start));
    // The next sector is the first one past the block: a block ending ten bytes into sector n
    // makes it n + 1.
    m_nextSector = static_cast<std::int64_t>((m_bytes.size() + kSectorSize - 1) / kSectorSize);
    return location;
}

} // namespace rlx
