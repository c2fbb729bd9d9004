/*
 * Pins the Chronova scaling helpers to known numbers: the engine and shaft factor tables, the
 * pulses per revolution derived from a factor, the conversion of raw readings to fixed-point
 * sample values, switch polarity and the engine divisor. Each expectation is a worked value, so a
 * change to any table entry or to the rounding shows up as one failing line.
 */
#include "formats/legacy/chronova_scale.h"

#include "core/sample.h"

#include <gtest/gtest.h>

namespace rlx {
namespace {

// One table row: the divisor, whether the second table is used, and the factor each edition's
// function must return for them.
struct SFactorCase {
    std::uint8_t divisor;
    bool secondTable;
    std::int32_t drag;
    std::int32_t standard;
};

TEST(ChronovaScaleTest, EngineFactorTables)
{
    const SFactorCase cases[] = {
        {1, false, 1'875'000, 937'500},  {3, false, 625'000, 312'420}, {8, false, 234'375, 117'187},
        {10, false, 187'510, 93'750},    {11, false, 170'454, 85'222}, {16, false, 117'187, 58'593},
        {17, false, 1'875'000, 937'500}, // above 16 counts as 1
        {0, false, 1'875'000, 58'593},   // the first table's 0 would leave no pulses per revolution
        {0, true, 117'187, 58'593},      {2, true, 468'750, 234'375},  {10, true, 93'750, 46'875},
        {200, true, 937'500, 468'750},
    };
    for (const SFactorCase& test : cases) {
        // The divisor is printed through int so that a uint8_t is not streamed as a character.
        SCOPED_TRACE(testing::Message() << "n " << int{test.divisor} << " second " << test.secondTable);
        EXPECT_EQ(DragEngineFactor(test.divisor, test.secondTable), test.drag);
        EXPECT_EQ(StandardEngineFactor(test.divisor, test.secondTable), test.standard);
    }
}

TEST(ChronovaScaleTest, ShaftFactorAndPulsesPerRevolution)
{
    // Divisors 0 and 1 give the same factor, and 4 gives a quarter of it rounded down: 58593 / 4 =
    // 14648.25, kept as 14'648.
    EXPECT_EQ(ShaftFactor(0), 58'593);
    EXPECT_EQ(ShaftFactor(1), 58'593);
    EXPECT_EQ(ShaftFactor(4), 14'648);
    // The quotient of numerator and factor is truncated, never rounded, so 4.9997 gives 4 and a
    // factor larger than the numerator gives 0.
    EXPECT_EQ(PulsesPerRev(kShaftNumerator, 14'648), 4.0);
    EXPECT_EQ(PulsesPerRev(kDragEngineNumerator, 187'510), 4.0); // 4.9997 truncated
    EXPECT_EQ(PulsesPerRev(kDragEngineNumerator, 1'875'000), 0.0);
    EXPECT_EQ(PulsesPerRev(kStandardEngineNumerator, 312'420), 1.0);
    // A factor of 0 gives 1 rather than a division by zero.
    EXPECT_EQ(PulsesPerRev(kShaftNumerator, 0), 1.0);
}

TEST(ChronovaScaleTest, ReadingsBecomeFixedPointValues)
{
    // 1000 x 187510 / 65536 = 2861.2
    EXPECT_EQ(EngineRpmValue(1000, 187'510), 28'610'000);
    // The expectation above keeps only the whole RPM, 2861, times 10000; a reading of zero or
    // below gives 0.
    EXPECT_EQ(EngineRpmValue(0, 187'510), 0);
    EXPECT_EQ(EngineRpmValue(-5, 187'510), 0);
    // 8191 x 1875000 / 65536 = 234346 RPM, beyond what a sample holds.
    EXPECT_EQ(EngineRpmValue(8191, 1'875'000), kSampIntMax);
    // 0x1805: switch bits 12 and 11 set, 5 pulses; 5 x 58593 x 16 / 65536 = 71.5
    EXPECT_EQ(DriveshaftRpmValue(0x1805, 58'593), 710'000);
    // A negative reading must scale exactly as 0x7FF, the value with its low 11 bits all set.
    EXPECT_EQ(DriveshaftRpmValue(-1, 58'593), DriveshaftRpmValue(0x7FF, 58'593));
    // 100 x 58593 x 16 / 65536 = 1430.5
    EXPECT_EQ(InputShaftRpmValue(100, 58'593), 14'300'000);
    EXPECT_EQ(InputShaftRpmValue(0, 58'593), 0);
    // 512 (bit 11 of 0x0A00 is the brake) x 443900 / 655360 = 346.8 tenths of a mile per hour
    EXPECT_EQ(SpeedValue(0x0A00, 100 * 4439), 346'000);
}

TEST(ChronovaScaleTest, SwitchStateFollowsThePolarity)
{
    // The first argument picks the polarity: true passes the bit through, false inverts it, as the
    // four cases show.
    EXPECT_EQ(SwitchState(true, 1), 1);
    EXPECT_EQ(SwitchState(false, 1), 0);
    EXPECT_EQ(SwitchState(true, 0), 0);
    EXPECT_EQ(SwitchState(false, 0), 1);
}

TEST(ChronovaScaleTest, EngineDivisor)
{
    // Divisors up to 16 stand as they are, 0 included, while 17 falls back to 1, as in the factor
    // tables.
    EXPECT_EQ(EngineDivisor(0), 0);
    EXPECT_EQ(EngineDivisor(16), 16);
    EXPECT_EQ(EngineDivisor(17), 1);
}

} // namespace
} // namespace rlx
