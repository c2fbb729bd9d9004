// Synthesised logfiles decoded by the Runlogix logfile class give back exactly what was synthesised.
#include "formats/runlogix/runlogix_files.h"
#include "synth/runlogix_synth.h"

#include "channels/channel_int.h"
#include "core/cid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace rlx::test {
namespace {

// One synthesis setup; gaps and repeats ask the synthesiser to drop and to repeat packets.
struct SRoundTripCase {
    const char* name;
    ESynthPreset preset;
    double seconds;
    bool gaps;
    bool repeats;
};

class RoundTripTest : public ::testing::TestWithParam<SRoundTripCase> {};

TEST_P(RoundTripTest, DecodingReproducesEverySensorsSamples)
{
    SSynthOptions options;
    options.preset = GetParam().preset;
    options.seconds = GetParam().seconds;
    options.gaps = GetParam().gaps;
    options.repeats = GetParam().repeats;
    // A fixed seed gives each case the same bytes on every run.
    options.seed = 7;
    const SSynthResult synth = SynthesizeRunlogix(options);
    // These checks make sure a case that asks for gaps or repeats got some, so the round trip
    // below really meets lost and repeated packets.
    if (options.gaps) {
        ASSERT_GT(synth.lostPackets, 0);
    }
    if (options.repeats) {
        ASSERT_GT(synth.repeatedPackets, 0);
    }

    CRunlogixRun run;
    // A successful open of the bytes returns 1.
    ASSERT_EQ(run.OpenBytes(std::string(synth.bytes.begin(), synth.bytes.end())), 1);
    // The only message a good recording may bring is none at all.
    EXPECT_TRUE(run.MessageTexts().empty()) << run.MessageTexts().front();
    // The decoder must report missing packets exactly when the synthesiser dropped any.
    EXPECT_EQ(run.logfile->HasMissingPackets(), synth.lostPackets > 0);

    for (const SSensorTruth& sensor : synth.sensors) {
        SCOPED_TRACE(sensor.name);
        const CLgvChannel* channel = run.logfile->FindChannel(sensor.sensorId);
        ASSERT_NE(channel, nullptr);
        EXPECT_EQ(channel->GetName(), sensor.name);
        EXPECT_EQ(channel->GetSampleType(), sensor.isSwitch ? SAMP_BOOL : SAMP_INT);
        // Decimals are checked only on integer channels; switch channels need not be of that
        // class.
        if (const auto* numeric = dynamic_cast<const CLgvChannelInt*>(channel)) {
            EXPECT_EQ(numeric->GetDecimals(), sensor.decimals);
        }
        // Samples must match exactly, repeated packets not doubled and lost ones not filled.
        EXPECT_EQ(run.Samples(sensor.sensorId), sensor.samples);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Synth, RoundTripTest,
    ::testing::Values(SRoundTripCase{"Pass", ESynthPreset::Pass, 12.0, false, false},
                      SRoundTripCase{"PassWithGapsAndRepeats", ESynthPreset::Pass, 12.0, true, true},
                      SRoundTripCase{"FortyChannels", ESynthPreset::Channels40, 4.0, false, false},
                      SRoundTripCase{"FortyChannelsWithGapsAndRepeats", ESynthPreset::Channels40, 4.0, true, true}),
    [](const ::testing::TestParamInfo<SRoundTripCase>& testCase) { return std::string(testCase.param.name); });

TEST(RoundTrip, RunNotesCarryTheTimingSlip)
{
    // Default options give the pass whose run notes hold the timing slip.
    const SSynthResult synth = SynthesizeRunlogix(SSynthOptions{});
    CRunlogixRun run;
    ASSERT_EQ(run.OpenBytes(std::string(synth.bytes.begin(), synth.bytes.end())), 1);
    ASSERT_TRUE(run.logfile->IsRunNotesComplete());
    const auto& notes = run.logfile->GetRunNotes();
    // The notes open with the bytes 0x02 and 0xA5.
    EXPECT_EQ(notes[0], 0x02);
    EXPECT_EQ(notes[1], 0xA5);
    // Each number is a 16-character text field at a fixed offset; strtod stops at the first
    // character that is no part of a number, and the exact comparison needs the text to give back
    // the synthesised double.
    const auto numberAt = [&notes](std::size_t offset) {
        return std::strtod(std::string(notes.begin() + offset, notes.begin() + offset + 16).c_str(), nullptr);
    };
    EXPECT_EQ(numberAt(2551), synth.runTimes.et1320);
    EXPECT_EQ(numberAt(2583), synth.runTimes.mph1320);
    EXPECT_EQ(numberAt(2519), synth.runTimes.et660);
    EXPECT_EQ(numberAt(2567), synth.runTimes.mph660);
}

// With the extended calculations the speed and distance channels of a synthesised pass meet its timing
// slip: the driveshaft distance passes each mark at the slip's E.T. from the zero point at the launch, and
// the driveshaft speed there is the slip's MPH.
TEST(RoundTrip, SpeedAndDistanceMeetTheTimingSlip)
{
    const SSynthResult synth = SynthesizeRunlogix(SSynthOptions{});
    CRunlogixRun run;
    // Turns on the extended calculations that produce the driveshaft speed and distance channels.
    run.environment.switches.enableBeta = 1;
    ASSERT_EQ(run.OpenBytes(std::string(synth.bytes.begin(), synth.bytes.end())), 1);
    ASSERT_GT(synth.zeroMs, 0);
    // The decoder finds the launch at the same millisecond index the synthesiser put it.
    EXPECT_EQ(run.logfile->GetZeroOffset(), synth.zeroMs);

    const auto at = [&](std::int32_t cid, double elapsed) {
        bool valid = false;
        // Indexes are milliseconds: the zero point plus the elapsed seconds times 1000, rounded,
        // so an E.T. of 1.234 s reads index zeroMs + 1234.
        const int index = synth.zeroMs + static_cast<int>(std::lround(elapsed * 1000.0));
        const std::int32_t sample = run.Channel(cid).GetSample(index, valid);
        EXPECT_TRUE(valid);
        // Channel samples are scaled by 10000, so dividing gives feet for distance and MPH for
        // speed.
        return sample / 10000.0;
    };
    const SRunTimes& slip = synth.runTimes;
    // The marks are 60, 330, 660, 1000 and 1320 feet, each met within half a foot.
    EXPECT_NEAR(at(CID_X_DRVSHF, slip.et60), 60.0, 0.5);
    EXPECT_NEAR(at(CID_X_DRVSHF, slip.et330), 330.0, 0.5);
    EXPECT_NEAR(at(CID_X_DRVSHF, slip.et660), 660.0, 0.5);
    EXPECT_NEAR(at(CID_X_DRVSHF, slip.et1000), 1000.0, 0.5);
    EXPECT_NEAR(at(CID_X_DRVSHF, slip.et1320), 1320.0, 0.5);
    EXPECT_NEAR(at(CID_V_DRVSHF, slip.et660), slip.mph660, 0.5);
    EXPECT_NEAR(at(CID_V_DRVSHF, slip.et1320), slip.mph1320, 0.5);
    // The default pass carries no vehicle weight, so exactly one message is expected, with that
    // caption.
    EXPECT_TRUE(run.MessageTexts().size() == 1 && run.Messages().front().caption == "GetVehicleWeight")
        << "only the missing vehicle weight is mentioned";
}

} // namespace
} // namespace rlx::test
