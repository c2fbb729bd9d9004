/*
 * Synthesises a three-run Veltrix image, opens it through the fixture and checks that each run's
 * session, timing, run times and every channel's stored samples, name and decimals match what the
 * synthesiser reports as its truth. The boolean parameter switches the synthesiser's suspension
 * inputs on or off, which also decides whether the one suspension notice is expected. A second
 * test checks that the synthesiser's output depends only on its options: the same seed repeats the
 * bytes and another seed changes them.
 */
#include "channels/channel_int.h"
#include "synth/veltrix_synth.h"
#include "veltrix_fixture.h"

#include <gtest/gtest.h>

namespace rlx {
namespace {

using test::VeltrixFixture;

// The parameter is passed as options.suspension, so each test runs once with super-sampled
// suspension inputs and once without.
class VeltrixRoundTrip : public VeltrixFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(VeltrixRoundTrip, EveryRunDecodesToTheSynthesisedSamples)
{
    SVeltrixSynthOptions options;
    options.runs = 3;
    options.seconds = 9.0;
    options.seed = 42;
    options.suspension = GetParam();
    const SVeltrixSynthResult synth = SynthesizeVeltrix(options);
    ASSERT_TRUE(Open(synth.bytes));
    // The session count comes from the fixture's CountSessions call during Open, so it must match
    // options.runs.
    ASSERT_EQ(logfile->GetSessionCount(), 3);

    for (const SVeltrixRunTruth& run : synth.runs) {
        SCOPED_TRACE(run.session);
        // GoToSession returns the session it reached, so a mismatch means the run could not be
        // opened and the checks below would read the wrong run.
        ASSERT_EQ(OpenSession(run.session), run.session);
        EXPECT_EQ(logfile->SessionSector().location, run.sessionLocation);
        EXPECT_EQ(logfile->GetTimeScale(), run.timeScale);
        EXPECT_EQ(logfile->GetRunLength(), run.runLength);
        EXPECT_EQ(logfile->GetZeroOffset(), run.zeroOffset);
        EXPECT_EQ(Samples(CID_VRT).front(), run.vrt);
        SRunTimes times;
        logfile->GetRunTimes(file, times);
        EXPECT_EQ(times.et1320, run.runTimes.et1320);
        EXPECT_EQ(times.mph1320, run.runTimes.mph1320);
        // Guards against both values being zero, where the equality above would pass without any
        // run time being measured.
        EXPECT_GT(times.et1320, 0.0);
        for (const SVeltrixChannelTruth& truth : run.channels) {
            SCOPED_TRACE(truth.cid);
            const CLgvChannelContinuous& channel = Channel(truth.cid);
            EXPECT_EQ(Stored(truth.cid), truth.samples);
            EXPECT_EQ(channel.GetName(), truth.name);
            if (!truth.isSwitch) {
                // Switch channels are skipped because the reference cast throws std::bad_cast if
                // the channel is not a CLgvChannelInt.
                EXPECT_EQ(dynamic_cast<const CLgvChannelInt&>(channel).GetDecimals(), truth.decimals);
            }
        }
    }
    // Nothing but the one notice about the suspension inputs.
    std::vector<std::string> captions;
    for (const auto& message : Messages())
        captions.push_back(message.caption);
    EXPECT_EQ(captions,
              GetParam() ? std::vector<std::string>{"Veltrix Suspension Channel Alert"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(SuperSampling, VeltrixRoundTrip, ::testing::Bool());

TEST(VeltrixSynth, TheSameOptionsGiveTheSameBytes)
{
    SVeltrixSynthOptions options;
    options.runs = 2;
    options.seconds = 2.0;
    options.seed = 7;

    const SVeltrixSynthResult first = SynthesizeVeltrix(options);
    EXPECT_EQ(SynthesizeVeltrix(options).bytes, first.bytes);
    // A different seed must change the bytes, otherwise the equality above would hold even if the
    // seed were ignored.
    options.seed = 8;
    EXPECT_NE(SynthesizeVeltrix(options).bytes, first.bytes);
}

} // namespace
} // namespace rlx
