/*
 * Checks, for each logger edition, that a synthesised Chronova logfile decodes back to the values
 * the synthesiser recorded as its truth. SynthesizeChronova builds the bytes and the expected
 * values from one set of options. test::CChronovaRun loads those bytes, and each session is then
 * opened in turn before its run length, zero offset, channel samples and run times are compared.
 * The run's messages must stay empty across all sessions.
 */
#include "chronova_files.h"

#include "core/cid.h"

#include <gtest/gtest.h>

namespace rlx {
namespace {

// One instantiation: name becomes the test's suffix, and edition, seed, runs and seconds go
// unchanged into the synthesiser's options.
struct SRoundTripCase {
    const char* name;
    EChronovaEdition edition;
    std::uint32_t seed;
    int runs;
    double seconds;
};

class ChronovaRoundTripTest : public ::testing::TestWithParam<SRoundTripCase> {};

TEST_P(ChronovaRoundTripTest, DecodingGivesTheSynthesisedSamples)
{
    const SRoundTripCase& test = GetParam();
    SChronovaSynthOptions options;
    options.edition = test.edition;
    options.seed = test.seed;
    options.runs = test.runs;
    options.seconds = test.seconds;
    const SChronovaSynthResult synth = SynthesizeChronova(options);

    test::CChronovaRun run;
    // Loading must succeed before anything else is checked; ASSERT ends the test otherwise.
    ASSERT_TRUE(run.Load(test.edition, synth.bytes));
    EXPECT_EQ(run.logfile->GetSessionCount(), test.runs);
    for (const SChronovaRunTruth& truth : synth.runs) {
        SCOPED_TRACE(testing::Message() << "session " << truth.session);
        // Open returns the session it opened; a mismatch ends the test, since the later checks
        // would read another session.
        ASSERT_EQ(run.Open(truth.session), truth.session);
        EXPECT_EQ(run.logfile->GetRunLength(), truth.runLength);
        EXPECT_EQ(run.logfile->GetZeroOffset(), truth.zeroOffset);
        for (const SChronovaChannelTruth& channel : truth.channels) {
            SCOPED_TRACE(channel.name);
            // ASSERT_NE ends the test before Samples is asked about a channel that does not exist.
            ASSERT_NE(run.Channel(channel.cid), nullptr);
            EXPECT_EQ(run.Samples(channel.cid), channel.samples);
        }
        // Every field is set to -1 before the call, so the comparisons below see -1 in any field
        // GetRunTimes leaves unset.
        SRunTimes times{-1, -1, -1, -1, -1, -1, -1};
        run.logfile->GetRunTimes(run.file, times);
        // Run times are compared for every edition but Standard; Standard cases check sessions and
        // channels alone.
        if (test.edition != EChronovaEdition::Standard) {
            EXPECT_EQ(times.et1320, truth.runTimes.et1320);
            EXPECT_EQ(times.mph1320, truth.runTimes.mph1320);
            EXPECT_EQ(times.et60, truth.runTimes.et60);
        }
    }
    // Checked once after all sessions, so a message raised by any Open or Samples call fails the
    // test.
    EXPECT_EQ(run.MessageTexts(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Editions, ChronovaRoundTripTest,
                         ::testing::Values(SRoundTripCase{"ZavIror", EChronovaEdition::DragPro, 1, 4, 12.0},
                                           SRoundTripCase{"ZavIrorLong", EChronovaEdition::DragPro, 9, 2, 30.0},
                                           SRoundTripCase{"Drag", EChronovaEdition::Drag, 2, 4, 12.0},
                                           SRoundTripCase{"DragLong", EChronovaEdition::Drag, 5, 1, 30.0},
                                           SRoundTripCase{"Standard", EChronovaEdition::Standard, 3, 4, 12.0}),
                         [](const ::testing::TestParamInfo<SRoundTripCase>& testCase) {
                             // The case's name becomes the parameter suffix, so each name must be
                             // unique and made of letters, digits or underscores.
                             return std::string(testCase.param.name);
                         });

} // namespace
} // namespace rlx
