/*
 * Drives the filter engine through real channel classes. Each test sets a sample rate on the
 * fixture's logfile, stores raw samples, gives the channel a filter code and its numbers, and
 * calls ApplyFilter. It then reads back the filtered array, its range, the prompter's messages and
 * its "Processing Filters" status lines. Cases cover windowed and half-life envelopes, the
 * staircase and zig-zag repairs on frequency channels, and the accelerometer zero pass. They also
 * cover progress and cancelling, variable-rate channels whose samples are spaced several base
 * indexes apart, and settings the engine must refuse or bound.
 */
#include "channels/filter_engine.h"

#include "channel_test_support.h"
#include "channels/channel_frequency.h"
#include "channels/channel_runlogix.h"
#include "channels/channel_single.h"
#include "channels/filter_kernels.h"
#include "core/cid.h"
#include "core/ticks.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace rlx {
namespace {

using Samples = std::vector<std::int32_t>;

// Ticks per sample: 120000 ticks per sample at 100 per second means 12000 ticks per millisecond.
constexpr std::int64_t kTenPerSecond = kDefaultTimeScale;
constexpr std::int64_t kHundredPerSecond = 120'000;
constexpr std::int64_t kThousandPerSecond = kRunlogixTimeScale;
constexpr float kNotANumber = std::numeric_limits<float>::quiet_NaN();

// The code is the filter kind, width, offset and halfLife are in seconds, and zero is the
// zero-before-launch flag. The defaults let a case give only its code.
struct SFilterSettings {
    int code = 0;
    float width = 1.0f;
    float offset = 0.0f;
    float halfLife = 1.0f;
    int zero = 0;
};

// An RPM channel whose pulse limit and pulse step are the test's, whatever the reading.
class CFixedPulseChannel final : public CLgvChannelInt, public CLgvChannelIsFrequency {
public:
    // The channel registers as a frequency channel with a factor of 1.0, which admits the
    // frequency-only codes 7 to 9.
    CFixedPulseChannel(CLgvLogfile& logfile, std::int32_t pulseValue, std::int32_t pulseStep)
        : CLgvChannelInt(CID_PRESSURE_1, SAMP_INT, "Channel", "runlogix", logfile, true, true, 0, "CID_TEST"),
          CLgvChannelIsFrequency(*this, 1.0), m_pulseValue(pulseValue), m_pulseStep(pulseStep)
    {
    }

    int GetPulseValue() const override { return m_pulseValue; }
    int GetPulseStep(int /*value*/) const override { return m_pulseStep; }

private:
    std::int32_t m_pulseValue;
    std::int32_t m_pulseStep;
};

class FilterEngineTest : public test::ChannelTest {
protected:
    void SetRate(std::int64_t ticksPerSample) { ASSERT_TRUE(logfile.SetTimeScale(ticksPerSample)); }

    static void Store(CLgvChannelContinuous& channel, const Samples& raw)
    {
        int index = 0;
        for (const std::int32_t value : raw)
            channel.AddSample(value, false, index++);
    }

    void RunFilter(CLgvChannelContinuous& channel, int lastIndex, const SFilterSettings& settings,
                   CLgvChannel* driveshaft = nullptr)
    {
        logfile.SetRunLength(lastIndex);
        channel.SetFilterCode(settings.code);
        // A zero of 1 adds the zero pass after the filter. It is a second pass with its own
        // progress (see EachPassCountsAgain).
        channel.SetFilterNumbers(settings.width, settings.offset, settings.halfLife, settings.zero);
        channel.ApplyFilter(lastIndex, driveshaft);
    }

    // Stores raw at base indexes 0, 1, 2... and filters the run they make.
    void Filter(CLgvChannelContinuous& channel, const Samples& raw, const SFilterSettings& settings,
                CLgvChannel* driveshaft = nullptr)
    {
        Store(channel, raw);
        // The last index is one less than the sample count. An empty sample list would give -1,
        // which filters nothing.
        RunFilter(channel, static_cast<int>(raw.size()) - 1, settings, driveshaft);
    }

    // The filtered array of a channel that stores one sample per base index.
    static Samples StoredFiltered(CLgvChannelContinuous& channel)
    {
        Samples values;
        bool valid = false;
        // GetStoredCount(true) counts the filtered samples; their validity is not checked here.
        for (int index = 0; index < channel.GetStoredCount(true); ++index)
            values.push_back(channel.GetSample(index, valid, true));
        return values;
    }

