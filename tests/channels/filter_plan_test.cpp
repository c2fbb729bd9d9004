/*
 * Checks how filter widths and offsets in seconds become sample windows. Also checks how a
 * channel's filter code, zero flag, kind and sample rate decide which passes PlanFilter returns
 * and what it asks or tells through the prompter. WindowFromSeconds runs as a parameter table.
 * Each PlanFilter case sets the log file's time scale, builds an integer or frequency channel, may
 * queue a scripted answer, and compares the passes and the one message recorded. Three fixed tests
 * then read the plan's window, half-life weight and pulse limit, and the settings PlanFilter
 * writes back to the channel for the accelerometer zero code.
 */
#include "channels/filter_plan.h"

#include "channel_test_support.h"
#include "channels/channel_frequency.h"
#include "channels/channel_runlogix.h"
#include "core/cid.h"
#include "core/ticks.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace rlx {
namespace {

using Passes = std::vector<EFilterPass>;

// One row of the WindowFromSeconds table: width and offset in seconds at baseRate samples per
// second, with the sample counts expected back; name becomes the generated test name.
struct SWindowCase {
    const char* name;
    float width;
    float offset;
    double baseRate;
    std::int32_t expectedWidth;
    std::int32_t expectedOffset;
};

class WindowFromSecondsTest : public ::testing::TestWithParam<SWindowCase> {};

TEST_P(WindowFromSecondsTest, CountsSamples)
{
    const SWindowCase& testCase = GetParam();
    // The rows show width * baseRate truncated to whole samples, plus one when the offset comes to
    // exactly half the width. For example, 0.1 s at 1000 per second is 100 samples, and with a
    // 0.05 s offset it becomes 101 samples with offset 50.
    const SFilterWindow window = WindowFromSeconds(testCase.width, testCase.offset, testCase.baseRate);
    EXPECT_EQ(window.width, testCase.expectedWidth);
    EXPECT_EQ(window.offset, testCase.expectedOffset);
}

// Used as a width that is not a number, which the table expects to give one sample like a zero or
// negative width.
constexpr float kNotANumber = std::numeric_limits<float>::quiet_NaN();

// Widths at or below zero, or not a number, fall back to a single sample, and a huge width stops
// at the largest int32 count instead of wrapping; the lambda turns each row's name into its test
// name.
INSTANTIATE_TEST_SUITE_P(Cases, WindowFromSecondsTest,
                         ::testing::Values(SWindowCase{"CentredTenthOfASecond", 0.1f, 0.05f, 1000.0, 101, 50},
                                           SWindowCase{"TrailingTenthOfASecond", 0.1f, 0.0f, 1000.0, 100, 0},
                                           SWindowCase{"AccelerometerSmoothing", 0.04f, 0.02f, 1000.0, 41, 20},
                                           // In single precision 0.002 * 1000 / 0.001 comes to 1999.9999: not centred.
                                           SWindowCase{"AlmostHalfIsNotHalf", 0.002f, 0.001f, 1000.0, 2, 1},
                                           // A negative offset truncates toward zero: -19.9999 samples are -19.
                                           SWindowCase{"NegativeOffset", 0.05f, -0.02f, 1000.0, 50, -19},
                                           SWindowCase{"MinusHalfIsNotCentred", 0.1f, -0.05f, 1000.0, 100, -49},
                                           SWindowCase{"ZeroWidthAndOffsetHoldOneSample", 0.0f, 0.0f, 1000.0, 1, 0},
                                           SWindowCase{"NegativeWidthHoldsOneSample", -1.0f, 0.0f, 10.0, 1, 0},
                                           SWindowCase{"WidthNotANumberHoldsOneSample", kNotANumber, 0.0f, 10.0, 1, 0},
                                           SWindowCase{"HugeWidthStopsAtTheLargestCount", 1e30f, 0.0f, 1000.0,
                                                       std::numeric_limits<std::int32_t>::max(), 0}),
                         [](const ::testing::TestParamInfo<SWindowCase>& testCase) {
                             return std::string(testCase.param.name);
                         });

// Every message PlanFilter shows is expected to carry this caption, whether it is a question or a
// notice.
constexpr const char* kCaption = "Channel Filter";
constexpr const char* kDespikeNotice = "Channel 'Channel' is NOT frequency based.\nDeSpike filter will be skipped.";
constexpr const char* kSlowRateQuestion =
    "Sample rate is slower than 100 samples per second.\nDespike filter not recommended\n\nDo you want to run filter?";
constexpr const char* kDriveshaftNotice =
    "Can not find Driveshaft Channel.\nAccelerometer zero filter will be skipped.";
// The 1002 samples quoted here are what the 1.002 s cases give at 1000 samples per second, one
// past the 1001 that runs unasked.
constexpr const char* kWideWindowQuestion = "Filter window for channel 'Channel' is 1.002 seconds wide.\nThat's 1002 "
                                            "samples and may take a long time.\n\nDo you want to run filter?";

// One PlanFilter case: code and zero are the channel's filter code and zero flag, frequency picks
// a frequency channel, and driveshaft passes a second channel. answer, when set, is queued for the
// prompter; neither expected text set means no message may appear.
struct SPlanCase {
    const char* name;
    int code;
    float width = 1.0f;
    int zero = 0;
    bool frequency = false;
    bool driveshaft = false;
    std::int64_t ticksPerSample = kRunlogixTimeScale; // 1000 samples per second
    std::optional<EAnswer> answer = std::nullopt;
    Passes expectedPasses = {};
    const char* expectedQuestion = nullptr;
    const char* expectedNotice = nullptr;
};

class PlanFilterTest : public test::ChannelTest, public ::testing::WithParamInterface<SPlanCase> {};

TEST_P(PlanFilterTest, DecidesThePassesAndSaysWhatItMust)
{
    const SPlanCase& testCase = GetParam();
    // The time scale sets the sample rate that both the window's sample count and the despike rate
    // check depend on; a scale the log file refuses stops the case here.
    ASSERT_TRUE(logfile.SetTimeScale(testCase.ticksPerSample));
    // The explicit unique_ptr gives both arms of the conditional one type, so a frequency channel
    // can be handled through the integer channel pointer.
    auto channel = testCase.frequency ? std::unique_ptr<CLgvChannelInt>(Make<CLgvChannelFreq>(CID_PRESSURE_1, 1.0))
                                      : Make<CLgvChannelInt>(CID_PRESSURE_1);
    // Only whether this pointer or nullptr reaches PlanFilter changes between cases; its
    // identifier plays no part.
    auto driveshaft = Make<CLgvChannelInt>(CID_PRESSURE_1);
    channel->SetFilterCode(testCase.code);
    // The second and third filter numbers stay fixed at 0 and 1; only the width and the zero flag
    // vary across the table.
    channel->SetFilterNumbers(testCase.width, 0.0f, 1.0f, testCase.zero);
    // With no scripted answer, the question cases still expect no passes, the same result as
    // answering No.
    if (testCase.answer)
        environment.prompter.ScriptAnswer(*testCase.answer);

    const SFilterPlan plan =
        PlanFilter(*channel, testCase.driveshaft ? driveshaft.get() : nullptr, environment.prompter);

    EXPECT_EQ(plan.passes, testCase.expectedPasses);
    const auto& messages = environment.prompter.Messages();
    const bool expectsMessage = testCase.expectedQuestion != nullptr || testCase.expectedNotice != nullptr;
    // At most one message is ever expected, so a question followed by a notice, or a repeated
    // prompt, fails here.
    ASSERT_EQ(messages.size(), expectsMessage ? 1u : 0u);
    if (!expectsMessage)
        return;
    EXPECT_EQ(messages[0].caption, kCaption);
    // Questions must be Yes/No with No as the default, so a pass that needed asking only runs when
    // Yes is given.
    if (testCase.expectedQuestion != nullptr) {
        EXPECT_EQ(messages[0].text, testCase.expectedQuestion);
        EXPECT_TRUE(messages[0].question);
        EXPECT_EQ(messages[0].buttons, EButtons::YesNo);
        EXPECT_EQ(messages[0].defaultAnswer, EAnswer::No);
        EXPECT_EQ(messages[0].icon, EIcon::Question);
    } else {
        EXPECT_EQ(messages[0].text, testCase.expectedNotice);
        EXPECT_FALSE(messages[0].question);
        EXPECT_EQ(messages[0].icon, EIcon::Information);
    }
}

// Used as a rate below 100 samples per second, so despiking asks before it runs.
constexpr std::int64_t kTenPerSecond = kDefaultTimeScale;
using P = EFilterPass;

// Codes 1 to 3 are windowed average, maximum and minimum; 4 to 6 are half-life average, maximum
// and minimum; 7 interpolates, 8 despikes, 9 does both, 10 zeroes the accelerometer and 11 is
// unknown. The zero flag appends AccelerometerZero after the others, even when the window was
// declined. Interpolation without a frequency channel is silent, while despiking without one gives
// a notice.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlanFilterTest,
    ::testing::Values(
        SPlanCase{.name = "NoFilter", .code = 0},
        SPlanCase{
            .name = "ZeroFlagAloneRunsTheZeroPass", .code = 0, .zero = 1, .expectedPasses = {P::AccelerometerZero}},
        SPlanCase{.name = "UnknownCode", .code = 11},
        SPlanCase{.name = "Window1001SamplesRunsWithoutAsking",
                  .code = 1,
                  .width = 1.001f,
                  .expectedPasses = {P::WindowedAverage}},
        SPlanCase{.name = "Window1002SamplesAsksAndNoSkips",
                  .code = 2,
                  .width = 1.002f,
                  .expectedQuestion = kWideWindowQuestion},
        SPlanCase{.name = "Window1002SamplesAsksAndYesRuns",
                  .code = 3,
                  .width = 1.002f,
                  .answer = EAnswer::Yes,
                  .expectedPasses = {P::WindowedMinimum},
                  .expectedQuestion = kWideWindowQuestion},
        SPlanCase{.name = "DecliningKeepsTheZeroPass",
                  .code = 1,
                  .width = 1.002f,
                  .zero = 1,
                  .answer = EAnswer::No,
                  .expectedPasses = {P::AccelerometerZero},
                  .expectedQuestion = kWideWindowQuestion},
        SPlanCase{.name = "WindowedMaximumWithZero",
                  .code = 2,
                  .width = 0.1f,
                  .zero = 1,
                  .expectedPasses = {P::WindowedMaximum, P::AccelerometerZero}},
        SPlanCase{.name = "HalfLifeAverage", .code = 4, .expectedPasses = {P::HalfLifeAverage}},
        SPlanCase{.name = "HalfLifeMaximum", .code = 5, .expectedPasses = {P::HalfLifeMaximum}},
        SPlanCase{.name = "HalfLifeMinimum", .code = 6, .expectedPasses = {P::HalfLifeMinimum}},
        SPlanCase{.name = "InterpolateWithoutFrequencyIsSilent", .code = 7},
        SPlanCase{.name = "Interpolate", .code = 7, .frequency = true, .expectedPasses = {P::Interpolate}},
        SPlanCase{.name = "DespikeWithoutFrequencySaysSo", .code = 8, .expectedNotice = kDespikeNotice},
        SPlanCase{.name = "InterpolateDespikeWithoutFrequencySaysSo", .code = 9, .expectedNotice = kDespikeNotice},
        SPlanCase{
            .name = "Despike", .code = 8, .frequency = true, .expectedPasses = {P::DespikeStep, P::DespikeZigzag}},
        SPlanCase{.name = "InterpolateDespike",
                  .code = 9,
                  .frequency = true,
                  .expectedPasses = {P::Interpolate, P::DespikeStep, P::DespikeZigzag}},
        SPlanCase{.name = "DespikeBelow100PerSecondAsksAndNoSkips",
                  .code = 8,
                  .frequency = true,
                  .ticksPerSample = kTenPerSecond,
                  .expectedQuestion = kSlowRateQuestion},
        SPlanCase{.name = "DespikeBelow100PerSecondAsksAndYesRuns",
                  .code = 9,
                  .frequency = true,
                  .ticksPerSample = kTenPerSecond,
                  .answer = EAnswer::Yes,
                  .expectedPasses = {P::Interpolate, P::DespikeStep, P::DespikeZigzag},
                  .expectedQuestion = kSlowRateQuestion},
        SPlanCase{.name = "AccelerometerZeroWithoutDriveshaftSaysSo", .code = 10, .expectedNotice = kDriveshaftNotice},
        SPlanCase{.name = "AccelerometerZero",
                  .code = 10,
                  .driveshaft = true,
                  .expectedPasses = {P::WindowedAverage, P::AccelerometerZero}}),
    [](const ::testing::TestParamInfo<SPlanCase>& testCase) { return std::string(testCase.param.name); });

