/*
 * Checks the CSV export of a Runlogix run, both written at once by ExportRun and written in
 * pieces. CCsvExport writes a path line, a channel-names line and then timed rows, each line ended
 * by ";\r\n", and closes with a row of zeros. CCsvExportJob drives it from a file path: Start
 * opens the file, the first Step writes the names, later Steps write rows, and the prompter is
 * told of completion or failure. Each run comes from test::CRunlogixRun, opened from recorded
 * packets.
 */
#include "export/csv_export.h"
#include "export/csv_export_job.h"

#include "core/cid.h"
#include "formats/runlogix/runlogix_files.h"

#include <gtest/gtest.h>

#include <sstream>

namespace rlx {
namespace {

using test::Record;
using test::RunOf119;
using test::SamplePacket;

TEST(CsvExport, TinyRunlogixRunGivesEveryRowAndTheAllZeroRow)
{
    std::vector<SCanRecord> records{Record(0x0380, 1, {5})};
    test::Append(records, test::ConfigurationRecords(test::kMainModuleAddress, test::MainModuleImage(2)));
    test::Append(records, test::ConfigurationRecords(test::kSwitchModuleAddress, test::SwitchModuleImage()));
    records.push_back(test::SyncPacket(CID_BATTERY));
    records.push_back(test::TwoValuePacket(CID_BATTERY));
    records.push_back(SamplePacket(CID_SWITCH_1, {0x10, 0x2D})); // 0 1 1 0 1
    test::CRunlogixRun run;
    ASSERT_EQ(run.Open(records), 1);

    std::ostringstream out;
    // ExportRun returns true once every row, including the closing row of zeros, has reached the
    // stream.
    EXPECT_TRUE(ExportRun(*run.logfile, "/data/RUNLGX01.LOG", out));
    // Engine: configured, never sent. Battery: two samples 2 ms apart, shown with one decimal, read by
    // the sample at or after each millisecond. Run length 5, then the row where nothing is left. The
    // slips and the gear ratio follow the recorded channels; without shafts turning they stay 0.
    EXPECT_EQ(out.str(), "/data/RUNLGX01.LOG;\r\n"
                         "Engine,Brake,Battery,TIME,Convrtr Slip,Clutch Slip,Gear Ratio;\r\n"
                         "0,0,1.1,0:00.000,0.00,0.00,0.00;\r\n"
                         "0,1,1.1,0:00.001,0.00,0.00,0.00;\r\n"
                         "0,1,1.1,0:00.002,0.00,0.00,0.00;\r\n"
                         "0,0,0.0,0:00.003,0.00,0.00,0.00;\r\n"
                         "0,1,0.0,0:00.004,0.00,0.00,0.00;\r\n"
                         "0,0,0.0,0:00.005,0.00,0.00,0.00;\r\n"
                         "0,0,0.0,0:00.000,0.00,0.00,0.00;\r\n");
}

TEST(CsvExport, RowsComeInStepsUntilTheAllZeroRow)
{
    test::CRunlogixRun run;
    ASSERT_EQ(run.Open(RunOf119()), 1);
    ASSERT_EQ(run.logfile->GetRunLength(), 119);

    std::ostringstream out;
    CCsvExport csv(*run.logfile, out);
    csv.WritePathLine("p");
    csv.WriteChannelNames();
    EXPECT_EQ(out.str(), "p;\r\nBrake,TIME,Convrtr Slip,Clutch Slip,Gear Ratio;\r\n");
    // rowsOf counts the lines written since its last call and then empties the stream, so each
    // count covers only the calls made in between.
    const auto rowsOf = [&out] {
        const std::string text = out.str();
        out.str("");
        return std::count(text.begin(), text.end(), '\n');
    };
    (void)rowsOf();
    // A run length of 119 gives rows for 0 to 119 ms plus the zero row, 121 lines in all. That is
    // two full steps of 50 and a last step of 21, and the call that writes the zero row returns
    // false.
    EXPECT_TRUE(csv.WriteRows(CCsvExport::kRowsPerStep));
    EXPECT_EQ(rowsOf(), 50);
    EXPECT_TRUE(csv.WriteRows(CCsvExport::kRowsPerStep));
    EXPECT_EQ(rowsOf(), 50);
    EXPECT_FALSE(csv.WriteRows(CCsvExport::kRowsPerStep));
    // Taken before rowsOf empties the stream.
    const std::string last = out.str();
    EXPECT_EQ(rowsOf(), 21);
    // The last timed row is 0:00.119, and the zero row after it sets the time back to 0:00.000 as
    // well.
    EXPECT_TRUE(last.ends_with("0,0:00.119,0.00,0.00,0.00;\r\n0,0:00.000,0.00,0.00,0.00;\r\n"));

    // The names line starts every channel from row 0 again.
    csv.WriteChannelNames();
    (void)rowsOf();
    // A single row is enough to show that the export has restarted at 0:00.000.
    EXPECT_TRUE(csv.WriteRows(1));
    EXPECT_EQ(out.str(), "0,0:00.000,0.00,0.00,0.00;\r\n");
}

// ---- The export in steps ----------------------------------------------------------------------------

class CsvExportJobTest : public ::testing::Test {
protected:
    // Every job test starts from the run of 119 ms, and a failed Open ends the test before its
    // body runs.
    void SetUp() override { ASSERT_EQ(m_run.Open(RunOf119()), 1); }

    CRecordingPrompter& Prompter() { return m_run.environment.prompter; }
    std::vector<CRecordingPrompter::SMessage> Messages() const { return m_run.Messages(); }
    std::string ExportPath() const { return m_run.environment.folder.File("run.csv"); }

