// A Runlogix logfile whose end cuts a record off (a power cut while the logger wrote, a program killed
// during an append) takes later edits whole: the cut record is ended first, so the records appended
// after it read as written.
#include "core/cid.h"
#include "formats/runlogix/can_record_reader.h"
#include "formats/runlogix/run_notes.h"
#include "runlogix_files.h"
#include "support/faulty_file_steps.h"
#include "support/temp_folder.h"
#include "synth/runlogix_synth.h"

#include <gtest/gtest.h>

#include <functional>

namespace rlx {
namespace {

using test::CRunlogixRun;
using Bytes = std::vector<std::uint8_t>;

// Edits take times in ticks. 1234 ms is 14,808,000 ticks.
constexpr std::int64_t kTicksPerMs = 12'000;

// The records read whole from some bytes, and the offset just past the last of them.
struct SFramed {
    std::vector<SCanRecord> records;
    std::size_t end = 0; // of the last record
};

// Writes the bytes to a temporary file and reads records until Next fails. end is taken after each
// record, so it holds FramedEnd of the last whole one, or 0 if there is none. Any bytes after end
// belong to a cut record.
SFramed Framed(const Bytes& bytes)
{
    test::CTempFolder folder;
    CFile file;
    EXPECT_TRUE(file.Open(folder.Write("cut.log", test::Bytes(bytes)), CFile::EMode::Read));
    CCanRecordReader reader(file);
    SFramed framed;
    SCanRecord record;
    while (reader.Next(record)) {
        framed.records.push_back(record);
        framed.end = static_cast<std::size_t>(reader.FramedEnd());
    }
    return framed;
}

// Takes bytes by value and returns the joined copy.
Bytes Concat(Bytes bytes, const Bytes& more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
    return bytes;
}

// For none of these tails is anything added. The empty tail means the file ended between records.
TEST(EndOfCutRecord, NothingIsAddedBetweenRecords)
{
    for (const Bytes& rest : {Bytes{}, Bytes{0x0D}, Bytes{0x0D, 0x0D}, Bytes{0x5C, 0x72}, Bytes{0x0D, 0x5C}})
        EXPECT_EQ(CCanRecordReader::EndOfCutRecord(rest), Bytes{});
}

TEST(EndOfCutRecord, ZerosForWhatTheRecordLacksThenTheTerminator)
{
    // A record is two identifier bytes, a length byte, that many data bytes and 0x0D. With only
    // 0x07 kept, the missing identifier byte and a length of 0 are filled with zeros before the
    // terminator.
    EXPECT_EQ(CCanRecordReader::EndOfCutRecord(Bytes{0x07}), (Bytes{0, 0, 0x0D}));
    EXPECT_EQ(CCanRecordReader::EndOfCutRecord(Bytes{0x07, 0xFE}), (Bytes{0, 0x0D}));
    // The length is 5 and two data bytes are present, so three zeros come before 0x0D.
    EXPECT_EQ(CCanRecordReader::EndOfCutRecord(Bytes{0x07, 0xFE, 0x05, 0x00, 0xD2}), (Bytes{0, 0, 0, 0x0D}));
    EXPECT_EQ(CCanRecordReader::EndOfCutRecord(Bytes{0x07, 0xFE, 0x05, 0x00, 0xD2, 0x04, 0x00, 0x00}), Bytes{0x0D});
}

// Whichever byte the file ends after, the records before the cut, the ended record and the records
// appended then read back, the appended ones as written.
TEST(EndOfCutRecord, RecordsAppendedAfterAnyCutReadWhole)
{
    // Identifiers and data hold the escaped bytes 0x0D and 0x5C, so some cuts fall inside escapes.
    const std::vector<SCanRecord> written{
        test::Record(0x0380, 1, {5}), test::Record(0x07FD, 5, {0x00, 0x0D, 0x5C, 0x0D, 0x41}),
        test::Record(0x5C0D, 3, {0x5C, 0x5C, 0x0D}), test::Record(0x07FE, 5, {0, 0xD2, 0x04, 0, 0})};
    const std::vector<SCanRecord> appended{test::Record(0x07FE, 5, {1, 0x10, 0x27, 0, 0}),
                                           test::Record(0x07FE, 1, {2})};
    const Bytes file = EncodeCanRecords(written);
    // The loop runs up to file.size() itself, so the uncut file is tested as well.
    for (std::size_t cut = 0; cut <= file.size(); ++cut) {
        SCOPED_TRACE(testing::Message() << "cut after " << cut << " bytes");
        const Bytes kept(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut));
        const SFramed framed = Framed(kept);
        const std::vector<SCanRecord>& before = framed.records;
        // The bytes after the last whole record.
        const Bytes ending = CCanRecordReader::EndOfCutRecord(std::span(kept).subspan(framed.end));

        const std::vector<SCanRecord> read = Framed(Concat(Concat(kept, ending), EncodeCanRecords(appended))).records;

        // A non-empty ending turns the cut bytes into one more record.
        const std::size_t ended = ending.empty() ? 0 : 1;
        ASSERT_EQ(read.size(), before.size() + ended + appended.size());
        EXPECT_TRUE(std::equal(before.begin(), before.end(), read.begin()));
        // The appended records are the last two, which matches appended holding two records.
        EXPECT_TRUE(std::equal(appended.begin(), appended.end(), read.end() - 2));
    }
}

Bytes Synthesised()
{
    SSynthOptions options;
    options.seconds = 1.0;
    return SynthesizeRunlogix(options).bytes;
}

using Edit = std::function<void(CRunlogixRun& run)>;

struct SEditCase {
    const char* name;
    Edit edit;
    // What a new opening of the file reads, against the logfile that made the edit: the zero time and
    // the truncation point count from the zero time the file held when it was opened.
    std::function<void(const CLgvRunlogixLogfile& edited, const CLgvRunlogixLogfile& reopened)> check;
};

// Each edit comes with its read-back check. The "notes" edit opens its own file with the
// environment's fileSteps, so the faulty steps in the last test apply to it too.
const SEditCase kEdits[] = {
    {"zero", [](CRunlogixRun& run) { (void)run.logfile->SetZero(1234 * kTicksPerMs); },
     [](const CLgvRunlogixLogfile& edited, const CLgvRunlogixLogfile& reopened) {
         // SetZero adds to the zero the file already held, so the result can exceed 1234. For
         // example, 1500 and then 2000 reads 3500.
         EXPECT_GE(edited.GetZeroOffset(), 1234);
         EXPECT_EQ(reopened.GetZeroOffset(), edited.GetZeroOffset());
     }},
    {"truncate", [](CRunlogixRun& run) { (void)run.logfile->Truncate(700 * kTicksPerMs); },
     [](const CLgvRunlogixLogfile& edited, const CLgvRunlogixLogfile& reopened) {
         // The truncation point is 700 ms counted past the zero offset.
         EXPECT_EQ(reopened.GetTruncationPoint(), 700 + edited.GetZeroOffset());
     }},
    {"notes",
     [](CRunlogixRun& run) {
         RunNotesBlock block{};
         WriteRunNotesText(block, run_notes::kTrack, "After the cut");
         CFile file;
         ASSERT_TRUE(file.Open(run.path, CFile::EMode::ReadWrite, run.environment.env.fileSteps));
         (void)run.logfile->WriteRunNotes(file, block);
     },
     [](const CLgvRunlogixLogfile& /*edited*/, const CLgvRunlogixLogfile& reopened) {
         ASSERT_TRUE(reopened.GetRunNotesBlock().has_value());
         EXPECT_EQ(ReadRunNotesText(*reopened.GetRunNotesBlock(), run_notes::kTrack), "After the cut");
     }},
};

// For every edit and every cut from firstCut up to the last byte before the end, the test opens
// that prefix, makes the edit, and checks a fresh opening of the file.
void EditEveryCut(const Bytes& whole, std::size_t firstCut)
{
    for (const SEditCase& edit : kEdits) {
        for (std::size_t cut = firstCut; cut < whole.size(); ++cut) {
            SCOPED_TRACE(testing::Message() << edit.name << " after a cut at " << cut << " of " << whole.size());
            CRunlogixRun run;
            ASSERT_EQ(run.OpenBytes(std::string(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut))), 1);
            edit.edit(run);
            edit.check(*run.logfile, *run.Reopened());
        }
    }
}

