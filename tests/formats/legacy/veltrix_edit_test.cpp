/*
 * Checks the edits the Veltrix logfile writes into its file: choosing a run, setting a run's zero
 * time, deleting a run from the chain of sessions, and saving, reading and printing run and
 * logfile notes. Most tests take FileBytes before the edit and compare them with the bytes after
 * through Changes, so any byte written beyond the expected ones fails the test. Where an edit must
 * last, the file is reopened or opened again and read back. A failing edit must leave every byte
 * as it was and tell a message.
 */
#include "formats/legacy/veltrix_format.h"
#include "support/line_print_context.h"
#include "veltrix_fixture.h"
#include "veltrix_test_image.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>

namespace rlx {
namespace {

using test::CVeltrixTestImage;
using test::VeltrixFixture;

// Sessions at sectors 2, 3 and 4 of block 0, for runs 1, 2 and 3.
constexpr SLocation kFirst{0, 2};
constexpr SLocation kSecond{0, 3};
constexpr SLocation kThird{0, 4};
constexpr std::size_t kSectorSize = CVeltrixTestImage::kSectorSize;

// A block is 256 sectors. With kSectorSize at 512, as 17 sectors making 8704 bytes below shows,
// kThird's byte 1 lies at 4 x 512 + 1 = 2049.
std::size_t OffsetOf(SLocation location, std::size_t byte = 0)
{
    return static_cast<std::size_t>(location.block * 256 + location.sector) * kSectorSize + byte;
}

// Three runs: run 1 at (0, 2) is the oldest, run 3 at (0, 4) the newest.
CVeltrixTestImage ThreeRuns()
{
    // Each session links to the one before it, and the header names run 1 as the oldest. The chain
    // therefore runs 3, 2, 1 from newest to oldest.
    CVeltrixTestImage image;
    image.AddSession(kFirst, {}, 1);
    image.AddSession(kSecond, kFirst, 2);
    image.AddSession(kThird, kSecond, 3);
    WriteLocation(image.Header(), veltrix::kOldestSession, kFirst);
    return image;
}

// The bytes at which after differs from before, with their new values.
std::map<std::size_t, std::uint8_t> Changes(const std::vector<std::uint8_t>& before,
                                            const std::vector<std::uint8_t>& after)
{
    // A byte past the end of after is recorded as 0, and a byte only after has is recorded with
    // its value. An appended block thus shows as changes from before.size() on.
    std::map<std::size_t, std::uint8_t> changes;
    for (std::size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
        if (i >= before.size() || i >= after.size() || before[i] != after[i])
            changes[i] = i < after.size() ? after[i] : 0;
    }
    return changes;
}

class VeltrixEdits : public VeltrixFixture {};

TEST_F(VeltrixEdits, OpenRunOpensTheChosenRunAndOffersTheLast)
{
    CVeltrixTestImage image = ThreeRuns();
    ASSERT_TRUE(Open(image.Bytes()));
    // With no chooser set, OpenRun opens the last run.
    EXPECT_EQ(logfile->OpenRun(file), 3);

    std::vector<std::int32_t> offered;
    logfile->SetRunChooser([&offered](std::int32_t lastRun) -> std::optional<std::int32_t> {
        offered.push_back(lastRun);
        // The chooser answers 2 the first time and nothing the second time, which makes OpenRun
        // return 0.
        return offered.size() == 1 ? std::optional<std::int32_t>(2) : std::nullopt;
    });
    EXPECT_EQ(logfile->OpenRun(file), 2);
    EXPECT_EQ(logfile->OpenRun(file), 0);
    // Each call offers the last run, 3.
    EXPECT_EQ(offered, (std::vector<std::int32_t>{3, 3}));
}

TEST_F(VeltrixEdits, ZeroTimeChangesOnlyTheSessionsZeroTime)
{
    CVeltrixTestImage image = ThreeRuns();
    ASSERT_TRUE(Open(image.Bytes()));
    ASSERT_EQ(OpenSession(2), 2);
    const std::vector<std::uint8_t> before = FileBytes();

    // 75.5 s: 15,100 frames of 60,000 ticks, 7,550 hundredths = 0:01:15.50.
    EXPECT_TRUE(logfile->SetZero(906'000'000));

    EXPECT_EQ(logfile->GetZeroOffset(), 15'100);
    // Only the three bytes after the zero-time field's first byte change, to minutes 1, seconds 15
    // and hundredths 50; the first byte stays as it was.
    const std::size_t zero = OffsetOf(kSecond, veltrix::kZeroTime);
    EXPECT_EQ(Changes(before, FileBytes()),
              (std::map<std::size_t, std::uint8_t>{{zero + 1, 1}, {zero + 2, 15}, {zero + 3, 50}}));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{});

    // Opening the run again, from the file as it is now, reads the zero back.
    ASSERT_TRUE(file.Reopen());
    ASSERT_EQ(OpenSession(2), 2);
    EXPECT_EQ(logfile->GetZeroOffset(), 15'100);
}

TEST_F(VeltrixEdits, AZeroTimeThatCanNotBeWrittenIsTold)
{
    CVeltrixTestImage image = ThreeRuns();
    ASSERT_TRUE(Open(image.Bytes()));
    ASSERT_EQ(OpenSession(1), 1);
    const std::vector<std::uint8_t> before = FileBytes();
    const std::string path = document.path;
    // SetZero writes through document.path, so pointing it at a missing file makes the write fail.
    document.path = environment.folder.File("moved away.log");

    EXPECT_FALSE(logfile->SetZero(12'000'000));

    ASSERT_EQ(Messages().size(), 1u);
    // The message carries the errno, ENOENT, and its system text.
    EXPECT_EQ(Messages()[0].text, "Error 2 updating logfile\n" + SystemErrorText(ENOENT));
    EXPECT_EQ(Messages()[0].caption, "Veltrix Zero Set Error");
    // The path is restored before FileBytes reads the file back.
    document.path = path;
    EXPECT_EQ(Changes(before, FileBytes()), (std::map<std::size_t, std::uint8_t>{}));
}

// A run to delete, the byte offsets the deletion must change with their new values, and how many
// runs a fresh open then finds.
struct SDeleteCase {
    const char* what;
    std::int32_t session;
    std::map<std::size_t, std::uint8_t> changes;
    std::int32_t sessionsAfter;
};

class VeltrixDeletion : public VeltrixFixture, public ::testing::WithParamInterface<SDeleteCase> {};

TEST_P(VeltrixDeletion, ChangesOnlyTheLinksAndNumbersOfTheChain)
{
    CVeltrixTestImage image = ThreeRuns();
    ASSERT_TRUE(Open(image.Bytes()));
    const std::vector<std::uint8_t> before = FileBytes();

    // Deleting one run returns 1.
    EXPECT_EQ(logfile->DeleteSession(file, GetParam().session), 1);

    EXPECT_EQ(Changes(before, FileBytes()), GetParam().changes) << GetParam().what;
    EXPECT_EQ(logfile->GetSessionCount(), 2);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{});
    // A fresh open from the written bytes must number the remaining runs from 1 to sessionsAfter
    // with no gap.
    ASSERT_TRUE(Open(FileBytes()));
    EXPECT_EQ(logfile->GetSessionCount(), GetParam().sessionsAfter);
    for (std::int32_t session = 1; session <= GetParam().sessionsAfter; ++session)
        EXPECT_EQ(OpenSession(session), session);
}

// The cases show byte 1 of a session as its link's sector and byte 2 as its run number. In the
// middle case, run 3's link goes from sector 3 to 2 and its number from 3 to 2.
INSTANTIATE_TEST_SUITE_P(Sessions, VeltrixDeletion,
                         ::testing::Values(
                             // Run 3 links past run 2 to run 1 and becomes run 2.
                             SDeleteCase{"middle", 2, {{OffsetOf(kThird, 1), 2}, {OffsetOf(kThird, 2), 2}}, 2},
                             // The header's newest run becomes run 2.
                             SDeleteCase{"newest", 3, {{veltrix::kNewestSession + 1, 3}}, 2},
                             // Run 2 ends the chain as the oldest and becomes run 1; run 3 becomes run 2.
                             SDeleteCase{"oldest",
                                         1,
                                         {{veltrix::kOldestSession + 1, 3},
                                          {OffsetOf(kSecond, 1), 0},
                                          {OffsetOf(kSecond, 2), 1},
                                          {OffsetOf(kThird, 2), 2}},
                                         2}));

TEST_F(VeltrixEdits, DeletingTheOnlyRunLeavesNoRun)
{
    CVeltrixTestImage image;
    image.AddSession(kFirst, {}, 1);
    WriteLocation(image.Header(), veltrix::kOldestSession, kFirst);
    ASSERT_TRUE(Open(image.Bytes()));
    const std::vector<std::uint8_t> before = FileBytes();

    EXPECT_EQ(logfile->DeleteSession(file, 1), 1);

    // Both header links had sector 2 and now hold 0.
    EXPECT_EQ(Changes(before, FileBytes()), (std::map<std::size_t, std::uint8_t>{{veltrix::kOldestSession + 1, 0},
                                                                                 {veltrix::kNewestSession + 1, 0}}));
    ASSERT_TRUE(Open(FileBytes()));
    EXPECT_EQ(logfile->GetSessionCount(), 0);
}

TEST_F(VeltrixEdits, ARunThatIsNotThereIsNotDeleted)
{
    CVeltrixTestImage image = ThreeRuns();
    ASSERT_TRUE(Open(image.Bytes()));
    const std::vector<std::uint8_t> before = FileBytes();

    // Run 7 is beyond the three runs.
    EXPECT_EQ(logfile->DeleteSession(file, 7), 0);

    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Can't find requested run"});
    EXPECT_EQ(Messages()[0].caption, "Delete Session");
    EXPECT_EQ(Changes(before, FileBytes()), (std::map<std::size_t, std::uint8_t>{}));
    EXPECT_EQ(logfile->GetSessionCount(), 3);
}

TEST_F(VeltrixEdits, AReadOnlyFileIsLeftAsItWas)
{
    CVeltrixTestImage image = ThreeRuns();
    // Opened for reading only, every write fails.
    ASSERT_TRUE(Open(image.Bytes(), CFile::EMode::Read));
    ASSERT_EQ(OpenSession(3), 3);
    const std::vector<std::uint8_t> before = FileBytes();

    EXPECT_EQ(logfile->DeleteSession(file, 2), 0);
    EXPECT_FALSE(logfile->SaveRunNotes(file, NotesBlock(veltrix::kRunNotesSize)));

    ASSERT_EQ(Messages().size(), 2u);
    // Deleting fails on its first write with EBADF, reported as error 9.
    EXPECT_EQ(Messages()[0].text, "Error 9 writing logfile session\n" + SystemErrorText(EBADF));
    EXPECT_EQ(Messages()[0].caption, "Veltrix Logfile Error");
    // Saving the notes fails too; the test checks its text only by its start.
    EXPECT_TRUE(Messages()[1].text.starts_with("Error ")) << Messages()[1].text;
    EXPECT_EQ(Messages()[1].caption, "Veltrix Logfile Error");
    EXPECT_EQ(Changes(before, FileBytes()), (std::map<std::size_t, std::uint8_t>{}));
    EXPECT_EQ(logfile->GetSessionCount(), 3);
}

// Times stored as text: "6.25 " with a trailing space still parses, and "x", which is no number,
// reads as 0.0.
NotesBlock RunNotesWithTimes()
{
    NotesBlock block(veltrix::kRunNotesSize);
    WriteRunNotesText(block, run_notes::kEt60, "1.052");
    WriteRunNotesText(block, run_notes::kEt1320, "6.25 ");
    WriteRunNotesText(block, run_notes::kMph1320, "211.6");
    WriteRunNotesText(block, run_notes::kEt660, "x");
    return block;
}

TEST_F(VeltrixEdits, RunNotesAreAppendedOnceAndThenWrittenInPlace)
{
    CVeltrixTestImage image = ThreeRuns();
    ASSERT_TRUE(Open(image.Bytes()));
    ASSERT_EQ(OpenSession(2), 2);
    const std::vector<std::uint8_t> before = FileBytes();
    NotesBlock block = RunNotesWithTimes();

    ASSERT_TRUE(logfile->SaveRunNotes(file, block));

    // The image is 16 sectors long: the block goes to sector 16 and the run links to it.
    const std::vector<std::uint8_t> after = FileBytes();
    // The appended block is kRunNotesSize bytes long.
    ASSERT_EQ(after.size(), before.size() + veltrix::kRunNotesSize);
    std::map<std::size_t, std::uint8_t> changes = Changes(before, after);
    // Run 2's link to its notes is the only old byte changed; every other change starts at the old
    // end of the file.
    EXPECT_EQ(changes.erase(OffsetOf(kSecond, veltrix::kRunNotes + 1)), 1u);
    EXPECT_EQ(changes.begin()->first, before.size());
    EXPECT_EQ(after[OffsetOf(kSecond, veltrix::kRunNotes + 1)], 16);
    EXPECT_EQ(after[before.size()], 0x02);
    EXPECT_EQ(after[before.size() + 1], 0xA5);

    SRunTimes times;
    logfile->GetRunTimes(file, times);
    EXPECT_EQ(times.et60, 1.052);
    EXPECT_EQ(times.et1320, 6.25);
    EXPECT_EQ(times.mph1320, 211.6);
    EXPECT_EQ(times.et660, 0.0);

    WriteRunNotesText(block, run_notes::kEt60, "1.100");
    // A run that already links to its block has it rewritten in place, so the file keeps its size.
    ASSERT_TRUE(logfile->SaveRunNotes(file, block));
    EXPECT_EQ(FileBytes().size(), after.size());
    // "1.052" becomes "1.100" in the block at the end of the file.
    const std::size_t et60 = before.size() + run_notes::kEt60.offset;
    EXPECT_EQ(Changes(after, FileBytes()),
              (std::map<std::size_t, std::uint8_t>{{et60 + 2, '1'}, {et60 + 3, '0'}, {et60 + 4, '0'}}));
    const std::optional<NotesBlock> read = logfile->ReadRunNotes(file);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(ReadRunNotesText(*read, run_notes::kEt60), "1.100");
}

TEST_F(VeltrixEdits, LogfileNotesGoToTheNextWholeSector)
{
    CVeltrixTestImage image = ThreeRuns();
    // 100 bytes of 0xEE leave the file off a sector boundary: 16 sectors and 100 bytes make 8292
    // bytes.
    image.Bytes().resize(image.Bytes().size() + 100, 0xEE);
    ASSERT_TRUE(Open(image.Bytes()));
    const std::vector<std::uint8_t> before = FileBytes();
    NotesBlock block(veltrix::kLogfileNotesSize);
    WriteRunNotesText(block, run_notes::kDescription, "Spring");

    ASSERT_TRUE(logfile->SaveLogfileNotes(file, block));

    // 8292 bytes are extended to 8704, sector 17.
    const std::vector<std::uint8_t> after = FileBytes();
    // The padding from 8292 to 8704 is zeros, and the 0xEE bytes before it stay as they were.
    ASSERT_EQ(after.size(), 17 * kSectorSize + veltrix::kLogfileNotesSize);
    EXPECT_EQ(after[veltrix::kLogfileNotes + 1], 17);
    EXPECT_EQ(std::vector<std::uint8_t>(after.begin() + 8292, after.begin() + 8704), std::vector<std::uint8_t>(412, 0));
    EXPECT_EQ(Changes(before, std::vector<std::uint8_t>(after.begin(), after.begin() + 8292)),
              (std::map<std::size_t, std::uint8_t>{{veltrix::kLogfileNotes + 1, 17}}));
    const std::optional<NotesBlock> read = logfile->ReadLogfileNotes(file);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(ReadRunNotesText(*read, run_notes::kDescription), "Spring");
}

TEST_F(VeltrixEdits, NotesAreNotWrittenOverWhatIsNoNotesBlock)
{
    CVeltrixTestImage image = ThreeRuns();
    // The header's link leads to run 1's session sector.
    WriteLocation(image.Header(), veltrix::kLogfileNotes, kFirst);
    ASSERT_TRUE(Open(image.Bytes()));
    const std::vector<std::uint8_t> before = FileBytes();

    // A link to a sector that holds no notes block reads as no notes.
    EXPECT_FALSE(logfile->ReadLogfileNotes(file).has_value());
    // Saving appends a new block at sector 16 rather than writing over run 1's session.
    ASSERT_TRUE(logfile->SaveLogfileNotes(file, NotesBlock(veltrix::kLogfileNotesSize)));

    const std::vector<std::uint8_t> after = FileBytes();
    EXPECT_EQ(Changes(before, std::vector<std::uint8_t>(after.begin(),
                                                        after.begin() + static_cast<std::ptrdiff_t>(before.size()))),
              (std::map<std::size_t, std::uint8_t>{{veltrix::kLogfileNotes + 1, 16}}));
}

TEST_F(VeltrixEdits, NotesBeyondTheMemoryAreNotAppended)
{
    // One block of 256 sectors fills the memory the header names.
    CVeltrixTestImage image(256, 1);
    image.AddSession(kFirst, {}, 1);
    ASSERT_TRUE(Open(image.Bytes()));
    const std::vector<std::uint8_t> before = FileBytes();

    // The next sector, 256, lies past the one block of memory, so nothing is written.
    EXPECT_FALSE(logfile->SaveLogfileNotes(file, NotesBlock(veltrix::kLogfileNotesSize)));

    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Unable to append to logfile"});
    EXPECT_EQ(Messages()[0].caption, "Logfile Notes Error");
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(VeltrixEdits, LogfileNotesPrintWithTheirTextBrokenAtThePageWidth)
{
    CVeltrixTestImage image = ThreeRuns();
    ASSERT_TRUE(Open(image.Bytes()));
    NotesBlock block(veltrix::kLogfileNotesSize);
    WriteRunNotesText(block, run_notes::kDescription, "Spring");
    WriteRunNotesText(block, run_notes::kDate, "2024-05-04");
    WriteRunNotesText(block, run_notes::kTime, "10:42");
    // The CR LF pair ends the first line. The second line, 19 characters long, breaks after ten.
    WriteRunNotesText(block, legacy_notes::kLogfileText, "Line one\r\nA long line of text");
    // The run count shows as "3 Run(s)" on the description line.
    SetNotesRunCount(block, 3);
    ASSERT_TRUE(logfile->SaveLogfileNotes(file, block));
    test::CLinePrintContext context;
    context.SetPage(1000, 100, 10); // ten characters to a line

    logfile->PrintLogfileNotes(context);

    // Only the text lines break at the page width; the heading and the description and date lines
    // print whole.
    EXPECT_EQ(context.lines,
              (std::vector<std::string>{"LOGFILE NOTES", "Description: Spring                            3 Run(s)",
                                        "  Date/Time: 2024-05-04  10:42", "Line one", "A long lin", "e of text"}));
}

TEST_F(VeltrixEdits, RunNotesPrintTheirFieldsInColumns)
{
    CVeltrixTestImage image = ThreeRuns();
    ASSERT_TRUE(Open(image.Bytes()));
    ASSERT_EQ(OpenSession(1), 1);
    NotesBlock block(veltrix::kRunNotesSize);
    WriteRunNotesText(block, run_notes::kRun, "12");
    WriteRunNotesText(block, run_notes::kDensityAltitude, "1200");
    WriteRunNotesText(block, legacy_notes::kEngineRpm, "9000");
    // Temperature 9 prints in the T9 column.
    WriteRunNotesText(block, legacy_notes::Temperature(9), "180");
    WriteRunNotesText(block, legacy_notes::kRightRear, "14");
    ASSERT_TRUE(logfile->SaveRunNotes(file, block));
    test::CLinePrintContext context;
    context.SetPage(10'000, 1000, 10);

    logfile->PrintRunNotes(context);

    ASSERT_EQ(context.lines.size(), 24u);
    EXPECT_EQ(context.lines[0], "RUN NOTES");
    // Run, density altitude and the E.T. heading share the fourth printed line in three columns.
    EXPECT_EQ(context.lines[3], "          Run: 12                Dens. Altd: 1200               E.T. Info...");
    // Each column is a label right-aligned to 14 characters with its colon, then a 16-character
    // value. Engine RPM, T1, T9 and A1 share one line.
    EXPECT_EQ(context.lines[11], std::string("   Engine RPM:") + "9000            " +
                                     "           T1:" + "                " + "           T9:" + "180             " +
                                     "           A1:" + "                ");
    // The last line holds only two columns, Right Rear and G2.
    EXPECT_EQ(context.lines[23], "   Right Rear:14                         G2:                ");
}

} // namespace
} // namespace rlx
