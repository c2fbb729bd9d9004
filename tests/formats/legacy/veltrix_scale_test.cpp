/*
 * Checks the Veltrix time base, recorded length, scale factors and reading conversions against
 * hand-worked numbers. Each header starts all zero, so only the bytes a test sets affect the
 * result. HeaderWithDividers sets just the three clock dividers. The cases show frames per second
 * as 5,529,600 divided by the product of the dividers, and frame ticks as 12,000,000 divided by
 * frames per second.
 */
#include "formats/legacy/veltrix_scale.h"

#include "core/byte_order.h"
#include "formats/legacy/veltrix_format.h"

#include <gtest/gtest.h>

#include <vector>

namespace rlx::veltrix {
namespace {

std::vector<std::uint8_t> HeaderWithDividers(std::uint16_t a, std::uint8_t b, std::uint8_t c)
{
    std::vector<std::uint8_t> header(kHeaderSize);
    WriteBE16(header, kClockDividerA, a);
    header[kClockDividerB] = b;
    header[kClockDividerC] = c;
    return header;
}

TEST(VeltrixTimeBase, TheFastestClockIsNoMultipleOfTen)
{
    // 5,529,600 / 1 frames per second leaves 12,000,000 / 5,529,600 = 2.17, which truncates to 2
    // ticks and sets the odd flag because the division is not exact.
    const STimeBase base = TimeBase(HeaderWithDividers(1, 1, 1), false);

    EXPECT_EQ(base.framesPerSecond, 5'529'600);
    EXPECT_EQ(base.frameTicks, 2);
    EXPECT_TRUE(base.frameTicksOdd);
    EXPECT_EQ(base.timeScale, 2);
}

TEST(VeltrixTimeBase, DividersOf2304Give2400FramesPerSecond)
{
    // 9 x 16 x 16 = 2304 and 5,529,600 / 2304 = 2400 frames per second; 12,000,000 / 2400 = 5000
    // ticks, which divides exactly.
    const STimeBase base = TimeBase(HeaderWithDividers(9, 16, 16), false);

    EXPECT_EQ(base.framesPerSecond, 2'400);
    EXPECT_EQ(base.frameTicks, 5'000);
    EXPECT_FALSE(base.frameTicksOdd);
    EXPECT_FALSE(base.superSampleTicksOdd);
    EXPECT_EQ(base.timeScale, 5'000);
}

TEST(VeltrixTimeBase, SuperSamplingDividesTheFrameBySix)
{
    // 5000 ticks are no multiple of 6: the unit is 833 ticks.
    const STimeBase odd = TimeBase(HeaderWithDividers(9, 16, 16), true);
    EXPECT_TRUE(odd.superSampleTicksOdd);
    EXPECT_EQ(odd.timeScale, 833);

    // 108 x 16 x 16: 200 frames per second, 60,000 ticks, 10,000 per position.
    const STimeBase even = TimeBase(HeaderWithDividers(108, 16, 16), true);
    EXPECT_FALSE(even.superSampleTicksOdd);
    EXPECT_EQ(even.timeScale, 10'000);
}

TEST(VeltrixTimeBase, NoDividerAndNoClockMakeADivisionFail)
{
    // With all dividers zero the frame still gets 2 ticks, as with dividers of 1, but the time
    // scale falls to 1.
    const STimeBase zero = TimeBase(HeaderWithDividers(0, 0, 0), true);
    EXPECT_EQ(zero.frameTicks, 2);
    EXPECT_EQ(zero.timeScale, 1);

    // 65535 x 255 x 255 x 4 is more than the crystal: below one frame per second.
    const STimeBase slow = TimeBase(HeaderWithDividers(65535, 255, 255), false);
    EXPECT_EQ(slow.framesPerSecond, 1);
    EXPECT_EQ(slow.frameTicks, 12'000'000);
}

TEST(VeltrixTimeBase, TheRecordedLengthCountsPositions)
{
    std::vector<std::uint8_t> session(512);
    session[kDuration] = 1;      // hours
    session[kDuration + 1] = 2;  // minutes
    session[kDuration + 2] = 3;  // seconds
    session[kDuration + 3] = 45; // hundredths
    // 3,723,450 ms x 12,000 / 60,000 ticks per position.
    EXPECT_EQ(RecordedLength(session, 60'000), 744'690);
    session[kDuration] = 255;
    // 255 hours at one tick per position overflows 32 bits, so the length stops at the largest
    // int32_t.
    EXPECT_EQ(RecordedLength(session, 1), 2'147'483'647);
}

struct SRpmCase {
    std::uint8_t divisor;
    std::uint8_t table;
    std::int32_t k1;
    double pulsesPerRev;
};

class VeltrixRpmFactor : public ::testing::TestWithParam<SRpmCase> {};

// Cases show 2,592,000 as the undivided factor: divisor 8 with table 0 gives 2,592,000 / 8 =
// 324,000, or 4 pulses per rev, while a factor with no matching table reports 0.0 pulses per rev.
TEST_P(VeltrixRpmFactor, FollowsHeaderBytes10And11)
{
    std::vector<std::uint8_t> header(kHeaderSize);
    header[kRpmDivisor] = GetParam().divisor;
    header[kRpmTable] = GetParam().table;

    const SScale scale = Scale(header);

    EXPECT_EQ(scale.k1, GetParam().k1);
    EXPECT_EQ(RpmPulsesPerRev(scale.k1), GetParam().pulsesPerRev);
}

INSTANTIATE_TEST_SUITE_P(Tables, VeltrixRpmFactor,
                         ::testing::Values(SRpmCase{8, 0, 324'000, 4.0}, SRpmCase{8, 2, 162'000, 8.0},
                                           SRpmCase{0, 2, 162'000, 8.0},
                                           // 0 and anything above 16 count as 1.
                                           SRpmCase{0, 0, 2'592'000, 0.0}, SRpmCase{17, 0, 2'592'000, 0.0},
                                           SRpmCase{16, 1, 162'000, 8.0}, SRpmCase{4, 2, 324'000, 4.0}));

TEST(VeltrixScale, PulseCountsOfZeroCountAsOne)
{
    std::vector<std::uint8_t> header(kHeaderSize);
    header[kDriveshaftPulses] = 4;
    header[kInputShaftPulses] = 0;
    header[kF1Pulses] = 100;

    // Each factor is 81,000 divided by its pulse count: 81,000 / 4 = 20,250 and 81,000 / 100 =
    // 810, while a zero count leaves 81,000.
    const SScale scale = Scale(header);

    EXPECT_EQ(scale.k2, 20'250);
    EXPECT_EQ(scale.k3, 81'000);
    EXPECT_EQ(scale.k4, 810);
    EXPECT_EQ(scale.k5, 81'000);
    EXPECT_EQ(ShaftPulsesPerRev(scale.k2), 4.0);
}

TEST(VeltrixScale, EachSwitchHasItsOwnPolarity)
{
    std::vector<std::uint8_t> header(kHeaderSize);
    header[kSwitchPolarity] = 0b1000;

    // Bit 3 of the polarity byte is set, so switch 4 gets polarity 0 and the three clear bits give
    // polarity 1.
    const SScale scale = Scale(header);

    EXPECT_EQ(scale.polarity, (std::array<std::int32_t, 4>{1, 1, 1, 0}));
    // Switch 4 reads 1 as off and 0 as on; switch 3 reads 1 as on.
    EXPECT_EQ(SwitchState(scale.polarity[3], 1), 0);
    EXPECT_EQ(SwitchState(scale.polarity[3], 0), 1);
    EXPECT_EQ(SwitchState(scale.polarity[2], 1), 1);
    EXPECT_EQ(SwitchState(scale.polarity[2], 0), 0);
}

TEST(VeltrixScale, ShaftReadingsBecomeRpm)
{
    // 324,000 x 1820 / 65536 = 8997.8
    EXPECT_EQ(RpmValue(324'000, 1'820), 89'970'000);
    // Zero and negative readings give 0 rather than a division result, as the two cases below show
    // for each conversion.
    EXPECT_EQ(RpmValue(324'000, 0), 0);
    EXPECT_EQ(RpmValue(324'000, -5), 0);
    // 20,250 x 1011 x 16 / 65536 = 4998.3
    EXPECT_EQ(DriveshaftValue(20'250, 1'011), 49'980'000);
    EXPECT_EQ(DriveshaftValue(20'250, -1), 0);
    // 40,500 x 100 x 16 / 65536 = 988.7
    EXPECT_EQ(InputShaftValue(40'500, 100), 9'880'000);
    EXPECT_EQ(InputShaftValue(40'500, 0), 0);
    // 810 x 1000 x 16 / 65536 = 197.7
    EXPECT_EQ(FlowReading(810, 1'000), 197);
    EXPECT_EQ(FlowReading(810, -3), 0);
    // 81,000 x 8191 x 16 / 65536 = 161,980, which wraps in 16 bits as the logger's did: 161,980 - 2 x 65536.
    EXPECT_EQ(FlowReading(81'000, 8'191), 30'908);
}

} // namespace
} // namespace rlx::veltrix