    test::CRunlogixRun m_run;
};

// Percent counts whole steps against run length 119 and truncates. 50 × 100 / 119 gives 42, 100
// rows give 84 and 150 give 126, even though the last step writes only 21 rows.
TEST_F(CsvExportJobTest, ARunOf119WritesThreeStepsShowing42_84And126Percent)
{
    CCsvExportJob job(*m_run.logfile, m_run.path, Prompter());
    ASSERT_TRUE(job.Start(ExportPath()));
    EXPECT_EQ(job.StatusText(), "Exporting to: " + ExportPath());
    // StatusText shows no percent until a row step has run.
    ASSERT_EQ(job.Step(), CCsvExportJob::EStep::More); // the channel names
    EXPECT_EQ(job.StatusText(), "Exporting to: " + ExportPath());
    std::vector<int> percents;
    CCsvExportJob::EStep step = CCsvExportJob::EStep::More;
    while (step == CCsvExportJob::EStep::More) {
        step = job.Step();
        percents.push_back(job.Percent());
    }
    EXPECT_EQ(step, CCsvExportJob::EStep::Complete);
    EXPECT_EQ(percents, (std::vector<int>{42, 84, 126}));
    EXPECT_EQ(job.StatusText(), "Exporting to: " + ExportPath() + " (126%)");

    // The file written step by step must equal ExportRun's single-pass text, path line included.
    std::ostringstream whole;
    ASSERT_TRUE(ExportRun(*m_run.logfile, m_run.path, whole));
    EXPECT_EQ(m_run.environment.folder.Read("run.csv"), whole.str());
    ASSERT_EQ(Messages().size(), 1U);
    EXPECT_EQ(Messages()[0].caption, "Export Complete");
    EXPECT_TRUE(Messages()[0].text.starts_with("Export Complete\n\nYour export file has been saved"));
}

TEST_F(CsvExportJobTest, FinishingEarlyKeepsTheRowsWrittenSoFar)
{
    CCsvExportJob job(*m_run.logfile, m_run.path, Prompter());
    ASSERT_TRUE(job.Start(ExportPath()));
    ASSERT_EQ(job.Step(), CCsvExportJob::EStep::More);
    ASSERT_EQ(job.Step(), CCsvExportJob::EStep::More);
    // Finish is called after the names and one row step. The two header lines and 50 rows stay in
    // the file, and no completion message is sent.
    EXPECT_TRUE(job.Finish());
    const std::string written = m_run.environment.folder.Read("run.csv");
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 2 + 50);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CsvExportJobTest, TheLogfileItselfIsNeverTheExportFile)
{
    const std::string before = m_run.environment.folder.Read("RUNLGX01.LOG");
    CCsvExportJob job(*m_run.logfile, m_run.path, Prompter());
    // The "/./" spelling names the logfile itself, and Start refuses it without changing the
    // logfile's contents.
    EXPECT_FALSE(job.Start(m_run.environment.folder.Path() + "/./RUNLGX01.LOG"));
    EXPECT_EQ(m_run.environment.folder.Read("RUNLGX01.LOG"), before);
    ASSERT_EQ(Messages().size(), 1U);
    EXPECT_EQ(Messages()[0].caption, "Export Error");
}

TEST_F(CsvExportJobTest, AFolderThatCanNotBeWrittenIsTold)
{
    CCsvExportJob job(*m_run.logfile, m_run.path, Prompter());
    const std::string path = m_run.environment.folder.File("missing folder/run.csv");
    EXPECT_FALSE(job.Start(path));
    ASSERT_EQ(Messages().size(), 1U);
    // 2 is the errno for a path that does not exist; the message places it before the path.
    EXPECT_EQ(Messages()[0].text, "Error 2 creating export file\n" + path);
    EXPECT_EQ(Messages()[0].caption, "Export Error");
}

TEST_F(CsvExportJobTest, AFullDiskFailsTheExportInsteadOfCompletingIt)
{
    // Start already writes to the file, so the failed write shows up before any Step runs, with
    // errno 28 and its system text.
    CCsvExportJob job(*m_run.logfile, m_run.path, Prompter());
    // Every write to this device finds no space left.
    EXPECT_FALSE(job.Start("/dev/full"));
    ASSERT_EQ(Messages().size(), 1U);
    EXPECT_EQ(Messages()[0].text, "Error 28 writing export file\nNo space left on device\n/dev/full");
    EXPECT_EQ(Messages()[0].caption, "Export Error");
}

TEST(CsvExportJob, ARunOfLength0Shows100Percent)
{
    std::vector<SCanRecord> records{Record(0x0380, 1, {5})};
    test::Append(records, test::ConfigurationRecords(test::kSwitchModuleAddress, test::SwitchModuleImage()));
    records.push_back(SamplePacket(CID_SWITCH_1, {0x10, 0x01, 0x00}));
    test::CRunlogixRun run;
    ASSERT_EQ(run.Open(records), 1);
    // The switch sample alone leaves the run with no length.
    ASSERT_EQ(run.logfile->GetRunLength(), 0);
    CCsvExportJob job(*run.logfile, run.path, run.environment.prompter);
    ASSERT_TRUE(job.Start(run.environment.folder.File("run.csv")));
    ASSERT_EQ(job.Step(), CCsvExportJob::EStep::More);
    // For a zero-length run, one row step writes everything that is left, including the zero row.
    EXPECT_EQ(job.Step(), CCsvExportJob::EStep::Complete);
    // A run of length 0 reports 100% once it is complete.
    EXPECT_EQ(job.Percent(), 100);
}

} // namespace
} // namespace rlx
