/*
 * Tests the vertical paging of a table showing 16 rows. RowScrollRange gives the top rows that
 * keep the table full, and ClampTopRow keeps a chosen top row within them.
 */
#include "core/row_paging.h"

#include <gtest/gtest.h>

namespace rlx {
namespace {

struct SRangeCase {
    int rows;
    std::optional<SRowScrollRange> range;
};

class RowScrollRangeTest : public ::testing::TestWithParam<SRangeCase> {};

TEST_P(RowScrollRangeTest, OffersTheTopRowsThatKeepTheTableFull)
{
    EXPECT_EQ(RowScrollRange(GetParam().rows, 16), GetParam().range);
}

// With 40 rows, top rows 1 to 25 keep 16 rows visible, since 25 + 15 = 40. With 17 rows the range
// is 1 to 2. With 16 rows or fewer there is no range.
INSTANTIATE_TEST_SUITE_P(Counts, RowScrollRangeTest,
                         ::testing::Values(SRangeCase{40, SRowScrollRange{1, 25}},
                                           SRangeCase{17, SRowScrollRange{1, 2}}, SRangeCase{16, std::nullopt},
                                           SRangeCase{3, std::nullopt}, SRangeCase{0, std::nullopt}));

TEST(RowPaging, TheTopRowStaysWithinTheRange)
{
    // A top row of 30 is lowered to 25 and 0 is raised to 1. With only 10 rows, every top row
    // becomes 1.
    EXPECT_EQ(ClampTopRow(30, 40, 16), 25);
    EXPECT_EQ(ClampTopRow(0, 40, 16), 1);
    EXPECT_EQ(ClampTopRow(17, 40, 16), 17);
    EXPECT_EQ(ClampTopRow(5, 10, 16), 1);
}

} // namespace
} // namespace rlx