    std::vector<std::string> FilterStatusLines() const
    {
        std::vector<std::string> lines;
        for (const std::string& line : environment.prompter.StatusLines()) {
            // Only the filter engine's progress lines are kept, so other status text doesn't
            // disturb the counts.
            if (line.starts_with("Processing Filters"))
                lines.push_back(line);
        }
        return lines;
    }
};

struct SCodeCase {
    const char* name;
    std::int64_t ticksPerSample;
    SFilterSettings settings;
    Samples raw;
    Samples expected;
};

class FilterCodeTest : public FilterEngineTest, public ::testing::WithParamInterface<SCodeCase> {};

TEST_P(FilterCodeTest, FiltersTheRawSamples)
{
    const SCodeCase& testCase = GetParam();
    SetRate(testCase.ticksPerSample);
    auto channel = Make<CLgvChannelInt>(CID_PRESSURE_1);
    Filter(*channel, testCase.raw, testCase.settings);

    EXPECT_EQ(StoredFiltered(*channel), testCase.expected);
    // The range the channel reports is that of the filtered values, not the raw ones.
    EXPECT_EQ(channel->GetFilteredMin(), *std::min_element(testCase.expected.begin(), testCase.expected.end()));
    EXPECT_EQ(channel->GetFilteredMax(), *std::max_element(testCase.expected.begin(), testCase.expected.end()));
    EXPECT_TRUE(environment.prompter.Messages().empty());

    // Filtered again while the run is open: one filtered copy, not a second one behind the first.
    RunFilter(*channel, static_cast<int>(testCase.raw.size()) - 1, testCase.settings);
    EXPECT_EQ(StoredFiltered(*channel), testCase.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FilterCodeTest,
    ::testing::Values(
        // 0.3 s at 10 per second: the 3 samples ending at i.
        SCodeCase{"WindowedAverage", kTenPerSecond, {1, 0.3f}, {10, 20, 30, 40, 50, 60}, {10, 15, 20, 30, 40, 50}},
        // 0.2 s with offset 0.1 s at 10 per second: i - 1 to i + 1.
        SCodeCase{"WindowedMaximum", kTenPerSecond, {2, 0.2f, 0.1f}, {5, 1, 9, 2, 7}, {5, 9, 9, 9, 7}},
        SCodeCase{"WindowedMinimum", kTenPerSecond, {3, 0.2f, 0.1f}, {5, 1, 9, 2, 7}, {1, 1, 1, 2, 2}},
        // Half life 0.1 s at 100 per second: weight 1 - 0.5^(1/10) = 0.066967.
        SCodeCase{"HalfLifeAverage", kHundredPerSecond, {4, 1, 0, 0.1f}, {0, 10000, 0}, {0, 669, 624}},
        SCodeCase{"HalfLifeMaximum", kHundredPerSecond, {5, 1, 0, 0.1f}, {0, 10000, 0}, {0, 10000, 9330}},
        SCodeCase{"HalfLifeMinimum", kHundredPerSecond, {6, 1, 0, 0.1f}, {0, 10000, 0}, {0, 669, 0}}),
    [](const ::testing::TestParamInfo<SCodeCase>& testCase) { return std::string(testCase.param.name); });

struct SSpreadCase {
    const char* name;
    float offset;
    int first;
    int last;
};

class WindowPlacementTest : public FilterEngineTest, public ::testing::WithParamInterface<SSpreadCase> {};

// A single spike shows where the window lies: the maximum envelope holds it wherever the window
// at i reaches the spike.
TEST_P(WindowPlacementTest, TenthOfASecondAt1000PerSecond)
{
    const SSpreadCase& testCase = GetParam();
    SetRate(kThousandPerSecond);
    // 401 zero samples with a single spike at index 200.
    Samples raw(401, 0);
    raw[200] = 1000;
    auto channel = Make<CLgvChannelInt>(CID_PRESSURE_1);
    Filter(*channel, raw, {2, 0.1f, testCase.offset});

    Samples expected(401, 0);
    std::fill(expected.begin() + testCase.first, expected.begin() + testCase.last + 1, 1000);
    EXPECT_EQ(StoredFiltered(*channel), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowPlacementTest,
                         ::testing::Values(SSpreadCase{"CentredOn101Samples", 0.05f, 150, 250},
                                           SSpreadCase{"Trailing100Samples", 0.0f, 200, 299}),
                         [](const ::testing::TestParamInfo<SSpreadCase>& testCase) {
                             return std::string(testCase.param.name);
                         });

TEST_F(FilterEngineTest, InterpolateRampsTheStaircaseOfAFrequencyChannel)
{
    CFixedPulseChannel channel(logfile, 100, 1000);
    // The flat 10s before the step to 20 become a ramp from index 0 to index 4: 10 + 2.5k
    // truncated gives 12, 15 and 17.
    Filter(channel, {10, 10, 10, 10, 20, 200, 200}, {7});
    // 200 is above one pulse per sample period: left alone.
    EXPECT_EQ(StoredFiltered(channel), (Samples{10, 12, 15, 17, 20, 200, 200}));
}

struct SDespikeCase {
    const char* name;
    int code;
    Samples raw;
    Samples expected;
    std::size_t passes;
};

class DespikeEngineTest : public FilterEngineTest, public ::testing::WithParamInterface<SDespikeCase> {};

// A pulse is worth 100000, so that DespikeStep leaves these readings and DespikeZigzag repairs the
// one-sample zig-zag: 20000, 10000 become 12413, 14400 (periods 29 and 25 in 1/360000 s), and
// 20000, 10000 between 15000s become 13333, 13333.
TEST_P(DespikeEngineTest, RepairsTheZigzag)
{
    const SDespikeCase& testCase = GetParam();
    SetRate(kThousandPerSecond);
    CFixedPulseChannel channel(logfile, 100000, 100000);
    Filter(channel, testCase.raw, {testCase.code});

    EXPECT_EQ(StoredFiltered(channel), testCase.expected);
    // The last pass's range, which saw 20000 before it was repaired.
    EXPECT_EQ(channel.GetFilteredMin(), 10000);
    EXPECT_EQ(channel.GetFilteredMax(), 20000);
    const std::vector<std::string> lines = FilterStatusLines();
    // Each pass ends with a 100% line, so counting them counts the passes.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Processing Filters (100%)"),
              static_cast<std::ptrdiff_t>(testCase.passes));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DespikeEngineTest,
    ::testing::Values(
        SDespikeCase{"Despike", 8, {10000, 20000, 10000, 15000}, {10000, 12413, 14400, 15000}, 2},
        // Interpolate first turns the leading 10000, 10000 into 10000, 15000.
        SDespikeCase{
            "InterpolateThenDespike", 9, {10000, 10000, 20000, 10000, 15000}, {10000, 15000, 13333, 13333, 15000}, 3}),
    [](const ::testing::TestParamInfo<SDespikeCase>& testCase) { return std::string(testCase.param.name); });

struct SSkippedCase {
    const char* name;
    SFilterSettings settings;
    bool frequency;
};

class SkippedFilterTest : public FilterEngineTest, public ::testing::WithParamInterface<SSkippedCase> {};

TEST_P(SkippedFilterTest, LeavesTheFilteredArrayEmpty)
{
    const SSkippedCase& testCase = GetParam();
    SetRate(kThousandPerSecond);
    auto plain = Make<CLgvChannelInt>(CID_PRESSURE_1);
    CFixedPulseChannel frequency(logfile, 100, 1000);
    // The frequency-only codes are tried on the plain channel, which isn't a frequency channel.
    CLgvChannelContinuous& channel = testCase.frequency ? frequency : *plain;
    Filter(channel, {1, 2, 3}, testCase.settings);

    EXPECT_EQ(channel.GetStoredCount(true), 0);
    EXPECT_TRUE(FilterStatusLines().empty());
    bool valid = false;
    // With no filtered array, the raw sample at index 1 is still read.
    EXPECT_EQ(channel.GetSample(1, valid), 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, SkippedFilterTest,
                         ::testing::Values(SSkippedCase{"NoFilter", {0}, false},
                                           SSkippedCase{"UnknownCode", {12}, false},
                                           SSkippedCase{"InterpolateWithoutFrequency", {7}, false},
                                           SSkippedCase{"DespikeWithoutFrequency", {8}, false},
                                           SSkippedCase{"InterpolateDespikeWithoutFrequency", {9}, false},
                                           SSkippedCase{"AccelerometerZeroWithoutDriveshaft", {10}, false},
                                           SSkippedCase{"WideWindowDeclined", {1, 1.002f}, false}),
                         [](const ::testing::TestParamInfo<SSkippedCase>& testCase) {
                             return std::string(testCase.param.name);
                         });

TEST_F(FilterEngineTest, AccelerometerZeroSmoothsThenSubtractsTheRestingMean)
{
    SetRate(kThousandPerSecond);
    logfile.SetZeroOffset(500);
    Samples raw(1000, 500);
    std::fill(raw.begin() + 600, raw.end(), 800);
    auto channel = Make<CLgvChannelInt>(CID_PRESSURE_1);
    auto driveshaft = Make<CLgvChannelInt>(CID_PRESSURE_1);
    // Code 10 needs a driveshaft channel. Without one it is skipped (see
    // AccelerometerZeroWithoutDriveshaft).
    Filter(*channel, raw, {10}, driveshaft.get());

    // The resting mean of the 400 samples before index 500 is 500. Around the step the 41-sample
    // average holds m = i - 579 samples of 800: 500 + trunc(300 m / 41).
    const Samples filtered = StoredFiltered(*channel);
    ASSERT_EQ(filtered.size(), 1000u);
    for (const auto& [index, expected] : std::vector<std::pair<int, int>>{
             {0, 0}, {499, 0}, {579, 0}, {580, 7}, {600, 153}, {619, 292}, {620, 300}, {999, 300}})
        EXPECT_EQ(filtered[static_cast<std::size_t>(index)], expected) << "index " << index;
    // The channel's zero offset becomes minus the resting mean.
    EXPECT_EQ(channel->GetZeroOffset(), -500);
    EXPECT_EQ(channel->GetFilteredMin(), 0);
    EXPECT_EQ(channel->GetFilteredMax(), 300);
    // What the engine leaves behind until the settings are read again.
    EXPECT_EQ(channel->GetFilterCode(), 10);
    // Code, width and offset are left as the engine set them for the zero pass.
    EXPECT_EQ(channel->GetFilterWidth(), 0.04f * 10.0f);
    EXPECT_EQ(channel->GetFilterOffset(), 0.0f);
}

TEST_F(FilterEngineTest, ZeroFlagWithoutFilterRunsOnlyTheZeroPassOnRawSamples)
{
    logfile.SetZeroOffset(3);
    auto channel = Make<CLgvChannelInt>(CID_PRESSURE_1);
    // 0.02 s times ten is 0.2 s: 2 samples at 10 per second.
    Filter(*channel, {10, 20, 30, 40, 50, 60}, {0, 0.02f, 0.0f, 1.0f, 1});

    // A zero point at index 3 with the default rate, no SetRate, and only the zero flag set, as
    // one pass.
    EXPECT_EQ(StoredFiltered(*channel), (Samples{0, 5, 5, 15, 25, 35}));
    EXPECT_EQ(channel->GetZeroOffset(), -25);
    EXPECT_EQ(channel->GetFilterCode(), 10);
    EXPECT_EQ(channel->GetFilterWidth(), 0.02f * 10.0f);
    const std::vector<std::string> lines = FilterStatusLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Processing Filters (100%)"), 1);
}

struct SProgressCase {
    const char* name;
    int lastIndex;
    int divisor;
    int zero;
    std::vector<int> expectedPercents;
};

class ProgressTest : public FilterEngineTest, public ::testing::WithParamInterface<SProgressCase> {};

TEST_P(ProgressTest, ShowsEachTenthCrossedAndTheEndOfEachPass)
{
    const SProgressCase& testCase = GetParam();
    auto channel = Make<CLgvChannelRunlogixIntVarRate>(CID_PRESSURE_1);
    channel->SetDivisor(testCase.divisor);
    Store(*channel, Samples(static_cast<std::size_t>(testCase.lastIndex) + 1, 0));
    RunFilter(*channel, testCase.lastIndex, {1, 0.1f, 0.0f, 1.0f, testCase.zero});

    std::vector<std::string> expected;
    for (const int percent : testCase.expectedPercents)
        expected.push_back("Processing Filters (" + std::to_string(percent) + "%)");
    EXPECT_EQ(FilterStatusLines(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressTest,
    ::testing::Values(SProgressCase{"EveryTenth", 20, 1, 0, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
                      SProgressCase{"TenthsSkippedByACoarseRun", 5, 1, 0, {20, 40, 60, 80, 100}},
                      SProgressCase{"SingleSample", 0, 1, 0, {100}},
                      SProgressCase{"EachPassCountsAgain", 5, 1, 1, {20, 40, 60, 80, 100, 20, 40, 60, 80, 100}},
                      // Visits 0, 1, 5, 9, 13 and 17: 0%, 5%, 25%, 45%, 65% and 85% of 20.
                      SProgressCase{"VariableRateVisits", 20, 4, 0, {20, 40, 60, 80, 100}}),
    [](const ::testing::TestParamInfo<SProgressCase>& testCase) { return std::string(testCase.param.name); });

// Records through the test's recording prompter and presses the "Open Run" window's cancel button
// when the status line shows cancelAt, as a user watching the progress would.
class CCancelAtStatus final : public CPrompter {
public:
    CCancelAtStatus(CRecordingPrompter& recorder, std::string cancelAt)
        : m_recorder(recorder), m_cancelAt(std::move(cancelAt))
    {
    }

    void Message(std::string_view text, std::string_view caption, EIcon icon) override
    {
        m_recorder.Message(text, caption, icon);
    }
    EAnswer Ask(std::string_view text, std::string_view caption, EButtons buttons, EAnswer defaultAnswer,
                EIcon icon) override
    {
        return m_recorder.Ask(text, caption, buttons, defaultAnswer, icon);
    }
    void Status(std::string_view text) override
    {
        m_recorder.Status(text);
        // The cancel is pressed from inside the status call, while the engine is in the middle of
        // its pass.
        if (text == m_cancelAt)
            m_recorder.PressOpenRunCancel();
    }
    void BeginWaitCursor() override { m_recorder.BeginWaitCursor(); }
    void EndWaitCursor() override { m_recorder.EndWaitCursor(); }
    void ShowOpenRunWindow(std::function<void()> onCancel) override { m_recorder.ShowOpenRunWindow(onCancel); }
    void CloseOpenRunWindow() override { m_recorder.CloseOpenRunWindow(); }
    void Debug(std::string_view line) override { m_recorder.Debug(line); }

private:
    CRecordingPrompter& m_recorder;
    std::string m_cancelAt;
};

TEST_F(FilterEngineTest, CancelStopsThePassAndKeepsWhatWasFiltered)
{
    CCancelAtStatus prompter(environment.prompter, "Processing Filters (50%)");
    // The logfile is built on an environment whose prompter cancels, while still recording into
    // the fixture's prompter.
    CLgvEnvironment cancellingEnv{prompter, environment.settings, environment.switches};
    test::CScriptedLogfile opening(nullptr, cancellingEnv);
    opening.SetRunLength(99);
    opening.sessionsInFile = 1;
    CFile file;
    opening.CountSessions(file);
    CLgvChannelInt channel(CID_PRESSURE_1, SAMP_INT, "Channel", "runlogix", opening, true, true, 0, "CID_TEST");
    Samples raw(100);
    for (std::size_t index = 0; index < raw.size(); ++index)
        raw[index] = static_cast<std::int32_t>(index) * 10;
    Store(channel, raw);
    // A trailing average of 3, and a zero pass that the cancel must prevent.
    channel.SetFilterCode(1);
    channel.SetFilterNumbers(0.3f, 0.0f, 1.0f, 1);
    // The filter runs while the session opens, so the "Open Run" window and its cancel button
    // exist during the pass.
    opening.onOpenSession = [&channel](test::CScriptedLogfile&) { channel.ApplyFilter(99, nullptr); };

    EXPECT_EQ(opening.GoToSession(file, 0, EStep::Forward, "Open Run"), 1);

    // 50% shows after index 50 (5000 / 99): 51 samples were filtered.
    Samples expected = {0, 5};
    for (std::int32_t index = 2; index <= 50; ++index)
        expected.push_back((index - 1) * 10);
    EXPECT_EQ(StoredFiltered(channel), expected);
    EXPECT_EQ(FilterStatusLines(), (std::vector<std::string>{"Processing Filters (10%)", "Processing Filters (20%)",
                                                             "Processing Filters (30%)", "Processing Filters (40%)",
                                                             "Processing Filters (50%)", "Processing Filters (100%)"}));
    EXPECT_EQ(channel.GetFilterCode(), 1);
}

struct SVariableRateCase {
    const char* name;
    SFilterSettings settings;
    SFilterWindow window;
};

class VariableRateWindowTest : public FilterEngineTest, public ::testing::WithParamInterface<SVariableRateCase> {};

// A sensor sampled every 4 ms: the window counts base indexes, and each reads the stored sample it
// falls on. Compared with the window read through the channel, base index by base index.
TEST_P(VariableRateWindowTest, MatchesTheWindowReadThroughTheChannel)
{
    const SVariableRateCase& testCase = GetParam();
    SetRate(kThousandPerSecond);
    auto channel = Make<CLgvChannelRunlogixIntVarRate>(CID_PRESSURE_1);
    channel->SetDivisor(4);
    constexpr int kLastIndex = 399;
    // A fixed seed makes the random samples the same on every run.
    std::mt19937 generator(7);
    std::uniform_int_distribution<std::int32_t> value(-1'000'000, 1'000'000);
    Samples raw(101);
    for (std::int32_t& sample : raw)
        sample = value(generator);
    Store(*channel, raw);
    RunFilter(*channel, kLastIndex, testCase.settings);

    ASSERT_EQ(channel->GetStoredCount(true), 101);
    bool valid = false;
    for (int index = 0; index <= kLastIndex; index = channel->NextIndex(index)) {
        double sum = 0.0;
        int count = 0;
        // Starting at the extremes, an empty window yields kSampIntMin for the maximum and
        // kSampIntMax for the minimum. This matches what OffsetBeyondAnyRun expects from the
        // engine.
        std::int32_t maximum = kSampIntMin;
        std::int32_t minimum = kSampIntMax;
        for (int j = index + testCase.window.offset - testCase.window.width + 1; j <= index + testCase.window.offset;
             ++j) {
            const std::int32_t sample = channel->GetSample(j, valid, false);
            if (!valid)
                continue;
            sum += sample;
            ++count;
            maximum = std::max(maximum, sample);
            minimum = std::min(minimum, sample);
        }
        // static_cast<int> truncates toward zero, so a negative average such as -2.5 becomes -2.
        const std::int32_t expected = testCase.settings.code == 1   ? (count == 0 ? 0 : static_cast<int>(sum / count))
                                      : testCase.settings.code == 2 ? maximum
                                                                    : minimum;
        ASSERT_EQ(channel->GetSample(index, valid, true), expected) << "base index " << index;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, VariableRateWindowTest,
                         ::testing::Values(SVariableRateCase{"TrailingAverage", {1, 0.01f}, {10, 0}},
                                           SVariableRateCase{"LeadingMaximum", {2, 0.013f, 0.005f}, {13, 5}},
                                           SVariableRateCase{"LaggingMinimum", {3, 0.05f, -0.02f}, {50, -19}},
                                           SVariableRateCase{"CentredAverage", {1, 0.1f, 0.05f}, {101, 50}},
                                           SVariableRateCase{"MaximumWiderThanTheRun", {2, 0.5f, 0.3f}, {500, 300}},
                                           SVariableRateCase{"MinimumBeyondTheRun", {3, 0.001f, 0.6f}, {1, 600}}),
                         [](const ::testing::TestParamInfo<SVariableRateCase>& testCase) {
                             return std::string(testCase.param.name);
                         });

TEST_F(FilterEngineTest, HalfLifeCountsTheChannelsOwnSamples)
{
    SetRate(kThousandPerSecond);
    auto channel = Make<CLgvChannelRunlogixIntVarRate>(CID_PRESSURE_1);
    channel->SetDivisor(10);
    Samples raw(11, 0);
    raw[0] = 10000;
    Store(*channel, raw);
    // Half life 0.1 s is 10 samples at 100 per second, not 100 base indexes.
    RunFilter(*channel, 100, {4, 1.0f, 0.0f, 0.1f});

    Samples filtered;
    bool valid = false;
    for (int index = 0; index <= 100; index = channel->NextIndex(index))
        filtered.push_back(channel->GetSample(index, valid, true));
    // 0.1 s is 10 of the channel's samples, so each step multiplies by 0.5^(1/10) = 0.933: 10000,
    // 9330, 8705 and so on.
    EXPECT_EQ(filtered, (Samples{10000, 9330, 8705, 8122, 7578, 7070, 6596, 6154, 5741, 5356, 4997}));
}

struct SBadInputCase {
    const char* name;
    SFilterSettings settings;
    std::optional<EAnswer> answer;
    Samples expected;
};

class BadInputTest : public FilterEngineTest, public ::testing::WithParamInterface<SBadInputCase> {};

TEST_P(BadInputTest, GivesADefinedResult)
{
    const SBadInputCase& testCase = GetParam();
    if (testCase.answer)
        environment.prompter.ScriptAnswer(*testCase.answer);
    auto channel = Make<CLgvChannelInt>(CID_PRESSURE_1);
    Filter(*channel, {5, 1, 9, 2}, testCase.settings);
    EXPECT_EQ(StoredFiltered(*channel), testCase.expected);
}

const Samples kUnchanged = {5, 1, 9, 2};

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputTest,
    ::testing::Values(SBadInputCase{"ZeroWidthAndOffset", {1, 0.0f, 0.0f}, std::nullopt, kUnchanged},
                      SBadInputCase{"NegativeWidth", {3, -1.0f}, std::nullopt, kUnchanged},
                      SBadInputCase{"WidthNotANumber", {1, kNotANumber}, std::nullopt, kUnchanged},
                      SBadInputCase{"OffsetBeyondAnyRun",
                                    {2, 0.1f, 1e9f},
                                    std::nullopt,
                                    {kSampIntMin, kSampIntMin, kSampIntMin, kSampIntMin}},
                      SBadInputCase{"WidthBeyondAnyRun", {2, 1e30f}, EAnswer::Yes, {5, 5, 9, 9}},
                      SBadInputCase{"HalfLifeZero", {4, 1.0f, 0.0f, 0.0f}, std::nullopt, kUnchanged},
                      SBadInputCase{"HalfLifeNegative", {5, 1.0f, 0.0f, -1.0f}, std::nullopt, kUnchanged},
                      SBadInputCase{"HalfLifeNotANumber", {6, 1.0f, 0.0f, kNotANumber}, std::nullopt, kUnchanged}),
    [](const ::testing::TestParamInfo<SBadInputCase>& testCase) { return std::string(testCase.param.name); });

TEST_F(FilterEngineTest, AChannelWithoutSamplesFiltersTheZerosItReads)
{
    auto channel = Make<CLgvChannelInt>(CID_PRESSURE_1);
    RunFilter(*channel, 3, {1, 0.3f});
    // With nothing stored, each of indexes 0 to 3 reads as 0, and the average of zeros is stored.
    EXPECT_EQ(StoredFiltered(*channel), (Samples{0, 0, 0, 0}));
}

TEST_F(FilterEngineTest, ANegativeLastIndexFiltersNothingWhateverTheCode)
{
    SetRate(kThousandPerSecond);
    auto driveshaft = Make<CLgvChannelInt>(CID_PRESSURE_1);
    // A last index of -1 leaves the filtered array empty for every code from 0 to 10. This holds
    // even on a frequency channel with a driveshaft and the zero flag set.
    for (int code = 0; code <= 10; ++code) {
        CFixedPulseChannel channel(logfile, 100, 1000);
        Store(channel, {5, 6, 7});
        RunFilter(channel, -1, {code, 0.1f, 0.0f, 0.1f, 1}, driveshaft.get());
        EXPECT_EQ(channel.GetStoredCount(true), 0) << "code " << code;
    }
}

TEST_F(FilterEngineTest, ASingleValueChannelIsLeftAlone)
{
    auto channel = Make<CLgvChannelIntSingle>(CID_PRESSURE_1);
    Store(*channel, {7});
    // A single-value channel gets no filtered array from code 8, and no message is shown.
    RunFilter(*channel, 5, {8});
    EXPECT_EQ(channel->GetStoredCount(true), 0);
    EXPECT_TRUE(environment.prompter.Messages().empty());
}

} // namespace
} // namespace rlx
