/*
 * A logfile's ticks and its display units are converted both ways, using the time scale (ticks per
 * unit), the zero offset and the alignment offset. Tick 0 shows recorded unit zero plus alignment.
 * The fixture sets the scale first, then the zero, then an alignment shift given in ticks, so tick
 * 0 shows unit 8. SnapToUnit, SetZero and ShiftAlignment are checked against the same settings,
 * and a fresh logfile is checked for its default scale.
 */
#include "core/ticks.h"
#include "scripted_logfile.h"

#include <gtest/gtest.h>

namespace rlx {
namespace {

using test::CScriptedLogfile;
using test::SLogfileEnvironment;

constexpr std::int64_t kScale = kRunlogixTimeScale; // 12,000 ticks per 1 ms unit
constexpr std::int32_t kZero = 5;
constexpr std::int32_t kAlignment = 3;
constexpr std::int32_t kOrigin = kZero + kAlignment; // the recorded unit shown at tick 0

// A Runlogix-scaled logfile whose run is zeroed at unit 5 and shifted by 3 units for an overlay.
class TimeConversionTest : public ::testing::Test {
protected:
    TimeConversionTest()
    {
        // SetTimeScale returns true for a positive scale, and later tests show that it refuses
        // zero and negative scales.
        EXPECT_TRUE(logfile.SetTimeScale(kScale));
        logfile.SetZeroOffset(kZero);
        // The shift is given in ticks and is kept as whole units: 3 × 12,000 ticks becomes 3.
        logfile.ShiftAlignment(kAlignment * kScale);
        EXPECT_EQ(logfile.GetAlignmentOffset(), kAlignment);
    }

