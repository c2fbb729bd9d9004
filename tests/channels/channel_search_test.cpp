/*
 * Searches a channel's samples and turns readings and base indexes into times and rates. It finds
 * the last base index at which a switch is on and where engine RPM dropped. It derives pulse
 * values and pulse steps of frequency channels from the logfile's time scale and the pulses per
 * revolution. For the time channel it picks the step and label pattern of an axis for a view, and
 * it converts base indexes into ticks counted from the logfile's zero offset.
 */
#include "channel_test_support.h"

#include "channels/channel_runlogix.h"
#include "channels/channel_var_rate.h"
#include "core/cid.h"

namespace rlx {
namespace {

class ChannelSearchTest : public test::ChannelTest {};

TEST_F(ChannelSearchTest, FindLastOnSearchesBackFromTheEndInStrides)
{
    const auto everyUnit = Make<CLgvChannelBool>(CID_S1);
    AddRaw(*everyUnit, {0, 1, 1, 0, 0});
    // Run length 4 covers base indexes 0 to 4; the last on sample is at index 2.
    logfile.SetRunLength(4);
    EXPECT_EQ(everyUnit->FindLastOn(), 2);

    const auto neverOn = Make<CLgvChannelBool>(CID_S2);
    AddRaw(*neverOn, {0, 0, 0, 0, 0});
    // A switch that is never on gives -1.
    EXPECT_EQ(neverOn->FindLastOn(), -1);

    // Every other unit: the search visits 5, 3 and 1, which read stored samples 3, 2 and 1.
    const auto everyOtherUnit = Make<CLgvChannelRunlogixBoolVarRate>(CID_SWITCH_1);
    everyOtherUnit->SetDivisor(2);
    AddRaw(*everyOtherUnit, {0, 1, 0, 0});
    logfile.SetRunLength(5);
    EXPECT_EQ(everyOtherUnit->FindLastOn(), 1);
}

struct SRpmDropCase {
    const char* name;
    std::vector<std::int32_t> samples;
    int drop;
};

class RpmDropTest : public test::ChannelTest, public ::testing::WithParamInterface<SRpmDropCase> {};

TEST_P(RpmDropTest, FindsWhereTheEngineLastStopped)
{
    const auto engine = Make<CLgvChannelInt>(CID_ENGINE);
    for (std::size_t index = 0; index < GetParam().samples.size(); ++index)
        engine->AddSample(GetParam().samples[index], false, static_cast<int>(index));
    // The run length is the sample count minus one, so the last sample sits at the run's last base
    // index.
    logfile.SetRunLength(static_cast<std::int32_t>(GetParam().samples.size()) - 1);

    EXPECT_EQ(engine->FindRpmDrop(), GetParam().drop);
}

// The cases set the levels: 30,009,999 never counts as running, 100,000 after a running reading is
// not a drop, and no samples give -1.
INSTANTIATE_TEST_SUITE_P(
    Runs, RpmDropTest,
    ::testing::Values(SRpmDropCase{"StopAfterRunning", {0, 50'000, 40'000'000, 30'010'000, 99'999, 0}, 1},
                      SRpmDropCase{"NeverAboveTheRunningLevel", {0, 30'009'999, 0}, -1},
                      SRpmDropCase{"TenIsNotBelowTen", {100'000, 30'010'000}, -1}, SRpmDropCase{"NoSamples", {}, -1}),
    [](const ::testing::TestParamInfo<SRpmDropCase>& testCase) { return std::string(testCase.param.name); });

class PulseTest : public test::ChannelTest {};

TEST_F(PulseTest, PulseValueIsOnePulsePerSamplePeriod)
{
    ASSERT_TRUE(logfile.SetTimeScale(12'000)); // 1000 samples per second
    // At 1000 samples per second and 4 pulses per revolution, one pulse per sample is 250
    // revolutions per second: 15,000 RPM, stored as 150,000,000.
    EXPECT_EQ(Make<CLgvChannelFreq>(CID_RPM, 4.0)->GetPulseValue(), 150'000'000);

    // Each Runlogix sample spans divisor units, so one pulse per sample is worth less.
    const auto runlogix = Make<CLgvChannelRunlogixFreqVarRate>(CID_ENGINE, 2.0);
    EXPECT_EQ(runlogix->GetPulseValue(), 300'000'000);
    runlogix->SetDivisor(10);
    // 2 pulses per revolution gives 30,000 RPM per pulse per unit, and a divisor of 10 cuts that
    // to 3,000.
    EXPECT_EQ(runlogix->GetPulseValue(), 30'000'000);
    EXPECT_TRUE(runlogix->IsFrequency());
    // GetFrequency returns this same object, seen through its CLgvChannelIsFrequency base.
    EXPECT_EQ(runlogix->GetFrequency(), static_cast<CLgvChannelIsFrequency*>(runlogix.get()));

    // Without pulses per revolution there is no pulse.
    EXPECT_EQ(Make<CLgvChannelFreq>(CID_DRV, 0.0)->GetPulseValue(), 0);
}

TEST_F(PulseTest, SuperSampledVeltrixRpmTakesASixthOfThePulseValue)
{
    // 10 base samples per second, a sample every sixth base position when super-sampled.
    EXPECT_EQ(Make<CLgvChannelFreqVarRate>(CID_RPM, false, 4.0)->GetPulseValue(), 1'500'000);
    // Without super-sampling, 10 base samples per second at 4 pulses per revolution gives 150 RPM,
    // stored as 1,500,000.
    EXPECT_EQ(Make<CLgvChannelFreqVarRate>(CID_RPM, true, 4.0)->GetPulseValue(), 41'666);
}

struct SPulseStepCase {
    const char* name;
    std::int64_t timeScale;
    double pulsesPerRev;
    int value;
    int step;
};

class PulseStepTest : public test::ChannelTest, public ::testing::WithParamInterface<SPulseStepCase> {};

TEST_P(PulseStepTest, IsTheValueOfOnePulseAtTheReading)
{
    ASSERT_TRUE(logfile.SetTimeScale(GetParam().timeScale));
    const auto channel = Make<CLgvChannelFreq>(CID_RPM, GetParam().pulsesPerRev);

    // The step is the reading divided by the pulses per sample, rounded up to whole pulses:
    // 600,000 over 2 gives 300,000 and over 3 gives 200,000. Below one pulse per sample the step
    // is the reading itself.
    EXPECT_EQ(channel->GetPulseStep(GetParam().value), GetParam().step);
}

INSTANTIATE_TEST_SUITE_P(Readings, PulseStepTest,
                         ::testing::Values(
                             // A pulse period of 1 s against 1 ms samples: at most one pulse per sample.
                             SPulseStepCase{"OnePulsePerSample", 12'000, 4.0, 150'000, 150'000},
                             // A pulse period of 0.25 s against 0.5 s samples: two pulses per sample.
                             SPulseStepCase{"TwoPulsesPerSample", 6'000'000, 4.0, 600'000, 300'000},
                             // Against 0.625 s samples: 2.5 pulses, counted as three.
                             SPulseStepCase{"PartialPulsesCountWhole", 7'500'000, 4.0, 600'000, 200'000},
                             SPulseStepCase{"ZeroHasNoStep", 12'000, 4.0, 0, 0},
                             SPulseStepCase{"NegativeHasNoStep", 12'000, 4.0, -5, 0},
                             SPulseStepCase{"NoPulsesPerRevolution", 12'000, 0.0, 150'000, 0}),
                         [](const ::testing::TestParamInfo<SPulseStepCase>& testCase) {
                             return std::string(testCase.param.name);
                         });

// span is in ticks; zoneWidth and zeroWidth are pixels (the zone and the font's "0"); step and
// labelPattern are what the time channel is expected to choose.
struct SAxisCase {
    const char* name;
    std::int64_t span;
    int zoneWidth;
    int zeroWidth;
    std::int64_t step;
    const char* labelPattern;
};

constexpr const char* kSubSecondLabels = "%.0d%.0d%1d.%01d%1d%1d%ld";
constexpr const char* kSecondLabels = "%.0d%.0d%02d%.0d%.0d%.0d%.0d";
constexpr const char* kMinuteLabels = "%.0d%02d:%02d%.0d%.0d%.0d%.0d";
constexpr const char* kHourLabels = "%02d:%02d:%02d%.0d%.0d%.0d%.0d";

class TimeAxisTest : public test::ChannelTest, public ::testing::WithParamInterface<SAxisCase> {};

TEST_P(TimeAxisTest, ChoosesTheFirstStepWiderThanALabel)
{
    const auto time = Make<CLgvChannelTime>(CID_TIME);

    // 5,000 is the view start, which comes back unchanged in viewStart.
    const STimeAxis& axis =
        time->ChooseTimeAxisStep(5'000, GetParam().span, GetParam().zoneWidth, GetParam().zeroWidth);

    // A span of 100,000 gives a step of 12,000, but a span of 120,000 gives 24,000, so a step that
    // only equals the limit is passed over.
    EXPECT_EQ(axis.step, GetParam().step);
    EXPECT_EQ(axis.labelPattern, GetParam().labelPattern);
    EXPECT_EQ(axis.viewStart, 5'000);
    EXPECT_EQ(axis.viewSpan, GetParam().span);
    // The axis uses one pixel fewer than the zone.
    EXPECT_EQ(axis.pixels, GetParam().zoneWidth - 1);
}

// A zone 601 pixels wide in a font whose "0" is 10 pixels wide holds 60 characters: a label per 10
// characters for sub-second and minute steps, per 20 for second steps, per 7 for hour steps.
INSTANTIATE_TEST_SUITE_P(
    Views, TimeAxisTest,
    ::testing::Values(SAxisCase{"Millisecond", 100'000, 601, 10, 12'000, kSubSecondLabels},
                      SAxisCase{"StrictlyWider", 120'000, 601, 10, 24'000, kSubSecondLabels},
                      SAxisCase{"Second", 60'000'000, 601, 10, 12'000'000, kSecondLabels},
                      SAxisCase{"TwoSeconds", 240'000'000, 601, 10, 24'000'000, kSecondLabels},
                      SAxisCase{"Minute", 1'200'000'000, 601, 10, 720'000'000, kMinuteLabels},
                      SAxisCase{"TwoHours", 600'000'000'000, 601, 10, 86'400'000'000, kHourLabels},
                      SAxisCase{"Day", 12'000'000'000'000, 601, 10, 1'036'800'000'000, kHourLabels},
                      SAxisCase{"SevenCharacters", 10'000, 80, 10, 1'036'800'000'000, kHourLabels},
                      SAxisCase{"EightCharacters", 10'000, 81, 10, 12'000, kSubSecondLabels},
                      SAxisCase{"NoFontWidth", 10'000, 601, 0, 1'036'800'000'000, kHourLabels},
                      SAxisCase{"NoZone", 10'000, 0, 10, 1'036'800'000'000, kHourLabels}),
    [](const ::testing::TestParamInfo<SAxisCase>& testCase) { return std::string(testCase.param.name); });

class TimeChannelTest : public test::ChannelTest {};

TEST_F(TimeChannelTest, TimesAreTheLogfilesTicksFromItsZero)
{
    ASSERT_TRUE(logfile.SetTimeScale(12'000));
    // With 12,000 ticks per sample and zero at index 3, index 5 is (5 - 3) x 12,000 = 24,000
    // ticks.
    logfile.SetZeroOffset(3);
    logfile.SetRunLength(10);
    const auto time = Make<CLgvChannelTime>(CID_TIME);
    bool valid = false;

    // A time channel with no stored samples still counts as having nonzero values.
    EXPECT_TRUE(time->HasNonZero());
    EXPECT_EQ(time->TimeAt(5, valid), 24'000);
    EXPECT_TRUE(valid);
    // NextTime continues from the last TimeAt index, here index 6.
    EXPECT_EQ(time->NextTime(valid), 36'000);
    EXPECT_TRUE(valid);
    EXPECT_EQ(time->TimeAt(0, valid), -36'000);
    EXPECT_TRUE(valid);

    static_cast<void>(time->TimeAt(10, valid));
    // Index 11 lies past run length 10: the ticks are still (11 - 3) x 12,000 = 96,000, but the
    // value is flagged invalid.
    EXPECT_EQ(time->NextTime(valid), 96'000);
    EXPECT_FALSE(valid);
    static_cast<void>(time->TimeAt(-1, valid));
    // A negative index is invalid too.
    EXPECT_FALSE(valid);
}

} // namespace
} // namespace rlx
