#include "export/csv_export.h"

#include "core/cid.h"
#include "formats/runlogix/runlogix_files.h"

#include <gtest/gtest.h>

#include <sstream>

namespace rlx {
namespace {

using test::Record;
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
    // 119 switch samples 1 ms apart (53, 53 and 13 in three bitmaps): rows 0 to 119.
    std::vector<SCanRecord> records{Record(0x0380, 1, {5})};
    test::Append(records, test::ConfigurationRecords(test::kSwitchModuleAddress, test::SwitchModuleImage()));
    records.push_back(SamplePacket(CID_SWITCH_1, {0x10, 0x20, 0, 0, 0, 0, 0, 0}));
    records.push_back(SamplePacket(CID_SWITCH_1, {0x60, 0x20, 0, 0, 0, 0, 0, 0}));
    records.push_back(SamplePacket(CID_SWITCH_1, {0xB0, 0x20, 0}));
    test::CRunlogixRun run;
    ASSERT_EQ(run.Open(records), 1);
    ASSERT_EQ(run.logfile->GetRunLength(), 119);

    std::ostringstream out;
    CCsvExport csv(*run.logfile, out);
    csv.WritePathLine("p");
    csv.WriteChannelNames();
    EXPECT_EQ(out.str(), "p;\r\nBrake,TIME,Convrtr Slip,Clutch Slip,Gear Ratio;\r\n");
    const auto rowsOf = [&out] {
        const std::string text = out.str();
        out.str("");
        return std::count(text.begin(), text.end(), '\n');
    };
    (void)rowsOf();
    EXPECT_TRUE(csv.WriteRows(CCsvExport::kRowsPerStep));
    EXPECT_EQ(rowsOf(), 50);
    EXPECT_TRUE(csv.WriteRows(CCsvExport::kRowsPerStep));
    EXPECT_EQ(rowsOf(), 50);
    EXPECT_FALSE(csv.WriteRows(CCsvExport::kRowsPerStep));
    const std::string last = out.str();
    EXPECT_EQ(rowsOf(), 21);
    EXPECT_TRUE(last.ends_with("0,0:00.119,0.00,0.00,0.00;\r\n0,0:00.000,0.00,0.00,0.00;\r\n"));

    // The names line starts every channel from row 0 again.
    csv.WriteChannelNames();
    (void)rowsOf();
    EXPECT_TRUE(csv.WriteRows(1));
    EXPECT_EQ(out.str(), "0,0:00.000,0.00,0.00,0.00;\r\n");
}

} // namespace
} // namespace rlx
