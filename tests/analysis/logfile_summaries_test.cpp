// Summing up the runs of an event's logfiles: what is missing stays empty, a logfile that does not open
// gets its reason, nothing is written, and the work reports and stops as asked.
#include "analysis/summary_fixture.h"

#include "formats/runlogix/can_messages.h"
#include "formats/runlogix/can_record_writer.h"
#include "synth/runlogix_synth.h"
#include "synth/veltrix_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace rlx::test {
namespace {

std::vector<std::uint8_t> Pass(std::uint32_t seed, double seconds = 12.0)
{
    SSynthOptions options;
    options.seed = seed;
    options.seconds = seconds;
    return SynthesizeRunlogix(options).bytes;
}

// The pass without the run notes the racer types in after it.
std::vector<std::uint8_t> PassWithoutNotes(std::uint32_t seed)
{
    SSynthOptions options;
    options.seed = seed;
    std::vector<SCanRecord> records = SynthesizeRunlogix(options).records;
    std::erase_if(records, [](const SCanRecord& record) { return record.identifier == kIdRunNotes; });
    return EncodeCanRecords(records);
}

using LogfileSummariesTest = SummaryFixture;

TEST_F(LogfileSummariesTest, ARunWithoutNotesHasNoSlipButItsPeaksAndShifts)
{
    const SRunSummary summary = SummaryOf(Write("Run 1 - x.log", PassWithoutNotes(2)));
    for (const char* label : {"E.T. 60 ft (s)", "E.T. 1320 ft (s)", "MPH at 660 ft", "MPH at 1320 ft"})
        EXPECT_TRUE(IsEmpty(summary, label)) << label;
    // The peaks run to the driveshaft's peak, which is where the finish line would have been.
    const SRunSummary withNotes = SummaryOf(Write("Run 2 - x.log", Pass(2)));
    for (const char* label : {"Peak engine RPM", "Peak driveshaft RPM", "Shift 2 time (s)", "Lowest battery voltage"})
        EXPECT_NEAR(ValueOf(summary, label), ValueOf(withNotes, label), 0.05 * ValueOf(withNotes, label)) << label;
}

TEST_F(LogfileSummariesTest, ARunThatNeverLeftTheLanesHasNoShiftsAndLeavesTheRestEmptyOrAsRecorded)
{
    // Half a second of idling: no launch, no notes yet, no gear change.
    const SRunSummary summary = SummaryOf(Write("Run 1 - x.log", Pass(1, 0.5)));
    EXPECT_EQ(summary.Find("Shift 1 time (s)"), nullptr);
    EXPECT_TRUE(IsEmpty(summary, "Peak driveshaft RPM"));
    EXPECT_TRUE(IsEmpty(summary, "Launch converter slip (%)"));
    EXPECT_NEAR(ValueOf(summary, "Peak engine RPM"), 1100.0, 40.0);
}

TEST_F(LogfileSummariesTest, ALogfileThatDoesNotOpenGetsItsReasonAndTheOthersAreSummedUp)
{
    const std::vector<std::uint8_t> pass = Pass(3);
    const std::string good = Write("Run 2 - x.log", pass);
    const std::string shortHeader = environment.folder.Write("Run 1 - x.log", std::string(100, '\0'));
    const std::string text = environment.folder.Write("notes.log", "Track was hot.\n");
    const std::string folder = environment.folder.File("Run 3 - folder.log");
    std::filesystem::create_directory(folder);

    const std::vector<SSummarizedRun> runs = Summarize({text, folder, good, shortHeader});
    ASSERT_EQ(runs.size(), 4u);
    // Run-number order, the logfile without a number last.
    EXPECT_EQ(runs[0].Title(), "Run 1");
    EXPECT_EQ(runs[0].problem, "Error reading header.");
    EXPECT_EQ(runs[1].Title(), "Run 2");
    EXPECT_TRUE(runs[1].summary);
    EXPECT_EQ(runs[1].problem, "");
    EXPECT_EQ(runs[2].Title(), "Run 3");
    EXPECT_TRUE(runs[2].problem.starts_with("Unable to open file, error 21")) << runs[2].problem;
    EXPECT_EQ(runs[3].Title(), "notes");
    EXPECT_EQ(runs[3].problem, "Error reading header.");
    for (const SSummarizedRun& run : {runs[0], runs[2], runs[3]})
        EXPECT_FALSE(run.summary);
    // Only reading: the logfile is as it was, and no trace file appeared beside it.
    EXPECT_EQ(environment.folder.Read("Run 2 - x.log"), std::string(pass.begin(), pass.end()));
    EXPECT_FALSE(std::filesystem::exists(good + " DUMP.TXT"));
}

TEST_F(LogfileSummariesTest, TheSettingsAskingForATraceFileDoNotMakeOne)
{
    environment.switches.autoDump = 1;
    const std::string path = Write("Run 1 - x.log", Pass(4, 3.0));
    ASSERT_TRUE(Summarize({path}).front().summary);
    EXPECT_FALSE(std::filesystem::exists(path + " DUMP.TXT"));
    EXPECT_EQ(environment.switches.autoDump, 1);
}

TEST_F(LogfileSummariesTest, RunsOfDifferentLoggersAndRatesAreSummedUpAlike)
{
    SVeltrixSynthOptions veltrix;
    veltrix.runs = 1;
    const std::vector<SSummarizedRun> runs = Summarize(
        {Write("Run 2 - veltrix.log", SynthesizeVeltrix(veltrix).bytes), Write("Run 1 - runlogix.log", Pass(1))});
    ASSERT_EQ(runs.size(), 2u);
    for (const SSummarizedRun& run : runs) {
        SCOPED_TRACE(run.Title());
        ASSERT_TRUE(run.summary);
        EXPECT_GT(ValueOf(*run.summary, "Shift 2 time (s)"), ValueOf(*run.summary, "Shift 1 time (s)"));
        EXPECT_GT(ValueOf(*run.summary, "Exhaust spread"), 0.0);
    }
    // Each logger names its exhausts its own way.
    EXPECT_NE(runs[0].summary->Find("Peak Exhaust 1"), nullptr);
    EXPECT_NE(runs[1].summary->Find("Peak EGT 1"), nullptr);
}

TEST_F(LogfileSummariesTest, NoLogfilesNoRuns)
{
    EXPECT_TRUE(Summarize({}).empty());
}

TEST_F(LogfileSummariesTest, ProgressCountsEveryLogfileOnce)
{
    std::vector<std::string> paths;
    for (int n = 1; n <= 5; ++n)
        paths.push_back(Write("Run " + std::to_string(n) + " - x.log", Pass(static_cast<std::uint32_t>(n), 3.0)));
    std::vector<int> done;
    SSummaryControl control;
    control.progress = [&done](int count, int total) {
        EXPECT_EQ(total, 5);
        done.push_back(count);
    };
    ASSERT_EQ(SummarizeLogfiles(paths, environment.env, control).size(), 5u);
    EXPECT_EQ(done, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(LogfileSummariesTest, AStopEndsTheWorkBeforeTheNextLogfile)
{
    std::vector<std::string> paths;
    for (int n = 1; n <= 6; ++n)
        paths.push_back(Write("Run " + std::to_string(n) + " - x.log", Pass(static_cast<std::uint32_t>(n), 3.0)));
    SSummaryControl control;
    control.stopRequested = [] { return true; };
    EXPECT_TRUE(SummarizeLogfiles(paths, environment.env, control).empty());
}

TEST_F(LogfileSummariesTest, ARunWhoseLoadingIsCancelledIsLeftOut)
{
    const std::string path = Write("Run 1 - x.log", Pass(1, 3.0));
    // Asked before the logfile and before its run; from then on the run is loading.
    int asked = 0;
    SSummaryControl control;
    control.stopRequested = [&asked] { return ++asked > 2; };
    EXPECT_TRUE(SummarizeLogfiles({path}, environment.env, control).empty());
    EXPECT_GT(asked, 3);
}

} // namespace
} // namespace rlx::test
