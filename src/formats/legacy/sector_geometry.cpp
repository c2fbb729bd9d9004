/*
 * Implements the two legacy memory layouts behind CSectorGeometry. The Veltrix layout is a regular
 * grid of equal blocks, so offsets and append locations come from multiplying and dividing. The
 * bank layout has four banks whose sizes come from the header, so offsets add up the banks before,
 * and append locations are found by walking the banks in order. ReadLocation and WriteLocation
 * store a location as two bytes.
 */
#include "formats/legacy/sector_geometry.h"

namespace rlx {

SLocation ReadLocation(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return {bytes[offset], bytes[offset + 1]};
}

void WriteLocation(std::span<std::uint8_t> bytes, std::size_t offset, SLocation location)
{
    // Only the low byte of each field is stored; values above 255 are cut.
    bytes[offset] = static_cast<std::uint8_t>(location.block);
    bytes[offset + 1] = static_cast<std::uint8_t>(location.sector);
}

bool CVeltrixGeometry::IsValid(SLocation location) const
{
    return location.block >= 0 && location.block < m_blockCount && location.sector >= 0 &&
           location.sector < kSectorsPerBlock;
}

std::int64_t CVeltrixGeometry::FileOffset(SLocation location) const
{
    // Example: block 1, sector 3 lies at (256 + 3) * 512 = 132608.
    return (std::int64_t{location.block} * kSectorsPerBlock + location.sector) * std::int64_t{kSectorSize};
}

std::optional<SLocation> CVeltrixGeometry::AppendLocation(std::int64_t fileLength) const
{
    if (fileLength < kFirstAppendOffset)
        return std::nullopt;
    // Example: fileLength 132096 is 258 sectors, giving block 1 and sector 258 % 256 = 2.
    const std::int64_t block = fileLength / kBlockSize;
    if (block >= m_blockCount)
        return std::nullopt;
    return SLocation{static_cast<std::int32_t>(block),
                     static_cast<std::int32_t>(fileLength / std::int64_t{kSectorSize} % kSectorsPerBlock)};
}

std::int64_t CVeltrixGeometry::SectorCount() const
{
    // A negative block count counts as no sectors.
    return std::int64_t{m_blockCount < 0 ? 0 : m_blockCount} * kSectorsPerBlock;
}

SLocation CVeltrixGeometry::Next(SLocation location)
{
    if (location.sector + 1 < kSectorsPerBlock)
        return {location.block, location.sector + 1};
    // The block count is not checked, so stepping past the last block gives a location IsValid
    // rejects.
    return {location.block + 1, 0};
}

bool CBankGeometry::IsValid(SLocation location) const
{
    if (location.block < 0 || location.block >= kBankCount || location.sector < 0)
        return false;
    const std::int32_t last = m_lastSectors[static_cast<std::size_t>(location.block)];
    // With last = 9, Inclusive allows sectors 0 to 9 and Exclusive allows 0 to 8.
    return m_limit == EBankLimit::Inclusive ? location.sector <= last : location.sector < last;
}

std::int64_t CBankGeometry::SectorsBefore(std::int32_t bank) const
{
    std::int64_t sectors = 0;
    // Each bank counts last + 1 sectors whatever the limit, so file offsets do not depend on it;
    // last sectors 9 and 19 put bank 2 at 10 + 20 = 30 sectors.
    for (std::int32_t k = 0; k < bank && k < kBankCount; ++k)
        sectors += std::int64_t{m_lastSectors[static_cast<std::size_t>(k)]} + 1;
    return sectors;
}

std::int64_t CBankGeometry::FileOffset(SLocation location) const
{
    return (SectorsBefore(location.block) + location.sector) * std::int64_t{kSectorSize};
}

std::optional<SLocation> CBankGeometry::AppendLocation(std::int64_t fileLength) const
{
    if (fileLength < kFirstAppendOffset)
        return std::nullopt;
    const std::int64_t sector = fileLength / std::int64_t{kSectorSize};
    for (std::int32_t bank = 0; bank < kBankCount; ++bank) {
        // With last sectors 9 and 19, sector 12 is not below 10 but is below 30, so it lies in
        // bank 1 at sector 12 - 10 = 2.
        if (sector < SectorsBefore(bank + 1))
            return SLocation{bank, static_cast<std::int32_t>(sector - SectorsBefore(bank))};
    }
    return std::nullopt;
}

std::int64_t CBankGeometry::SectorCount() const
{
    return SectorsBefore(kBankCount);
}

} // namespace rlx