// Fixes 1000 samples per second for the tests that inspect the plan's numbers rather than its
// passes.
class PlanFilterSettingsTest : public test::ChannelTest {
protected:
    PlanFilterSettingsTest() { EXPECT_TRUE(logfile.SetTimeScale(kRunlogixTimeScale)); }
};

TEST_F(PlanFilterSettingsTest, AccelerometerZeroRunsAsACentredAverageFirst)
{
    auto channel = Make<CLgvChannelInt>(CID_PRESSURE_1);
    auto driveshaft = Make<CLgvChannelInt>(CID_PRESSURE_1);
    // Code 10 is rewritten on the channel as code 1 with a 0.04 s width and 0.02 s offset, the
    // same 41-sample window centred at 20 as the AccelerometerSmoothing row.
    channel->SetFilterCode(10);

    const SFilterPlan plan = PlanFilter(*channel, driveshaft.get(), environment.prompter);

    EXPECT_EQ(plan.window.width, 41);
    EXPECT_EQ(plan.window.offset, 20);
    EXPECT_EQ(channel->GetFilterCode(), 1);
    EXPECT_EQ(channel->GetFilterWidth(), 0.04f);
    EXPECT_EQ(channel->GetFilterOffset(), 0.02f);
}

TEST_F(PlanFilterSettingsTest, HalfLifeWeighsByTheChannelsOwnRate)
{
    // A variable-rate channel whose divisor gives it a rate different from the log file's 1000 per
    // second, so the weight shows which rate PlanFilter used.
    auto channel = Make<CLgvChannelRunlogixIntVarRate>(CID_PRESSURE_1);
    channel->SetDivisor(10); // 100 samples per second
    channel->SetFilterCode(4);
    // The third filter number, 0.1, at the channel's 100 samples per second comes to the ten
    // samples behind the expected weight; at the log file's rate it would be 100.
    channel->SetFilterNumbers(1.0f, 0.0f, 0.1f, 0);

    const SFilterPlan plan = PlanFilter(*channel, nullptr, environment.prompter);

    // 1 - 0.5^(1/10): ten samples to the half life.
    EXPECT_NEAR(plan.halfLifeWeight, 0.0669670, 1e-7);
}

TEST_F(PlanFilterSettingsTest, InterpolateRampsUpToOnePulsePerSample)
{
    // A frequency channel given 2.0, the two pulses per revolution the expected limit's comment
    // relies on.
    auto channel = Make<CLgvChannelFreq>(CID_PRESSURE_1, 2.0);
    channel->SetFilterCode(7);

    // With one pulse per sample at 1000 samples per second, the limit is the comment's one pulse
    // per millisecond.
    const SFilterPlan plan = PlanFilter(*channel, nullptr, environment.prompter);

    // One pulse per millisecond at two pulses per revolution: 30000 RPM.
    EXPECT_EQ(plan.pulseLimit, 300'000'000);
}

} // namespace
} // namespace rlx
