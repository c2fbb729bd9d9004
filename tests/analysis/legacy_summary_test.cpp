// The summaries of the older loggers' runs: slower sample rates, zero times kept in the file, runs that
// record some inputs and not others, and pressures the racer named.
#include "analysis/summary_fixture.h"

#include "synth/chronova_synth.h"
#include "synth/pass_model.h"
#include "synth/veltrix_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace rlx::test {
namespace {

// The lowest value of a model quantity from one time to another, in steps of a millisecond.
double Lowest(const std::function<double(double)>& quantity, double from, double to)
{
    // Starting from the value at from keeps a result even when to is before from and the loop
    // never runs. The minimum is only as fine as the one-millisecond steps.
    double lowest = quantity(from);
    for (double t = from; t <= to; t += 0.001)
        lowest = std::min(lowest, quantity(t));
    return lowest;
}

// What a run recorded and what its pass model was, whatever the logger.
struct SLegacyRun {
    // The truth about one run. session must match the summarised run's session. model is rebuilt
    // from the synthesiser's seed to give the event times. The records flags say which figures may
    // be filled in. lastSecond is the run's length, which ends the oil window when neither notes
    // nor a driveshaft give an end.
    int session = 0;
    CPassModel model;
    bool hasNotes = false;
    SRunTimes runTimes;
    bool recordsEngine = false;
    bool recordsDriveshaft = false;
    bool recordsOil = false;
    double lastSecond = 0.0;
};

// synthesize fills the vector with one SLegacyRun per run and returns the bytes of the single
// logfile that holds all of them.
struct SLegacyCase {
    const char* name;
    // The engine is read this many times a second; times are found within two readings.
    double engineRate;
    std::function<std::vector<std::uint8_t>(std::vector<SLegacyRun>& runs)> synthesize;
};

// A linear search of the run's recorded CIDs.
bool Records(const std::vector<std::int32_t>& cids, std::int32_t cid)
{
    return std::find(cids.begin(), cids.end(), cid) != cids.end();
}

// Two twelve-second runs from seed 5. Each run's model uses the seed plus its session number
// (session 1 gives 6), and every Veltrix run is taken to have notes.
std::vector<std::uint8_t> Veltrix(std::vector<SLegacyRun>& runs)
{
    SVeltrixSynthOptions options;
    options.runs = 2;
    options.seconds = 12.0;
    options.seed = 5;
    const SVeltrixSynthResult synth = SynthesizeVeltrix(options);
    // Every channel the synthesiser lists for the run counts as recorded.
    for (const SVeltrixRunTruth& truth : synth.runs) {
        std::vector<std::int32_t> cids;
        for (const SVeltrixChannelTruth& channel : truth.channels)
            cids.push_back(channel.cid);
        runs.push_back({truth.session, CPassModel(options.seed + static_cast<std::uint32_t>(truth.session)), true,
                        truth.runTimes, Records(cids, CID_RPM), Records(cids, CID_DRV), Records(cids, CID_A1),
                        options.seconds});
    }
    return synth.bytes;
}

// Four twelve-second runs from seed 3. Each model's seed is 3 × 7919 plus the session less one, so
// session 1 gives 23757. Whether a run has notes comes from the synthesiser.
std::vector<std::uint8_t> DragPro(std::vector<SLegacyRun>& runs)
{
    SChronovaSynthOptions options;
    options.edition = EChronovaEdition::DragPro;
    options.runs = 4;
    options.seconds = 12.0;
    options.seed = 3;
    const SChronovaSynthResult synth = SynthesizeChronova(options);
    for (const SChronovaRunTruth& truth : synth.runs) {
        std::vector<std::int32_t> cids;
        // A channel listed without samples counts as not recorded, so its figures must stay empty.
        for (const SChronovaChannelTruth& channel : truth.channels) {
            if (!channel.samples.empty())
                cids.push_back(channel.cid);
        }
        runs.push_back({truth.session, CPassModel(options.seed * 7919u + static_cast<std::uint32_t>(truth.session - 1)),
                        truth.hasRunNotes, truth.runTimes, Records(cids, CID_RPM), Records(cids, CID_DRV),
                        Records(cids, CID_A1), options.seconds});
    }
    return synth.bytes;
}

// SummaryFixture supplies Write, Summarize, ValueOf and IsEmpty around a temporary folder and
// environment.
class LegacySummaryTest : public SummaryFixture, public ::testing::WithParamInterface<SLegacyCase> {};

TEST_P(LegacySummaryTest, EveryRunOfTheLogfileIsSummedUp)
{
    std::vector<SLegacyRun> truth;
    // The "Run 3" in the file name makes each title "Run 3:" followed by the session, as checked
    // below.
    const std::string path = Write("Run 3 - Sat 09.05AM Test.log", GetParam().synthesize(truth));
    const std::vector<SSummarizedRun> runs = Summarize({path});
    // Each run of the logfile must become one summarised run, in the order the synthesiser
    // reported them.
    ASSERT_EQ(runs.size(), truth.size());
    // The time between engine readings: 5 ms at 200 a second, 20 ms at 50, so shift times may be
    // off by 10 or 40 ms.
    const double reading = 1.0 / GetParam().engineRate;
    for (std::size_t n = 0; n < runs.size(); ++n) {
        const SLegacyRun& expected = truth[n];
        SCOPED_TRACE(expected.session);
        EXPECT_EQ(runs[n].session, expected.session);
        EXPECT_EQ(runs[n].Title(), "Run 3:" + std::to_string(expected.session));
        // On failure the summariser's problem text is printed with the assertion.
        ASSERT_TRUE(runs[n].summary) << runs[n].problem;
        const SRunSummary& summary = *runs[n].summary;
        const SPassEvents& events = expected.model.Events();

        // With notes, the E.T. is read straight from them, so it must match exactly.
        if (expected.hasNotes)
            EXPECT_DOUBLE_EQ(ValueOf(summary, "E.T. 1320 ft (s)"), expected.runTimes.et1320);
        else
            EXPECT_TRUE(IsEmpty(summary, "E.T. 1320 ft (s)"));

        // Both shift times are measured from the launch. These loggers' runs have exactly two
        // shifts, so no third row may exist.
        if (expected.recordsEngine) {
            EXPECT_NEAR(ValueOf(summary, "Shift 1 time (s)"), events.shift12 - events.launch, 2 * reading);
            EXPECT_NEAR(ValueOf(summary, "Shift 2 time (s)"), events.shift23 - events.launch, 2 * reading);
            EXPECT_EQ(summary.Find("Shift 3 time (s)"), nullptr);
        } else {
            EXPECT_TRUE(IsEmpty(summary, "Launch engine RPM"));
            EXPECT_TRUE(IsEmpty(summary, "Peak engine RPM"));
            EXPECT_EQ(summary.Find("Shift 1 time (s)"), nullptr);
        }

        // Without notes the peaks run to the driveshaft's peak, and without a driveshaft to the end.
        const double end = expected.hasNotes            ? events.launch + expected.runTimes.et1320
                           : expected.recordsDriveshaft ? events.finish
                                                        : expected.lastSecond;
        // The oil minimum runs from the launch to the end chosen above, within 2 psi of the model.
        if (expected.recordsOil) {
            const double oil = Lowest([&](double t) { return expected.model.OilPsi(t); }, events.launch, end);
            EXPECT_NEAR(ValueOf(summary, "Lowest oil pressure"), oil, 2.0);
        } else {
            EXPECT_TRUE(IsEmpty(summary, "Lowest oil pressure"));
        }
    }
}

// The generator makes the case names part of each test's name, for example
// Loggers/LegacySummaryTest.EveryRunOfTheLogfileIsSummedUp/Veltrix.
INSTANTIATE_TEST_SUITE_P(Loggers, LegacySummaryTest,
                         ::testing::Values(SLegacyCase{"Veltrix", 200.0, Veltrix},
                                           SLegacyCase{"ZavIror", 50.0, DragPro}),
                         [](const ::testing::TestParamInfo<SLegacyCase>& testCase) {
                             return std::string(testCase.param.name);
                         });

} // namespace
} // namespace rlx::test
