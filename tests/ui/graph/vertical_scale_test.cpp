/*
 * Checks how a zone's vertical scale is built and used. Settings and trace spans give the value
 * span shown, that span is rounded to a base, range and tick step, the step is spread out to suit
 * the pixel height, and values and grid lines are mapped to rows. It also covers a trace narrower
 * than its zone getting a scale of its own, and the margin added when a scale becomes a channel
 * span. Every expectation is a hand-worked number, so a changed rule shows up as a changed value.
 */
#include "ui/graph/vertical_scale.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace rlx::ui {

// gtest finds this through argument-dependent lookup because it sits in the namespace of SScale,
// so a failed comparison prints the three fields by name.
void PrintTo(const SScale& scale, std::ostream* out)
{
    *out << "{base " << scale.base << ", range " << scale.range << ", step " << scale.tickStep << "}";
}

namespace {

struct SRoundingCase {
    std::string name;
    std::int64_t min;
    std::int64_t max;
    bool automatic;
    SScale expected;
};

class ScaleRoundingTest : public ::testing::TestWithParam<SRoundingCase> {};

TEST_P(ScaleRoundingTest, RoundsToAtMostTenStepsOfOneTwoOrFive)
{
    const SRoundingCase& c = GetParam();
    EXPECT_EQ(RoundScale({c.min, c.max}, c.automatic), c.expected);
}

// Each expected range is a whole number of steps of 1, 2 or 5 times a power of ten, at most ten of
// them. For example, 0..123,456 rounds up to 140,000 in seven steps of 20,000, and −12,345..67,890
// becomes −20,000..70,000 in nine steps of 10,000. An automatic narrow span away from zero keeps
// its top and widens downward, so 1,000,000..1,100,000 becomes 750,000..1,100,000 in steps of
// 50,000.
INSTANTIATE_TEST_SUITE_P(
    Rounding, ScaleRoundingTest,
    ::testing::Values(
        SRoundingCase{"NoSpanBecomesTen", 0, 0, false, {0, 10, 1}},
        SRoundingCase{"EightThousandRpm", 0, 80'000'000, true, {0, 80'000'000, 10'000'000}},
        SRoundingCase{"TopRoundedUp", 0, 123'456, false, {0, 140'000, 20'000}},
        SRoundingCase{"AroundZero", -5000, 5000, false, {-5000, 10'000, 1000}},
        SRoundingCase{"BottomRoundedDown", -12'345, 67'890, false, {-20'000, 90'000, 10'000}},
        SRoundingCase{"NarrowAutomaticWidensDown", 1'000'000, 1'100'000, true, {750'000, 350'000, 50'000}},
        SRoundingCase{"NarrowFixedStays", 1'000'000, 1'100'000, false, {1'000'000, 100'000, 10'000}},
        SRoundingCase{"NarrowAtZeroStays", 0, 5000, true, {0, 5000, 500}},
        SRoundingCase{"NarrowNegativeWidensDownToo", -1'000'000, -900'000, true, {-1'250'000, 350'000, 50'000}},
        SRoundingCase{"FlatAutomaticWidens", 50'000, 50'000, true, {36'000, 16'000, 2000}},
        SRoundingCase{"UpsideDownIsTurned", 100, -100, false, {-100, 200, 20}},
        SRoundingCase{
            "TheWholeSampleRange", -327'670'000, 327'670'000, false, {-400'000'000, 800'000'000, 100'000'000}}),
    [](const ::testing::TestParamInfo<SRoundingCase>& testCase) { return testCase.param.name; });

TEST(ZoneValueSpanTest, AutomaticSpansTheDrawnDataWidenedToTheLimits)
{
    const SScaleSettings automatic;
    const std::vector<SValueSpan> traces{{100, 500}, {-50, 200}, {5, 1}};
    const SValueSpan span = ZoneValueSpan(automatic, traces);
    EXPECT_EQ(span.min, -50);
    EXPECT_EQ(span.max, 500);

    SScaleSettings limited;
    // autohighmin caps the bottom and autolowmax sets a floor for the top, so data
    // 1000..30,000,000 is pulled out to 0..50,000,000.
    limited.autohighmin = 0;
    limited.autolowmax = 50'000'000;
    const std::vector<SValueSpan> rpm{{1000, 30'000'000}};
    const SValueSpan widened = ZoneValueSpan(limited, rpm);
    EXPECT_EQ(widened.min, 0);
    EXPECT_EQ(widened.max, 50'000'000);
}

TEST(ZoneValueSpanTest, WithoutDataTheGivenLimitOrZeroIsShown)
{
    SScaleSettings bottomOnly;
    bottomOnly.autohighmin = 0;
    // With no traces a limit that is set is used for the span: bottom-only gives 0..0, and
    // top-only puts the bottom at 5000 as well.
    EXPECT_EQ(ZoneValueSpan(bottomOnly, {}).min, 0);
    EXPECT_EQ(ZoneValueSpan(bottomOnly, {}).max, 0);
    SScaleSettings topOnly;
    topOnly.autolowmax = 5000;
    EXPECT_EQ(ZoneValueSpan(topOnly, {}).min, 5000);
    EXPECT_EQ(ZoneValueSpan(SScaleSettings{}, {}).max, 0);
}

TEST(ZoneValueSpanTest, AFixedScaleGivenUpsideDownIsTurnedRound)
{
    SScaleSettings fixed;
    fixed.automatic = false;
    fixed.minscale = 900;
    fixed.maxscale = 100;
    // A fixed scale shows minscale..maxscale in ascending order whatever the traces hold.
    const std::vector<SValueSpan> ignored{{-5000, 5000}};
    EXPECT_EQ(ZoneValueSpan(fixed, ignored).min, 100);
    EXPECT_EQ(ZoneValueSpan(fixed, ignored).max, 900);
}

TEST(ScaleGridTest, TicksDoubleUntilTheyAreFarEnoughApart)
{
    const SScale rpm{0, 80'000'000, 10'000'000};
    // 800,000 units per row is 80,000,000 over the 100 gaps between 101 rows. At that density a
    // 10,000,000 step is 12.5 rows apart, under the 14 asked, so it doubles to 20,000,000, which
    // is 25 rows. With 1001 rows the step is 125 rows apart and stays.
    EXPECT_EQ(UnitsPerPixel(rpm, 101), 800'000);
    EXPECT_EQ(SpacedTickStep(rpm, 101, 14), 20'000'000);
    EXPECT_EQ(SpacedTickStep(rpm, 1001, 14), 10'000'000);
    // A single row yields the whole range of 10 per row rather than dividing by zero gaps.
    EXPECT_EQ(UnitsPerPixel({0, 10, 1}, 1), 10);
}

TEST(ScaleGridTest, GridLinesLieOnMultiplesOfTheStepInsideTheScale)
{
    // Only multiples of the 2000 step that lie within −5000..5000 are listed, and a zero step
    // gives no lines.
    EXPECT_EQ(GridValues({-5000, 10'000, 1000}, 2000), (std::vector<std::int64_t>{-4000, -2000, 0, 2000, 4000}));
    EXPECT_TRUE(GridValues({0, 10, 1}, 0).empty());
}

TEST(ScaleGridTest, RowsCountUpFromTheBottomAndStayInside)
{
    const SScale scale{0, 100, 10};
    // Row 0 is the top and row 100 the bottom, and values outside 0..100 clamp to those rows. With
    // 2 as the second argument, 51 lands a quarter of the way up, at row 75. A span from row 30 to
    // row 30 puts the value on row 30.
    EXPECT_EQ(RowOfValue(scale, 1, 0, 101, 0), 100);
    EXPECT_EQ(RowOfValue(scale, 1, 0, 101, 100), 0);
    EXPECT_EQ(RowOfValue(scale, 1, 0, 101, 150), 0);
    EXPECT_EQ(RowOfValue(scale, 1, 0, 101, -10), 100);
    EXPECT_EQ(RowOfValue(scale, 2, 0, 101, 51), 75);
    EXPECT_EQ(RowOfValue(scale, 1, 30, 30, 5), 30);
}

TEST(OwnScaleTest, HalvesTheZoneScaleWhileTheTraceStillFits)
{
    const SScale zone{0, 80'000'000, 10'000'000};
    const std::optional<SScale> own = OwnTraceScale(zone, {2'000'000, 3'000'000});
    ASSERT_TRUE(own);
    // Halving 80,000,000 six times gives 1,250,000, the last range still at least the trace's
    // 1,000,000 wide. It is centred on the trace's middle: 2,500,000 − 625,000 = 1,875,000.
    EXPECT_EQ(own->base, 1'875'000);
    EXPECT_EQ(own->range, 1'250'000);
}

TEST(OwnScaleTest, ANarrowOrZoneFillingOrEmptyTraceKeepsTheZoneScale)
{
    const SScale zone{0, 80'000'000, 10'000'000};
    // A 100,000-wide trace, a trace filling the whole zone and an upside-down trace all get no
    // scale of their own.
    EXPECT_FALSE(OwnTraceScale(zone, {1'000'000, 1'100'000}));
    EXPECT_FALSE(OwnTraceScale(zone, {0, 80'000'000}));
    EXPECT_FALSE(OwnTraceScale(zone, {5, 1}));
}

TEST(ScaleToChannelTest, AddsAFiftiethAboveAndBelow)
{
    // A fiftieth of the 5000 span is 100, which is added below 1000 and above 6000.
    const SValueSpan span = ScaleToChannelSpan({1000, 6000});
    EXPECT_EQ(span.min, 900);
    EXPECT_EQ(span.max, 6100);
}

} // namespace
} // namespace rlx::ui
