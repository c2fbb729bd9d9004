/*
 * Tests the rlx filter kernels: sliding-window average, maximum and minimum, saturating
 * truncation, the half-life filter and its weight, interpolation of equal-reading runs, the two
 * despike passes and the zero pass. Window results are checked against hand-worked cases and
 * against a brute-force evaluation. Several tests split one run into consecutive index ranges and
 * expect the same output as a single call. CSlidingWindow and CZeroPass objects are reused across
 * those calls, so they are always fed ranges in increasing order.
 */
#include "channels/filter_kernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace rlx {
namespace {

using Samples = std::vector<std::int32_t>;

// The window statistic the slow way: every sample of the window read, the sum in doubles.
std::int32_t DirectWindow(const Samples& samples, EFilterStatistic statistic, SFilterWindow window, std::int64_t index)
{
    // The window spans indexes index+offset-width+1 through index+offset, clipped to the run. For
    // example, width 2, offset 0 and index 0 give first = max(-1, 0) = 0 and last = 0, so only the
    // sample 10 is read.
    double sum = 0.0;
    std::int64_t count = 0;
    // The extremes start at the sample limits, so an empty window yields kSampIntMin for Maximum
    // and kSampIntMax for Minimum.
    std::int32_t maximum = kSampIntMin;
    std::int32_t minimum = kSampIntMax;
    const std::int64_t first = std::max<std::int64_t>(index + window.offset - window.width + 1, 0);
    const std::int64_t last = std::min<std::int64_t>(index + window.offset, std::ssize(samples) - 1);
    for (std::int64_t j = first; j <= last; ++j) {
        const std::int32_t value = samples[static_cast<std::size_t>(j)];
        sum += value;
        ++count;
        maximum = std::max(maximum, value);
        minimum = std::min(minimum, value);
    }
    switch (statistic) {
    case EFilterStatistic::Average:
        // An empty window averages to 0. Otherwise the result truncates toward zero, so (-3 + -4)
        // / 2 = -3.5 gives -3.
        return count == 0 ? 0 : static_cast<std::int32_t>(std::trunc(sum / static_cast<double>(count)));
    case EFilterStatistic::Maximum:
        return maximum;
    case EFilterStatistic::Minimum:
        // Minimum breaks out to the shared return below the switch.
        break;
    }
    return minimum;
}

// Evaluates in uneven pieces, as the engine does between progress reports.
Samples Slide(const Samples& samples, EFilterStatistic statistic, SFilterWindow window, const CVisits& visits)
{
    // The same object serves every piece, so whatever it carries between calls must continue
    // across consecutive ranges.
    CSlidingWindow sliding(samples, statistic, window);
    Samples results(visits.Size());
    std::size_t done = 0;
    // Piece sizes grow 1, 4, 13, 40, 121, so 300 visits are split as [0,1), [1,5), [5,18),
    // [18,58), [58,179) and [179,300).
    for (std::size_t piece = 1; done < visits.Size(); piece = piece * 3 + 1) {
        const std::size_t end = std::min(done + piece, visits.Size());
        sliding.Evaluate(visits, done, end, results);
        done = end;
    }
    return results;
}

struct SWindowCase {
    const char* name;
    Samples samples;
    EFilterStatistic statistic;
    // Braced as {width, offset}, the same order DirectWindow reads them in.
    SFilterWindow window;
    Samples expected;
};

class SlidingWindowHandTest : public ::testing::TestWithParam<SWindowCase> {};

TEST_P(SlidingWindowHandTest, GivesTheWindowStatistic)
{
    const SWindowCase& testCase = GetParam();
    EXPECT_EQ(Slide(testCase.samples, testCase.statistic, testCase.window, CVisits(testCase.samples.size())),
              testCase.expected);
}

// The ramp makes averages easy to trace. With width 3 and offset 1, index 0 reads 10 and 20 and
// gives 15, and index 2 reads 20, 30 and 40 and gives 30.
const Samples kRamp = {10, 20, 30, 40, 50};

// LeadingAverage with {2, 2} at index 4 looks at indexes 5 and 6, both beyond the run, so it gives
// 0. MaximumStartsFromTheSampleMinimum gives kSampIntMin even though both samples lie below it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlidingWindowHandTest,
    ::testing::Values(
        SWindowCase{"TrailingAverage", kRamp, EFilterStatistic::Average, {2, 0}, {10, 15, 25, 35, 45}},
        SWindowCase{"CentredAverageShrinksAtTheEnds", kRamp, EFilterStatistic::Average, {3, 1}, {15, 20, 30, 40, 45}},
        SWindowCase{"LeadingAverage", kRamp, EFilterStatistic::Average, {2, 2}, {25, 35, 45, 50, 0}},
        SWindowCase{
            "NegativeAverageTruncatesTowardZero", {-3, -4, -4}, EFilterStatistic::Average, {2, 0}, {-3, -3, -4}},
        SWindowCase{"LaggingMaximum", {5, 1, 9, 2, 7}, EFilterStatistic::Maximum, {2, -1}, {kSampIntMin, 5, 5, 9, 9}},
        SWindowCase{"CentredMinimum", {5, 1, 9, 2, 7}, EFilterStatistic::Minimum, {3, 1}, {1, 1, 1, 2, 2}},
        SWindowCase{"WindowWiderThanTheRun", kRamp, EFilterStatistic::Maximum, {50, 20}, {50, 50, 50, 50, 50}},
        SWindowCase{"AverageOfNothingIsZero", kRamp, EFilterStatistic::Average, {2, 10}, {0, 0, 0, 0, 0}},
        SWindowCase{"MinimumOfNothingIsItsStartValue",
                    kRamp,
                    EFilterStatistic::Minimum,
                    {3, -9},
                    {kSampIntMax, kSampIntMax, kSampIntMax, kSampIntMax, kSampIntMax}},
        SWindowCase{"MaximumStartsFromTheSampleMinimum",
                    {kSampIntMin - 5, kSampIntMin - 1},
                    EFilterStatistic::Maximum,
                    {1, 0},
                    {kSampIntMin, kSampIntMin}},
        SWindowCase{"ZeroWidthHoldsNothing", kRamp, EFilterStatistic::Average, {0, 0}, {0, 0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<SWindowCase>& testCase) { return std::string(testCase.param.name); });

// Random runs against the window read sample by sample: widths from one sample to wider than the
// run, offsets of both signs and beyond the run, at every index and at the sparse indexes a
// variable-rate channel visits.
TEST(SlidingWindowTest, MatchesTheDirectEvaluationOnRandomRuns)
{
    // A fixed seed makes any failure repeat with the same samples.
    std::mt19937 generator(20240611);
    // Values span the whole sample range, so window sums exceed int32 and the kernel must not
    // overflow where the direct sum in doubles does not.
    std::uniform_int_distribution<std::int32_t> value(kSampIntMin, kSampIntMax);
    Samples samples(300);
    for (std::int32_t& sample : samples)
        sample = value(generator);
    std::vector<std::int32_t> sparseIndexes;
    // Steps of 1 + index % 7 give 0, 1, 3, 7, 8, 10, 14, 15, and so on, with uneven gaps between
    // visits.
    for (std::int32_t index = 0; index < 300; index += 1 + index % 7)
        sparseIndexes.push_back(index);
    const CVisits sparse(sparseIndexes);

    // Widths 299, 300, 301 and 1000 reach and pass the run length of 300. Offsets such as -1000
    // and 1000 leave the window wholly outside the run.
    for (const std::int32_t width : {1, 2, 7, 64, 299, 300, 301, 1000}) {
        for (const std::int32_t offset : {-1000, -301, -64, -7, -1, 0, 1, 3, 32, 150, 300, 1000}) {
            for (const EFilterStatistic statistic :
                 {EFilterStatistic::Average, EFilterStatistic::Maximum, EFilterStatistic::Minimum}) {
                for (const CVisits& visits : {CVisits(samples.size()), sparse}) {
                    const Samples results = Slide(samples, statistic, {width, offset}, visits);
                    for (std::size_t k = 0; k < visits.Size(); ++k) {
                        // visits[k] is the sample index of the k-th result, so sparse visits are
                        // checked at their own sample positions.
                        ASSERT_EQ(results[k], DirectWindow(samples, statistic, {width, offset}, visits[k]))
                            << "width " << width << " offset " << offset << " statistic " << static_cast<int>(statistic)
                            << " index " << visits[k];
                    }
                }
            }
        }
    }
}

TEST(SaturatingTruncTest, TruncatesTowardZeroWithinInt32)
{
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(SaturatingTrunc(1.9), 1);
    EXPECT_EQ(SaturatingTrunc(-1.9), -1);
    // 3e9 and -3e9 lie outside int32 and clamp to its limits instead of wrapping. NaN gives 0.
    EXPECT_EQ(SaturatingTrunc(3e9), kMax);
    EXPECT_EQ(SaturatingTrunc(-3e9), kMin);
    EXPECT_EQ(SaturatingTrunc(std::numeric_limits<double>::infinity()), kMax);
    EXPECT_EQ(SaturatingTrunc(-std::numeric_limits<double>::infinity()), kMin);
    EXPECT_EQ(SaturatingTrunc(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(HalfLifeWeightTest, IsOneMinusHalfToTheInverseHalfLifeInSamples)
{
    // Half life 0.1 at rate 100 is 10 samples, so the weight is 1 - 0.5^(1/10) ≈ 0.066967.
    EXPECT_NEAR(HalfLifeWeight(0.1, 100.0), 0.0669670, 1e-7);
    // No smoothing for a half life that is not a positive number of samples.
    EXPECT_EQ(HalfLifeWeight(0.0, 100.0), 1.0);
    EXPECT_EQ(HalfLifeWeight(-0.5, 100.0), 1.0);
    EXPECT_EQ(HalfLifeWeight(std::numeric_limits<double>::quiet_NaN(), 100.0), 1.0);
}

TEST(HalfLifeFilterTest, AStepDecaysToAboutHalfAfterOneHalfLife)
{
    Samples samples(11, 0);
    samples[0] = 10000;
    Samples results(samples.size());
    // Each step keeps 1 - weight ≈ 0.933 of the distance to the input: 10000 becomes 9330, then
    // 8705, and reaches 4997, about half, after 10 samples.
    const double weight = HalfLifeWeight(0.1, 100.0);
    HalfLifeFilter(samples, results, 0, 4, weight, EFilterStatistic::Average);
    // Resuming at index 4 must continue the decay from the first call's output.
    HalfLifeFilter(samples, results, 4, samples.size(), weight, EFilterStatistic::Average);
    EXPECT_EQ(results, (Samples{10000, 9330, 8705, 8122, 7578, 7070, 6596, 6154, 5741, 5356, 4997}));
}

TEST(HalfLifeFilterTest, EnvelopesNeverCrossTheSample)
{
    const Samples samples = {0, 10000, 0};
    const double weight = HalfLifeWeight(0.1, 100.0);
    Samples average(3);
    Samples maximum(3);
    Samples minimum(3);
    HalfLifeFilter(samples, average, 0, 3, weight, EFilterStatistic::Average);
    HalfLifeFilter(samples, maximum, 0, 3, weight, EFilterStatistic::Maximum);
    HalfLifeFilter(samples, minimum, 0, 3, weight, EFilterStatistic::Minimum);
    // The average rises by weight·10000 ≈ 669 and then decays to 624. The maximum jumps straight
    // to 10000 and decays. The minimum rises only by the weight and drops straight back to 0.
    EXPECT_EQ(average, (Samples{0, 669, 624}));
    EXPECT_EQ(maximum, (Samples{0, 10000, 9330}));
    EXPECT_EQ(minimum, (Samples{0, 669, 0}));
}

struct SInterpolateCase {
    const char* name;
    Samples samples;
    Samples positions;
    std::int32_t limit;
    Samples expected;
};

class InterpolateTest : public ::testing::TestWithParam<SInterpolateCase> {};

TEST_P(InterpolateTest, RampsRunsOfEqualReadings)
{
    const SInterpolateCase& testCase = GetParam();
    // An empty positions list means every base index is visited.
    const CVisits visits = testCase.positions.empty() ? CVisits(testCase.samples.size()) : CVisits(testCase.positions);
    Samples results(testCase.samples.size());
    Interpolate(testCase.samples, visits, testCase.limit, 0, results.size(), results);
    EXPECT_EQ(results, testCase.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InterpolateTest,
    ::testing::Values(
        SInterpolateCase{"RisingStaircase", {10, 10, 10, 10, 20, 20}, {}, 100, {10, 12, 15, 17, 20, 20}},
        SInterpolateCase{"FallingStaircaseTruncatesTowardZero", {30, 30, 30, 20}, {}, 100, {30, 27, 24, 20}},
        SInterpolateCase{"ReadingsAboveTheLimitStay", {200, 200, 300}, {}, 100, {200, 200, 300}},
        SInterpolateCase{"ReadingsAtOrBelowZeroStay", {0, 0, 10, -5, -5, 10}, {}, 100, {0, 0, 10, -5, -5, 10}},
        // Runlogix-style visits one, then four base indexes apart: stepping back from base index 5
        // lands on base index 4, the last that reads the sample before.
        SInterpolateCase{
            "VariableRateRampsOverBaseIndexes", {10, 10, 10, 20, 20}, {0, 1, 5, 9, 13}, 100, {10, 11, 15, 20, 20}}),
    [](const ::testing::TestParamInfo<SInterpolateCase>& testCase) { return std::string(testCase.param.name); });

TEST(InterpolateLookLimitTest, LooksAtMost201ReadingsEachWay)
{
    Samples samples(203, 10);
    // A change of 20000 at index 203 after 203 readings of 10; the limit of 50000 lets it be
    // ramped.
    samples.push_back(20010);
    Samples whole(samples.size());
    Interpolate(samples, CVisits(samples.size()), 50000, 0, samples.size(), whole);
    // Index 1 is 202 readings before the change: out of reach.
    EXPECT_EQ(whole[1], 10);
    // Index 2 is 201 readings before the change, so it reaches the change and also back to index
    // 0: 20000·2/203 ≈ 197.04, truncated to 197.
    EXPECT_EQ(whole[2], 10 + 197);
    // Index 202 looks back only to index 1: the ramp starts there and not at 0.
    EXPECT_EQ(whole[202], 10 + 19900);

    Samples pieces(samples.size());
    // The look-around reaches past each piece's begin and end, yet the pieces must match the
    // whole-run result.
    for (const auto& [begin, end] : {std::pair<std::size_t, std::size_t>{0, 1}, {1, 150}, {150, 204}})
        Interpolate(samples, CVisits(samples.size()), 50000, begin, end, pieces);
    EXPECT_EQ(pieces, whole);
}

// One pulse is worth 1000 at every reading.
std::int32_t PulseOf1000(std::int32_t /*reading*/)
{
    return 1000;
}

struct SDespikeStepCase {
    const char* name;
    Samples source;
    Samples expected;
};

class DespikeStepTest : public ::testing::TestWithParam<SDespikeStepCase> {};

TEST_P(DespikeStepTest, StepsSpikesBackByWholePulses)
{
    const SDespikeStepCase& testCase = GetParam();
    Samples results(testCase.source.size());
    // Splitting at index 2 checks that readings are stepped the same however the range is divided.
    DespikeStep(testCase.source, results, 0, 2, PulseOf1000);
    DespikeStep(testCase.source, results, 2, results.size(), PulseOf1000);
    EXPECT_EQ(results, testCase.expected);

    // In place (after Interpolate) the same readings step the same way.
    Samples inPlace = testCase.source;
    // Source and results are the same vector here, so each step must read values that may already
    // have been rewritten.
    DespikeStep(inPlace, inPlace, 0, inPlace.size(), PulseOf1000);
    EXPECT_EQ(inPlace, testCase.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DespikeStepTest,
    ::testing::Values(
        // 6100 is above 5000 + half a pulse: one pulse off. 3900 is below 5100 - half: one pulse on.
        SDespikeStepCase{"ExtraAndMissingPulse",
                         {5000, 5000, 5000, 5000, 6100, 5000, 3900},
                         {5000, 5000, 5000, 5000, 5100, 5000, 4900}},
        SDespikeStepCase{"AtMost25PulsesOff", {5000, 5000, 5000, 100000}, {5000, 5000, 5000, 75000}},
        // 600 is still above 0 + half a pulse but no longer above one pulse.
        SDespikeStepCase{"NeverStepsBelowOnePulse", {0, 0, 0, 2600}, {0, 0, 0, 600}},
        // A reading at or below 0 has no pulse period: not stepped, only held at 0.
        SDespikeStepCase{"DropoutIsNotStepped", {5000, 5000, 5000, 0, -300}, {5000, 5000, 5000, 0, 0}},
        SDespikeStepCase{"FirstThreeReadingsStay", {9000, -1, 100}, {9000, -1, 100}}),
    [](const ::testing::TestParamInfo<SDespikeStepCase>& testCase) { return std::string(testCase.param.name); });

TEST(DespikeStepNoPulseTest, AStepOfZeroLeavesTheReading)
{
    const Samples source = {5000, 5000, 5000, 9000};
    Samples results(source.size());
    // With a pulse of 0 there is nothing to step by, so even 9000 after 5000 is left as it is.
    DespikeStep(source, results, 0, source.size(), [](std::int32_t) { return 0; });
    EXPECT_EQ(results, source);
}

TEST(DespikeZigzagTest, SharesTheTwoPeriodsOut)
{
    // Periods in 1/36000: b2 36, b1 18, c 36, nx 24. The repaired b1 has period 29 and c 25; together
    // they still last 54.
    Samples values = {1000, 2000, 1000, 1500};
    // 36000/1241 ≈ 29 and 36000/1440 = 25, which sum to 54, the same as the 18 + 36 of the
    // readings they replace.
    const SValueRange range = DespikeZigzag(values, 0, values.size(), PulseOf1000);
    EXPECT_EQ(values, (Samples{1000, 1241, 1440, 1500}));
    // The range saw 2000 before it was repaired.
    EXPECT_EQ(range.min, 1000);
    EXPECT_EQ(range.max, 2000);
}

struct SZigzagCase {
    const char* name;
    Samples values;
    std::int32_t pulseStep;
};

class DespikeZigzagUntouchedTest : public ::testing::TestWithParam<SZigzagCase> {};

TEST_P(DespikeZigzagUntouchedTest, LeavesTheReadings)
{
    const SZigzagCase& testCase = GetParam();
    Samples values = testCase.values;
    const SValueRange range =
        DespikeZigzag(values, 0, values.size(), [&testCase](std::int32_t) { return testCase.pulseStep; });
    EXPECT_EQ(values, testCase.values);
    // Since values are unchanged, the returned range must be the plain minimum and maximum of the
    // input.
    EXPECT_EQ(range.min, *std::min_element(values.begin(), values.end()));
    EXPECT_EQ(range.max, *std::max_element(values.begin(), values.end()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DespikeZigzagUntouchedTest,
    ::testing::Values(SZigzagCase{"NoZigzag", {1000, 2000, 3000, 4000}, 1000},
                      SZigzagCase{"JumpSmallerThanTwiceTheNetChange", {1000, 2000, 1000, 2000}, 1000},
                      SZigzagCase{"JumpSmallerThanATenthOfAPulse", {1000, 2000, 1000, 1500}, 20000},
                      // A zig-zag against a reading of 0 would need an infinite period.
                      SZigzagCase{"ZeroReadingBefore", {0, 5000, 1000, 1500}, 1000},
                      // At the second visit there is no reading two back.
                      SZigzagCase{"SecondVisit", {5000, 1000, 1500}, 1000},
                      // The shared-out period of the earlier reading would be negative.
                      SZigzagCase{"NegativePeriod", {100, 50, 1000, 1}, 1000}),
    [](const ::testing::TestParamInfo<SZigzagCase>& testCase) { return std::string(testCase.param.name); });

TEST(ZeroPassTest, FollowsMinusTheTrailingAverageUntilTheZeroIndex)
{
    const Samples raw = {10, 20, 30, 40, 50, 60};
    // Judging by the results, the arguments are a trailing-average width of 2 and a zero index of
    // 3.
    CZeroPass pass(raw, 2, 3);
    Samples results(raw.size());
    pass.Apply(raw, CVisits(raw.size()), 0, 2, results);
    pass.Apply(raw, CVisits(raw.size()), 2, raw.size(), results);
    // Before index 3, each result is the sample minus its trailing average: 20 - 15 = 5 and 30 -
    // 25 = 5. From index 3 on, the offset -25 taken at index 2 is held, so 40 - 25 = 15 and 60 -
    // 25 = 35.
    EXPECT_EQ(results, (Samples{0, 5, 5, 15, 25, 35}));
    EXPECT_EQ(pass.Offset(), -25);
}

TEST(ZeroPassTest, AddsTheOffsetToTheEarlierFilteredValuesInPlace)
{
    const Samples raw = {-3, -4, 0, 0};
    Samples filtered = {100, 200, 300, 400};
    CZeroPass pass(raw, 2, 2);
    // The offset comes from raw while it is added to filtered, which is read and written in place.
    pass.Apply(filtered, CVisits(raw.size()), 0, raw.size(), filtered);
    // Offsets 3 and then minus trunc(-3.5) = 3, locked from index 2.
    EXPECT_EQ(filtered, (Samples{103, 203, 303, 403}));
    EXPECT_EQ(pass.Offset(), 3);
}

TEST(ZeroPassTest, AZeroIndexAtTheStartLeavesTheOffsetAtZero)
{
    const Samples raw = {10, 20};
    // With zero index 0 there is no earlier reading to average, so the offset stays 0 and the
    // output equals the input.
    CZeroPass pass(raw, 5, 0);
    Samples results(raw.size());
    pass.Apply(raw, CVisits(raw.size()), 0, raw.size(), results);
    EXPECT_EQ(results, raw);
    EXPECT_EQ(pass.Offset(), 0);
}

} // namespace
} // namespace rlx
