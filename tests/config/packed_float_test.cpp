/*
 * Checks the three-byte float storage: packing a float, reading packed bytes back, and truncating
 * a float in place must all agree, both for values that survive exactly and for one that loses its
 * lowest bits.
 */
#include "config/packed_float.h"

#include <gtest/gtest.h>

#include <array>

namespace rlx {
namespace {

// readBack is what remains after packing; it equals value unless the dropped low byte held set
// bits.
struct SPackedCase {
    float value;
    std::array<std::uint8_t, 3> bytes; // worked out from the IEEE 754 pattern
    float readBack;
};

class PackedFloatTest : public ::testing::TestWithParam<SPackedCase> {};

TEST_P(PackedFloatTest, WritesUpperThreeBytesLowFirstAndReadsThemBack)
{
    EXPECT_EQ(PackFloat(GetParam().value), GetParam().bytes);
    EXPECT_EQ(ReadPackedFloat(GetParam().bytes), GetParam().readBack);
    EXPECT_EQ(TruncateToPacked(GetParam().value), GetParam().readBack);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, PackedFloatTest,
    ::testing::Values(SPackedCase{1.0f, {0x00, 0x80, 0x3F}, 1.0f}, SPackedCase{-1.5f, {0x00, 0xC0, 0xBF}, -1.5f},
                      SPackedCase{600000.0f, {0x7C, 0x12, 0x49}, 600000.0f},
                      SPackedCase{-9992.0f, {0x20, 0x1C, 0xC6}, -9992.0f}, SPackedCase{0.0f, {0, 0, 0}, 0.0f},
                      // 0x3DCCCCCD: the dropped byte 0xCD would round up; truncation keeps 0x3DCCCC00
                      SPackedCase{0.1f, {0xCC, 0xCC, 0x3D}, 0.09999847412109375f}));

} // namespace
} // namespace rlx
