/*
 * Checks how legacy locations, each a block and a sector, map into the file. The Veltrix geometry
 * has 256 sectors of 512 bytes per block, with the block count given to its constructor. The bank
 * geometry has 256-byte sectors in banks sized by their last sector numbers, counted inclusively
 * or not. Both turn a file length into the location of the next appended sector, and a location is
 * stored as a block byte followed by a sector byte.
 */
#include "formats/legacy/sector_geometry.h"

#include <gtest/gtest.h>

namespace rlx {
namespace {

TEST(VeltrixGeometry, ALocationIsValidBelowTheHeadersBlockCount)
{
    const CVeltrixGeometry geometry(2);

    EXPECT_TRUE(geometry.IsValid({0, 0}));
    EXPECT_TRUE(geometry.IsValid({1, 255}));
    EXPECT_FALSE(geometry.IsValid({2, 0}));
    EXPECT_FALSE(geometry.IsValid({0, 256}));
    EXPECT_FALSE(CVeltrixGeometry(0).IsValid({0, 0}));
    EXPECT_EQ(geometry.SectorCount(), 512);
}

TEST(VeltrixGeometry, SectorsFollowEachOtherAcrossBlocks)
{
    const CVeltrixGeometry geometry(255);

    // (1, 3) is sector 256 + 3 from the start of the file, at 512 bytes per sector.
    EXPECT_EQ(geometry.FileOffset({1, 3}), (256 + 3) * 512);
    EXPECT_EQ(CVeltrixGeometry::Next({0, 17}), (SLocation{0, 18}));
    EXPECT_EQ(CVeltrixGeometry::Next({0, 255}), (SLocation{1, 0}));
}

TEST(VeltrixGeometry, AppendsAfterTheHeaderAndWithinTheMemory)
{
    const CVeltrixGeometry geometry(2);

    // A file of 1000 bytes is first extended to 1024: its next sector is (0, 2).
    EXPECT_EQ(geometry.AppendLocation(1024), (SLocation{0, 2}));
    // 131072 + 512 bytes is 256 + 1 sectors, which is block 1, sector 1. A length of 512, which
    // would give sector 1, is refused. A length of 2 x 131072 would give block 2, past the two
    // blocks.
    EXPECT_EQ(geometry.AppendLocation(131072 + 512), (SLocation{1, 1}));
    EXPECT_FALSE(geometry.AppendLocation(512).has_value());
    EXPECT_FALSE(geometry.AppendLocation(2 * 131072).has_value());
}

// Banks of 4, 2, 1 and 3 sectors.
constexpr std::array<std::uint8_t, 4> kLastSectors = {3, 1, 0, 2};

TEST(BankGeometry, TheLastSectorNumberIsUsableOnlyWhenInclusive)
{
    // Inclusive, bank 0's last number 3 is usable, so the bank has 4 sectors. Exclusive, 3 is the
    // count, so bank 2's 0 leaves it empty. Inclusive sizes 4, 2, 1 and 3 total 10 sectors.
    const CBankGeometry inclusive(kLastSectors, EBankLimit::Inclusive);
    const CBankGeometry exclusive(kLastSectors, EBankLimit::Exclusive);

    EXPECT_TRUE(inclusive.IsValid({0, 3}));
    EXPECT_FALSE(exclusive.IsValid({0, 3}));
    EXPECT_TRUE(exclusive.IsValid({0, 2}));
    EXPECT_TRUE(inclusive.IsValid({2, 0}));
    EXPECT_FALSE(exclusive.IsValid({2, 0}));
    EXPECT_FALSE(inclusive.IsValid({0, 4}));
    EXPECT_FALSE(inclusive.IsValid({4, 0}));
    EXPECT_EQ(inclusive.SectorCount(), 10);
}

TEST(BankGeometry, BanksFollowEachOtherInTheFile)
{
    const CBankGeometry geometry(kLastSectors, EBankLimit::Inclusive);

    EXPECT_EQ(geometry.FileOffset({0, 2}), 2 * 256);
    EXPECT_EQ(geometry.FileOffset({1, 1}), (4 + 1) * 256);
    // Bank 3 starts after 4 + 2 + 1 sectors of 256 bytes.
    EXPECT_EQ(geometry.FileOffset({3, 0}), (4 + 2 + 1) * 256);
}

TEST(BankGeometry, AnAppendedBlockGoesIntoTheBankThatHoldsItsSector)
{
    const CBankGeometry geometry(kLastSectors, EBankLimit::Inclusive);

    EXPECT_EQ(geometry.AppendLocation(512), (SLocation{0, 2}));
    EXPECT_EQ(geometry.AppendLocation(4 * 256), (SLocation{1, 0}));
    // Sector 9 lies past banks of 4 + 2 + 1 sectors, so it is sector 2 of bank 3. Sector 10 lies
    // past the last bank, and a length of 256 is refused.
    EXPECT_EQ(geometry.AppendLocation(9 * 256), (SLocation{3, 2}));
    EXPECT_FALSE(geometry.AppendLocation(10 * 256).has_value());
    EXPECT_FALSE(geometry.AppendLocation(256).has_value());
}

TEST(Location, IsStoredBlockFirst)
{
    std::array<std::uint8_t, 4> bytes{};

    // Byte 1 takes the block and byte 2 the sector; the bytes around them stay zero.
    WriteLocation(bytes, 1, {7, 200});

    EXPECT_EQ(bytes, (std::array<std::uint8_t, 4>{0, 7, 200, 0}));
    EXPECT_EQ(ReadLocation(bytes, 1), (SLocation{7, 200}));
    EXPECT_TRUE((SLocation{0, 0}).IsNone());
}

} // namespace
} // namespace rlx
