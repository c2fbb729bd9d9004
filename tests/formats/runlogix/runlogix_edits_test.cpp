#include "core/cid.h"
#include "formats/runlogix/run_notes.h"
#include "runlogix_files.h"
#include "support/file_size_limit.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace rlx {
namespace {

using test::CRunlogixRun;

constexpr std::int64_t kTicksPerMs = 12'000;

// Opens a recording that holds nothing but its Version record and a test message, and forgets what
// the opening said (it is a configuration-only file), so that the edits' messages stand alone.
void OpenBareRecording(CRunlogixRun& run)
{
    const std::vector<SCanRecord> records{test::Record(0x0380, 1, {5}),
                                          test::Record(0x07FF, 8, {1, 2, 3, 4, 5, 6, 7, 8})};
    ASSERT_EQ(run.Open(records), 1);
    run.environment.prompter.Clear();
}

std::uintmax_t SizeOf(const CRunlogixRun& run)
{
    return std::filesystem::file_size(run.path);
}

TEST(RunlogixEdits, ZeroTimeIsAppendedTwiceAndReadBack)
{
    CRunlogixRun run;
    OpenBareRecording(run);
    const std::uintmax_t before = SizeOf(run);

    EXPECT_TRUE(run.logfile->SetZero(1500 * kTicksPerMs));

    EXPECT_EQ(run.logfile->GetZeroOffset(), 1500);
    EXPECT_EQ(SizeOf(run), before + 2 * 9); // two records of 2 + 1 + 5 bytes and a terminator
    EXPECT_TRUE(run.Messages().empty());
    EXPECT_EQ(run.Reopened()->GetZeroOffset(), 1500);
}

TEST(RunlogixEdits, TruncateAndRestoreAskForEveryLogfileToBeReopened)
{
    CRunlogixRun run;
    OpenBareRecording(run);

    EXPECT_TRUE(run.logfile->Truncate(800 * kTicksPerMs));
    EXPECT_EQ(run.document.reopenAllPostedCount, 1);
    EXPECT_EQ(run.Reopened()->GetTruncationPoint(), 800);

    EXPECT_TRUE(run.logfile->RestoreTruncated());
    EXPECT_EQ(run.document.reopenAllPostedCount, 2);
    EXPECT_EQ(run.Reopened()->GetTruncationPoint(), 0);
}

// The text is the racers' Windows-1252, every byte above 0x7F among it (most of them no UTF-8): it
// comes back byte for byte.
TEST(RunlogixEdits, RunNotesAreStoredWithTheirMarker)
{
    CRunlogixRun run;
    OpenBareRecording(run);
    RunNotesBlock block{};
    WriteRunNotesText(block, run_notes::kTrack, "C\xF4te \xB0 Track");
    std::string everyHighByte;
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        everyHighByte.push_back(static_cast<char>(byte));
    WriteRunNotesText(block, run_notes::kNotesText, everyHighByte);

    CFile file;
    ASSERT_TRUE(file.Open(run.path, CFile::EMode::ReadWrite));
    ASSERT_TRUE(run.logfile->WriteRunNotes(file, block));

    block[0] = 0x02;
    block[1] = 0xA5;
    EXPECT_EQ(run.logfile->GetRunNotes(), block);
    const std::optional<RunNotesBlock> readBack = run.Reopened()->GetRunNotesBlock();
    ASSERT_TRUE(readBack.has_value());
    EXPECT_EQ(*readBack, block);
}

TEST(RunlogixEdits, AnEditThatCanNotOpenTheFileSaysSo)
{
    CRunlogixRun run;
    OpenBareRecording(run);
    run.document.path = run.environment.folder.File("gone.log");

    EXPECT_FALSE(run.logfile->Truncate(800 * kTicksPerMs));

    ASSERT_EQ(run.Messages().size(), 1u);
    EXPECT_EQ(run.Messages()[0].text, "Error 2 updating logfile\nNo such file or directory\n" + run.document.path);
    EXPECT_EQ(run.Messages()[0].caption, "Runlogix Truncate Logfile Error");
    EXPECT_EQ(run.document.reopenAllPostedCount, 0);
}

// A disk that fills up in the middle of an edit must not leave half a record behind: it would swallow
// the record the next edit appends.
TEST(RunlogixEdits, AFailedWriteLeavesTheLogfileAsItWas)
{
    CRunlogixRun run;
    OpenBareRecording(run);
    const std::uintmax_t before = SizeOf(run);
    {
        test::CFileSizeLimit diskFull(before + 10);
        EXPECT_FALSE(run.logfile->SetZero(1500 * kTicksPerMs));
    }
    EXPECT_EQ(SizeOf(run), before);
    ASSERT_EQ(run.Messages().size(), 1u);
    EXPECT_EQ(run.Messages()[0].text.rfind("Error 27 updating logfile.\n", 0), 0u) << run.Messages()[0].text;
    EXPECT_EQ(run.Messages()[0].caption, "Runlogix Zero Set Error");

    EXPECT_TRUE(run.logfile->SetZero(2000 * kTicksPerMs)); // room again: the next edit is read back whole
    EXPECT_EQ(run.Reopened()->GetZeroOffset(), 3500);
}

// A Runlogix run goes with its file: deleting it from the file is refused and the document closes,
// and the file is left as it was.
TEST(RunlogixEdits, DeletingTheRunFromTheFileIsRefused)
{
    CRunlogixRun run;
    OpenBareRecording(run);
    const std::uintmax_t before = SizeOf(run);

    EXPECT_EQ(run.logfile->DeleteSession(run.file, 1), 0);

    ASSERT_EQ(run.Messages().size(), 1u);
    EXPECT_EQ(run.Messages()[0].text, "Can't find requested run");
    EXPECT_EQ(run.Messages()[0].caption, "Delete Session");
    EXPECT_EQ(run.logfile->GetCurrentSession(), 0);
    EXPECT_EQ(run.document.closePostedCount, 1);
    EXPECT_EQ(SizeOf(run), before);
}

// The engine (the reference without a driveshaft) sends nothing, the battery two samples 300 ms apart,
// so it ends 600 ms after the reference: late by more than half a second.
std::vector<SCanRecord> RecordingWithALateBattery()
{
    std::vector<SCanRecord> records{test::Record(0x0380, 1, {5})};
    test::Append(records, test::ConfigurationRecords(test::kMainModuleAddress, test::MainModuleImage(300)));
    records.push_back(test::SyncPacket(CID_BATTERY));
    records.push_back(test::TwoValuePacket(CID_BATTERY));
    return records;
}

TEST(RunlogixTimeShift, LateChannelsAreShiftedAndTheRepairIsRemembered)
{
    CRunlogixRun run;
    ASSERT_EQ(run.Open(RecordingWithALateBattery()), 1);
    ASSERT_EQ(run.logfile->GetRunLength(), 600);

    EXPECT_TRUE(run.logfile->RepairTimeShift());

    EXPECT_EQ(run.logfile->FindChannel(CID_BATTERY)->GetShift(), 600); // run length - engine's end (0)
    EXPECT_EQ(run.logfile->FindChannel(CID_ENGINE)->GetShift(), 0);
    EXPECT_TRUE(run.logfile->IsTimeShiftRepaired());
    EXPECT_TRUE(run.Reopened()->IsTimeShiftRepaired());

    EXPECT_TRUE(run.logfile->RestoreTimeShift());

    EXPECT_EQ(run.logfile->FindChannel(CID_BATTERY)->GetShift(), 0);
    EXPECT_FALSE(run.logfile->IsTimeShiftRepaired());
    EXPECT_FALSE(run.Reopened()->IsTimeShiftRepaired());
}

TEST(RunlogixTimeShift, WithoutDriveshaftOrEngineNothingIsRepaired)
{
    CRunlogixRun run;
    OpenBareRecording(run);
    const std::uintmax_t before = SizeOf(run);

    EXPECT_FALSE(run.logfile->RepairTimeShift());
    EXPECT_FALSE(run.logfile->IsTimeShiftRepaired());
    EXPECT_EQ(SizeOf(run), before);
}

} // namespace
} // namespace rlx