    SLogfileEnvironment environment;
    CScriptedLogfile logfile{nullptr, environment.env};
};

struct STicksCase {
    std::int64_t ticks;
    std::int32_t units;
};

class TicksToUnitsTest : public TimeConversionTest, public ::testing::WithParamInterface<STicksCase> {};

TEST_P(TicksToUnitsTest, RoundsUpFromTheShownOrigin)
{
    EXPECT_EQ(logfile.TicksToUnits(GetParam().ticks), GetParam().units);
}

// TicksToUnits rounds up toward plus infinity, then adds the origin. For example, 1 tick gives 8 +
// 1 = 9, -1 tick gives 8 + 0 = 8, and -kScale - 1 ticks gives ceil(-1.00008) = -1, so 7. A day of
// ticks is far beyond 32 bits.
INSTANTIATE_TEST_SUITE_P(Cases, TicksToUnitsTest,
                         ::testing::Values(STicksCase{0, kOrigin}, STicksCase{1, kOrigin + 1}, STicksCase{-1, kOrigin},
                                           STicksCase{kScale - 1, kOrigin + 1}, STicksCase{kScale, kOrigin + 1},
                                           STicksCase{kScale + 1, kOrigin + 2}, STicksCase{-kScale, kOrigin - 1},
                                           STicksCase{-kScale - 1, kOrigin - 1}, STicksCase{-2 * kScale, kOrigin - 2},
                                           // a day of ticks is 86,400,000 units of 1 ms
                                           STicksCase{86'400 * kTicksPerSecond, kOrigin + 86'400'000}));

TEST_F(TimeConversionTest, UnitsToTicksCountsFromTheShownOrigin)
{
    // UnitsToTicks returns (units - origin) × scale, so unit 0 lies 8 × 12,000 = 96,000 ticks
    // before tick 0.
    EXPECT_EQ(logfile.UnitsToTicks(kOrigin), 0);
    EXPECT_EQ(logfile.UnitsToTicks(kOrigin + 1), kScale);
    EXPECT_EQ(logfile.UnitsToTicks(0), -kOrigin * kScale);
    // Two billion units of 1 ms do not fit 32 bits of ticks; the conversion is done in 64 bits.
    EXPECT_EQ(logfile.UnitsToTicks(2'000'000'000), (2'000'000'000LL - kOrigin) * kScale);
}

TEST_F(TimeConversionTest, WholeUnitsSurviveTheRoundTrip)
{
    // UnitsToTicks always yields an exact multiple of the scale, which rounding up leaves
    // unchanged, so every whole unit comes back as itself.
    for (std::int32_t units = -20; units <= 20; ++units)
        EXPECT_EQ(logfile.TicksToUnits(logfile.UnitsToTicks(units)), units) << "units " << units;
}

struct SSnapCase {
    const char* name;
    std::int64_t reference;
    std::int64_t target;
    std::int64_t expected;
};

class SnapToUnitTest : public TimeConversionTest, public ::testing::WithParamInterface<SSnapCase> {};

TEST_P(SnapToUnitTest, LandsOnAWholeUnit)
{
    EXPECT_EQ(logfile.SnapToUnit(GetParam().reference, GetParam().target), GetParam().expected);
}

// SnapToUnit rounds a target ahead of the reference up to a whole unit, and rounds one behind it,
// or equal to it, down. The result never goes before recorded unit 0 at -96,000 ticks. For
// example, 0 to -12,001 gives -24,000, while 0 to -96,001 would floor to -108,000 and is held at
// -96,000.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnapToUnitTest,
    ::testing::Values(SSnapCase{"ForwardRoundsUp", 0, 1, kScale}, SSnapCase{"ForwardOnAUnit", 0, kScale, kScale},
                      SSnapCase{"ForwardBeforeTheOrigin", -3 * kScale, -kScale - 1, -kScale},
                      SSnapCase{"BackwardRoundsDown", 3 * kScale, kScale + 1, kScale},
                      SSnapCase{"BackwardOnAUnit", 3 * kScale, 2 * kScale, 2 * kScale},
                      SSnapCase{"StillRoundsDown", 100, 100, 0},
                      SSnapCase{"BackwardBeforeTheOrigin", 0, -kScale - 1, -2 * kScale},
                      // never before recorded unit 0, the start of the recording
                      SSnapCase{"BackwardStopsAtTheRecordingStart", 0, -kOrigin* kScale - 1, -kOrigin* kScale},
                      SSnapCase{"FarBackwardStopsAtTheRecordingStart", 0, -100 * kScale - 1, -kOrigin* kScale}),
    [](const ::testing::TestParamInfo<SSnapCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(TimeConversionTest, SettingZeroAccumulates)
{
    // The zero becomes the recorded unit shown at the given tick: 2 × 12,000 ticks from origin 8
    // is unit 10.
    EXPECT_TRUE(logfile.SetZero(2 * kScale));
    EXPECT_EQ(logfile.GetZeroOffset(), kOrigin + 2);

    // The new zero is the recorded unit under the cursor, which already counts the previous zero.
    EXPECT_TRUE(logfile.SetZero(kScale));
    EXPECT_EQ(logfile.GetZeroOffset(), kOrigin + 2 + kAlignment + 1);

    // With zero 14 and alignment 3 the origin is 17, and -1 tick rounds up to the origin itself,
    // so the zero becomes 17.
    EXPECT_TRUE(logfile.SetZero(-1));
    EXPECT_EQ(logfile.GetZeroOffset(), kOrigin + 2 + 2 * kAlignment + 1);
}

TEST_F(TimeConversionTest, ShiftingAlignmentTruncatesTowardZero)
{
    // The alignment is kept in ticks for the sum: 36,000 + 24,000 = 60,000, and 60,000 / 12,000
    // gives 5.
    logfile.ShiftAlignment(2 * kScale);
    EXPECT_EQ(logfile.GetAlignmentOffset(), kAlignment + 2);
    // 60,000 - 84,000 = -24,000, which is exactly -2 units.
    logfile.ShiftAlignment(-7 * kScale);
    EXPECT_EQ(logfile.GetAlignmentOffset(), -2);
    // (5999 - 24000) / 12000 = -1.5 truncates to -1
    logfile.ShiftAlignment(kScale / 2 - 1);
    EXPECT_EQ(logfile.GetAlignmentOffset(), -1);
    // (11999 - 12000) / 12000 truncates to 0
    logfile.ShiftAlignment(kScale - 1);
    EXPECT_EQ(logfile.GetAlignmentOffset(), 0);
}

TEST(TimeScaleTest, DefaultsToTenthsOfASecond)
{
    SLogfileEnvironment environment;
    CScriptedLogfile logfile{nullptr, environment.env};

    // The default scale of 1,200,000 ticks per unit makes ten units a second. With no zero and no
    // alignment, 1 tick rounds up to unit 1.
    EXPECT_EQ(logfile.GetTimeScale(), 1'200'000);
    EXPECT_EQ(logfile.TicksToUnits(1), 1);
    EXPECT_EQ(logfile.UnitsToTicks(10), kTicksPerSecond);
}

TEST(TimeScaleTest, RejectsAScaleThatIsNotPositive)
{
    SLogfileEnvironment environment;
    CScriptedLogfile logfile{nullptr, environment.env};

    EXPECT_FALSE(logfile.SetTimeScale(0));
    EXPECT_FALSE(logfile.SetTimeScale(-12'000));
    // A refused scale leaves the previous scale in place, so a second of ticks still gives 10
    // units.
    EXPECT_EQ(logfile.GetTimeScale(), kDefaultTimeScale);
    EXPECT_EQ(logfile.TicksToUnits(kTicksPerSecond), 10);
}

} // namespace
} // namespace rlx