TEST(RunlogixCutRecord, EditsAfterAPowerCutInTheLastSamplePacketReadBack)
{
    const Bytes whole = Synthesised();
    // The last record: everything after the terminator before it.
    const auto last = std::find(whole.rbegin() + 1, whole.rend(), kCanRecordTerminator);
    // last points at the terminator that ends the next-to-last record, because the search skips
    // the file's final byte. If that terminator is at index 99, firstCut is 101: one byte of the
    // last record is kept. The loop stops short of its terminator.
    EditEveryCut(whole, static_cast<std::size_t>(whole.rend() - last) + 1);
}

TEST(RunlogixCutRecord, EditsAfterAKillInsideAnAppendedZeroReadBack)
{
    CRunlogixRun run;
    const Bytes recording = Synthesised();
    ASSERT_EQ(run.OpenBytes(std::string(recording.begin(), recording.end())), 1);
    // SetZero appends two records to the file.
    ASSERT_TRUE(run.logfile->SetZero(500 * kTicksPerMs));
    const std::string zeroed = run.environment.folder.Read("RUNLGX01.LOG");
    // The cuts start one byte into the appended zero records and run through both of them.
    EditEveryCut(Bytes(zeroed.begin(), zeroed.end()), recording.size() + 1);
}

// An append that fails at any of its steps leaves the old file or the edited one, and a failed one
// says so.
TEST(RunlogixCutRecord, AnAppendFailedAtAnyStepLeavesTheOldFileOrTheNew)
{
    // First, a counting pass records how many file steps each edit takes and what the file holds
    // after a successful edit. Then each step is failed in turn.
    const Bytes recording = Synthesised();
    for (const SEditCase& edit : kEdits) {
        CRunlogixRun counted;
        // Three bytes are dropped, so every edit starts from a cut record.
        ASSERT_EQ(counted.OpenBytes(std::string(recording.begin(), recording.end() - 3)), 1);
        test::CFaultyFileSteps counting;
        counted.environment.env.fileSteps = &counting;
        edit.edit(counted);
        const std::string edited = counted.environment.folder.Read("RUNLGX01.LOG");

        for (int failAt = 1; failAt <= counting.StepsTaken(); ++failAt) {
            SCOPED_TRACE(testing::Message() << edit.name << " failed at step " << failAt);
            CRunlogixRun run;
            ASSERT_EQ(run.OpenBytes(std::string(recording.begin(), recording.end() - 3)), 1);
            // The opening's messages are cleared so that only the edit's message is counted.
            run.environment.prompter.Clear();
            const std::string old = run.environment.folder.Read("RUNLGX01.LOG");
            std::string killed;
            // killed receives the file as read at the failing step.
            test::CFaultyFileSteps steps(failAt, [&] { killed = run.environment.folder.Read("RUNLGX01.LOG"); });
            run.environment.env.fileSteps = &steps;
            edit.edit(run);
            // At that step the file is either unchanged or fully edited.
            EXPECT_TRUE(killed == old || killed == edited);
            // After the failure, the file is back to its old bytes.
            EXPECT_EQ(run.environment.folder.Read("RUNLGX01.LOG"), old);
            EXPECT_EQ(run.Messages().size(), 1u);
        }
    }
}

} // namespace
} // namespace rlx
