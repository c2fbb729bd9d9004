/*
 * Tests the three Chronova logfile editions on synthesised files. SSynthFile builds a file with
 * SynthesizeChronova and finds its session sectors and data sectors through the bank geometry;
 * each test edits or damages those bytes before loading them through test::CChronovaRun. Load
 * writes the bytes to a temporary folder, reads the header and counts the sessions; Open then
 * decodes one run, whose samples and messages are compared with what the synthesiser recorded. The
 * tests that write (zero time, notes, deleting a run) compare the file bytes before and after, to
 * show that only the intended offsets changed.
 */
#include "chronova_files.h"

#include "channels/channel_frequency.h"
#include "core/byte_order.h"
#include "core/cid.h"
#include "core/text.h"
#include "support/line_print_context.h"

#include <gtest/gtest.h>

#include <array>

namespace rlx {
namespace {

// A synthesised logfile of an edition and where its parts lie.
struct SSynthFile {
    // Bytes 4 to 7 of the file are the bank limits. DragPro counts a bank's last sector as part of
    // the bank (Inclusive) and the other editions do not.
    explicit SSynthFile(EChronovaEdition fileEdition, int runs = 2, std::uint8_t standardTypeByte = 4)
        : edition(fileEdition), synth(SynthesizeChronova({fileEdition, 6.0, 11, runs, standardTypeByte})),
          bytes(synth.bytes),
          geometry({bytes[4], bytes[5], bytes[6], bytes[7]},
                   fileEdition == EChronovaEdition::DragPro ? EBankLimit::Inclusive : EBankLimit::Exclusive)
    {
    }

    // Turns a block and sector location into a byte offset in the file.
    std::size_t Offset(SLocation location) const { return static_cast<std::size_t>(geometry.FileOffset(location)); }
    // The session sector of the newest run.
    std::size_t NewestSession() const
    {
        // The newest run's location sits at a fixed header offset that depends on the edition.
        return Offset(ReadLocation(bytes, edition == EChronovaEdition::DragPro ? 243 : 201));
    }

    // The initialisers rely on this declaration order: synth before bytes, and bytes before
    // geometry.
    EChronovaEdition edition;
    SChronovaSynthResult synth;
    std::vector<std::uint8_t> bytes;
    CBankGeometry geometry;
};

struct SEditionCase {
    EChronovaEdition edition;
    std::int32_t typeCode;
    const char* typeKey;
    const char* shortHeaderText;
    // Whether addresses 256 to 355 may be written.
    bool hardwareAreaWritable;
};

TEST(ChronovaLogfileTest, TypesHeadersAndWritableAddresses)
{
    const SEditionCase cases[] = {
        {EChronovaEdition::DragPro, 60, "drag_pro", "ERROR READING remainder of header.", true},
        {EChronovaEdition::Drag, 50, "drag_sportsman", "Error reading remainder of header.", false},
        {EChronovaEdition::Standard, 5, "Standard", "Error reading remainder of header.", false},
    };
    for (const SEditionCase& test : cases) {
        SCOPED_TRACE(test.typeKey);
        SSynthFile file(test.edition);
        test::CChronovaRun run;
        ASSERT_TRUE(run.Load(test.edition, file.bytes));
        EXPECT_EQ(run.logfile->GetTypeCode(), test.typeCode);
        EXPECT_EQ(run.logfile->GetTypeKey(), test.typeKey);
        // Addresses up to 255 and from 356 on are writable in every edition; 256 to 355 only where
        // hardwareAreaWritable is set.
        EXPECT_TRUE(run.logfile->IsWritableAddress(255));
        EXPECT_EQ(run.logfile->IsWritableAddress(256), test.hardwareAreaWritable);
        EXPECT_EQ(run.logfile->IsWritableAddress(355), test.hardwareAreaWritable);
        EXPECT_TRUE(run.logfile->IsWritableAddress(356));

        // A file cut to 511 bytes is refused while the header is read, and the message's wording
        // differs by edition.
        test::CChronovaRun shortFile;
        EXPECT_FALSE(
            shortFile.Load(test.edition, std::vector<std::uint8_t>(file.bytes.begin(), file.bytes.begin() + 511)));
        EXPECT_EQ(shortFile.MessageTexts(),
                  std::vector<std::string>{std::string("On Open Logfile: ") + test.shortHeaderText});
    }
}

TEST(ChronovaLogfileTest, LastSectorOfABankExistsOnlyForTheZavIror)
{
    for (const EChronovaEdition edition : {EChronovaEdition::DragPro, EChronovaEdition::Drag}) {
        SSynthFile file(edition);
        test::CChronovaRun run;
        ASSERT_TRUE(run.Load(edition, file.bytes));
        const std::int32_t last = file.bytes[5]; // bank 1
        // Sector last - 1 lies inside bank 1 in both editions. Sector last exists only under the
        // inclusive limit, and block 4 is refused by both.
        EXPECT_TRUE(run.logfile->SeekToBlock(run.file, 1, last - 1));
        EXPECT_EQ(run.logfile->SeekToBlock(run.file, 1, last), edition == EChronovaEdition::DragPro);
        EXPECT_FALSE(run.logfile->SeekToBlock(run.file, 4, 0));
        // Each refused seek adds one message, in the order of the seeks.
        std::vector<std::string> expected;
        if (edition != EChronovaEdition::DragPro)
            expected.push_back("Seek to block: ERROR SEEKING block 1:" + std::to_string(last) +
                               "\nInvalid block number!");
        expected.push_back("Seek to block: ERROR SEEKING block 4:0\nInvalid block number!");
        EXPECT_EQ(run.MessageTexts(), expected);
    }
}

struct SEngineCase {
    EChronovaEdition edition;
    std::uint8_t divisor;
    std::uint8_t table;
    double pulsesPerRev;
};

TEST(ChronovaLogfileTest, EngineTablesGiveThePulsesPerRevolution)
{
    const SEngineCase cases[] = {
        {EChronovaEdition::DragPro, 10, 0, 4.0},  // 937500 / 187510
        {EChronovaEdition::DragPro, 10, 2, 10.0}, // 937500 / 93750
        {EChronovaEdition::DragPro, 0, 2, 8.0},   // 937500 / 117187
        {EChronovaEdition::Drag, 4, 2, 4.0},      // 937500 / 234375
        {EChronovaEdition::Standard, 3, 0, 1.0},  // 468750 / 312420
        {EChronovaEdition::Standard, 0, 0, 8.0},  // 468750 / 58593
    };
    for (const SEngineCase& test : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(test.edition) << " n " << int{test.divisor});
        SSynthFile file(test.edition, 1);
        // Bytes 11 and 12 are overwritten before loading, so the header read by Load carries the
        // chosen divisor and table.
        file.bytes[11] = test.divisor;
        file.bytes[12] = test.table;
        test::CChronovaRun run;
        ASSERT_TRUE(run.Load(test.edition, file.bytes));
        ASSERT_EQ(run.Open(1), 1);
        // A reference dynamic_cast throws std::bad_cast when the RPM channel is not a frequency
        // channel.
        EXPECT_EQ(dynamic_cast<CLgvChannelFreq&>(*run.logfile->FindChannel(CID_RPM)).GetPulsesPerRev(),
                  test.pulsesPerRev);
    }
}

TEST(ChronovaLogfileTest, AnalogNames)
{
    SSynthFile dragPro(EChronovaEdition::DragPro, 1);
    // Four-character names go from offset 356 onward, one per analog input, in the area that every
    // edition may write.
    for (const auto& [input, name] : {std::pair{0, "ACC "}, {1, "ACCX"}, {2, "TRQ1"}, {3, "TRQ "}})
        std::copy_n(name, 4, dragPro.bytes.begin() + 356 + 4 * input);
    test::CChronovaRun run;
    ASSERT_TRUE(run.Load(EChronovaEdition::DragPro, dragPro.bytes));
    ASSERT_EQ(run.Open(1), 1);
    // Some names are replaced by fixed ones ("ACC " becomes Accel, "TRQ " becomes Torque) while
    // the others are used as read. The key stays the CID name.
    EXPECT_EQ(run.logfile->FindChannel(CID_A1)->GetName(), "Accel");
    EXPECT_EQ(run.logfile->FindChannel(CID_A2)->GetName(), "ACCX");
    EXPECT_EQ(run.logfile->FindChannel(CID_A3)->GetName(), "TRQ1");
    EXPECT_EQ(run.logfile->FindChannel(CID_A4)->GetName(), "Torque");
    EXPECT_EQ(run.logfile->FindChannel(CID_A4)->GetKey(), "CID_A4");

    // For Standard the type byte decides: with 3 the channels keep raw four-character names, with
    // 4 they get fixed names.
    for (const std::uint8_t typeByte : {std::uint8_t{3}, std::uint8_t{4}}) {
        SSynthFile standard(EChronovaEdition::Standard, 1, typeByte);
        test::CChronovaRun standardRun;
        ASSERT_TRUE(standardRun.Load(EChronovaEdition::Standard, standard.bytes));
        ASSERT_EQ(standardRun.Open(1), 1);
        EXPECT_EQ(standardRun.logfile->FindChannel(CID_A1)->GetName(), typeByte == 3 ? "A1  " : "OIL");
        EXPECT_EQ(standardRun.logfile->FindChannel(CID_A8)->GetName(), typeByte == 3 ? "A8  " : "TRQ");
    }
}

TEST(ChronovaLogfileTest, ZavIrorDataErrorsAreToldAndTheRunKeepsWhatDecoded)
{
    struct SCase {
        const char* name;
        // Each damage function edits the file and returns the exact message expected, built from
        // the same bytes it changed.
        std::function<std::string(SSynthFile&, std::size_t first, std::size_t second)> damage;
    };
    const SCase cases[] = {
        {"phase",
         [](SSynthFile& file, std::size_t first, std::size_t second) {
             // second is the run's second data sector; raising its phase byte by one makes the
             // phase check fail once reading moves past the first sector.
             const int phase = file.bytes[second + 251];
             file.bytes[second + 251] = static_cast<std::uint8_t>(phase + 1);
             const SLocation location = ReadLocation(file.bytes, first + 254);
             // The block and sector in the message are the second sector's, read from the first
             // sector's link.
             return "LocateBits: " + Sprintf("INVALID PHASE reading block %d:%d (got %d, expected %d)", location.block,
                                             location.sector, phase + 1, phase);
         }},
        {"zero link",
         [](SSynthFile& file, std::size_t first, std::size_t) {
             // Clearing the first sector's link gives a zero index; the message names the first
             // sector, whose location the session stores at offset 12.
             const SLocation location = ReadLocation(file.bytes, file.NewestSession() + 12);
             WriteLocation(file.bytes, first + 254, SLocation{});
             return "LocateBits: " +
                    Sprintf("INVALID INDEX (0) to next block from block %d:%d", location.block, location.sector);
         }},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.name);
        SSynthFile file(EChronovaEdition::DragPro, 1);
        // Offset 12 of the session sector locates the run's first data sector, and offset 254 of
        // each data sector links to the next one.
        const std::size_t first = file.Offset(ReadLocation(file.bytes, file.NewestSession() + 12));
        const std::size_t second = file.Offset(ReadLocation(file.bytes, first + 254));
        const std::string message = test.damage(file, first, second);
        test::CChronovaRun run;
        ASSERT_TRUE(run.Load(EChronovaEdition::DragPro, file.bytes));
        ASSERT_EQ(run.Open(1), 1);
        // Only the first message is compared, since more may follow it.
        ASSERT_FALSE(run.MessageTexts().empty());
        EXPECT_EQ(run.MessageTexts().front(), message);
        const std::vector<std::int32_t> engine = run.Samples(CID_RPM);
        // In a DragPro run the engine samples are the synthesiser's channel 2.
        const std::vector<std::int32_t>& truth = file.synth.runs[0].channels[2].samples;
        // The first data sector holds 21 frames.
        ASSERT_GE(engine.size(), 21u);
        // std::equal walks only the decoded samples, which match the start of the synthesised
        // ones; the run ends early because decoding stops at the damage.
        EXPECT_TRUE(std::equal(engine.begin(), engine.end(), truth.begin()));
        EXPECT_LT(run.logfile->GetRunLength(), file.synth.runs[0].runLength);
    }
}

TEST(ChronovaLogfileTest, StreamThatLoopsEndsWithAMessage)
{
    SSynthFile file(EChronovaEdition::Drag, 1);
    // The engine stream's only sector names another as the final one and links to itself.
    const std::size_t descriptor = file.NewestSession() + 9;
    const SLocation sector = ReadLocation(file.bytes, descriptor + 3);
    WriteLocation(file.bytes, descriptor + 1, SLocation{3, 0});
    // The self-link means reading never reaches the sector named as final.
    WriteLocation(file.bytes, file.Offset(sector) + 254, sector);
    test::CChronovaRun run;
    ASSERT_TRUE(run.Load(EChronovaEdition::Drag, file.bytes));
    ASSERT_EQ(run.Open(1), 1);
    EXPECT_EQ(run.MessageTexts(), std::vector<std::string>{"Read Samples: ERROR: This logfile is damaged.\nThe data "
                                                           "of run 1 does not lead to its end.\nThe samples read up to "
                                                           "there are shown."});
    // The run still opens with its other channels.
    EXPECT_NE(run.logfile->FindChannel(CID_A8), nullptr);
    const std::vector<std::int32_t> engine = run.Samples(CID_RPM);
    const std::vector<std::int32_t>& truth = file.synth.runs[0].channels[0].samples;
    // The loop is read past the true samples, so more samples come back than were written, with
    // the true ones first.
    ASSERT_GT(engine.size(), truth.size());
    EXPECT_TRUE(std::equal(truth.begin(), truth.end(), engine.begin()));
}

TEST(ChronovaLogfileTest, ZavIrorFaultWordAndDurationlessSession)
{
    SSynthFile file(EChronovaEdition::DragPro, 1);
    const std::size_t session = file.NewestSession();
    // Bytes 69 and 70 form the fault word, printed in hex as 12ab, and zeroing the four bytes from
    // 71 removes the duration.
    file.bytes[session + 69] = 0x12;
    file.bytes[session + 70] = 0xAB;
    std::fill_n(file.bytes.begin() + static_cast<std::ptrdiff_t>(session + 71), 4, 0);
    test::CChronovaRun run;
    ASSERT_TRUE(run.Load(EChronovaEdition::DragPro, file.bytes));
    ASSERT_EQ(run.Open(1), 1);
    EXPECT_EQ(run.MessageTexts(),
              std::vector<std::string>{"Fault Warning: Warning: Fault indicator set in this session: 12ab"});
    // Without a duration the frames are read until the data ends.
    EXPECT_EQ(run.logfile->GetRunLength(), file.synth.runs[0].runLength);
    EXPECT_EQ(run.Samples(CID_RPM), file.synth.runs[0].channels[2].samples);
}

TEST(ChronovaLogfileTest, ZavIrorSessionThatRecordsNothingLastsItsRecordedDuration)
{
    // Frames of 20 ms: hours, minutes and seconds give 50 each, hundredths one per two; a duration of 0
    // stands for an hour of frames. Frames without a recorded input hold no bits, and all count.
    struct SCase {
        const char* name;
        std::array<std::uint8_t, 4> duration; // hours, minutes, seconds, hundredths
        std::int32_t runLength;               // frames - 1
    };
    // With 20 ms frames, OddHundredths is 62 seconds x 50 frames plus 37 / 2 = 18, so 3118 frames
    // and a run length of 3117. NoDuration is 3600 x 50 = 180000 frames.
    const SCase cases[] = {
        {"ThreeSeconds", {0, 0, 3, 0}, 149},
        {"OddHundredths", {0, 1, 2, 37}, (62 * 50 + 18) - 1},
        {"NoDuration", {0, 0, 0, 0}, 179'999},
    };
    for (const SCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        SSynthFile file(EChronovaEdition::DragPro, 1);
        const std::size_t session = file.NewestSession();
        // Both bytes set to 0xFF make the session record no input, so only the duration sets the
        // run length.
        file.bytes[session + 17] = 0xFF;
        file.bytes[session + 18] = 0xFF;
        std::copy(testCase.duration.begin(), testCase.duration.end(),
                  file.bytes.begin() + static_cast<std::ptrdiff_t>(session + 71));
        test::CChronovaRun run;
        ASSERT_TRUE(run.Load(EChronovaEdition::DragPro, file.bytes));
        ASSERT_EQ(run.Open(1), 1);
        EXPECT_EQ(run.logfile->GetRunLength(), testCase.runLength);
        EXPECT_EQ(run.MessageTexts(), std::vector<std::string>{});
    }
}

// The byte offsets at which two files differ, and whether the second is longer.
std::vector<std::size_t> ChangedBytes(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after)
{
    std::vector<std::size_t> changed;
    // Only the common length is compared; bytes beyond the shorter file are not reported, so
    // callers compare the sizes themselves.
    for (std::size_t i = 0; i < std::min(before.size(), after.size()); ++i) {
        if (before[i] != after[i])
            changed.push_back(i);
    }
    return changed;
}

TEST(ChronovaLogfileTest, ZeroTimeChangesOnlyTheSessionsZeroTime)
{
    for (const EChronovaEdition edition : {EChronovaEdition::DragPro, EChronovaEdition::Drag}) {
        SSynthFile file(edition, 2);
        test::CChronovaRun run;
        ASSERT_TRUE(run.Load(edition, file.bytes));
        ASSERT_EQ(run.Open(2), 2);
        const std::int32_t zero = run.logfile->GetZeroOffset();
        // Ten logfile units after the present zero: Zav Iror 50, Drag 20 units per second.
        EXPECT_TRUE(run.logfile->SetZero(run.logfile->GetTimeScale() * 10));
        EXPECT_EQ(run.logfile->GetZeroOffset(), zero + 10);

        const std::vector<std::uint8_t> after = run.FileBytes();
        ASSERT_EQ(after.size(), file.bytes.size());
        const std::size_t session = file.NewestSession();
        std::vector<std::size_t> changed = ChangedBytes(file.bytes, after);
        for (const std::size_t offset : changed) {
            // Only bytes 55 to 58 of the newest session, which is run 2, may change.
            EXPECT_GE(offset, session + 55);
            EXPECT_LE(offset, session + 58);
        }
        // The stored zero is in hundredths of a second: units times ticks per unit, divided by
        // 120000 ticks per hundredth, then taken modulo 360000, one hour.
        const std::int64_t hundredths = std::int64_t{zero + 10} * run.logfile->GetTimeScale() / 120'000;
        // Byte 56 holds minutes (6000 hundredths each), 57 seconds and 58 hundredths.
        EXPECT_EQ(after[session + 57] * 100 + after[session + 58] + after[session + 56] * 6000, hundredths % 360'000);
        EXPECT_TRUE(run.MessageTexts().empty());
    }
}

TEST(ChronovaLogfileTest, StandardKeepsNoZeroTimeAndNoRunTimes)
{
    SSynthFile file(EChronovaEdition::Standard, 1);
    test::CChronovaRun run;
    ASSERT_TRUE(run.Load(EChronovaEdition::Standard, file.bytes));
    ASSERT_EQ(run.Open(1), 1);
    // Standard keeps no zero time, so SetZero fails and the offset stays 0.
    EXPECT_FALSE(run.logfile->SetZero(run.logfile->GetTimeScale() * 25));
    EXPECT_EQ(run.logfile->GetZeroOffset(), 0);
    SRunTimes times{1, 2, 3, 4, 5, 6, 7};
    // The fields are left as they were, so et1320 keeps its preset 5.
    run.logfile->GetRunTimes(run.file, times);
    EXPECT_EQ(times.et1320, 5);
    // Nothing in the file was changed.
    EXPECT_EQ(run.FileBytes(), file.bytes);
}

TEST(ChronovaLogfileTest, NotesWritesChangeOnlyTheirBlockAndLink)
{
    SSynthFile file(EChronovaEdition::Drag, 2);
    ASSERT_FALSE(file.synth.runs[1].hasRunNotes);
    test::CChronovaRun run;
    ASSERT_TRUE(run.Load(EChronovaEdition::Drag, file.bytes));
    ASSERT_EQ(run.Open(2), 2);
    CFile writable;
    ASSERT_TRUE(writable.Open(run.path, CFile::EMode::ReadWrite));

    // Run 2 has no run notes: they are appended, and the session sector gets their location.
    NotesBlock notes(2816, 0);
    WriteRunNotesText(notes, run_notes::kEt1320, "8.765");
    ASSERT_TRUE(run.logfile->SaveRunNotes(writable, notes));
    std::vector<std::uint8_t> after = run.FileBytes();
    const std::size_t session = file.NewestSession();
    for (const std::size_t offset : ChangedBytes(file.bytes, after))
        EXPECT_TRUE(offset == session + 250 || offset == session + 251) << offset;
    const std::size_t appendedAt = file.Offset(ReadLocation(after, session + 250));
    // The notes start at the file size rounded up to a multiple of 256; for example, 1000 becomes
    // 1024.
    EXPECT_EQ(appendedAt, (file.bytes.size() + 255) / 256 * 256);
    EXPECT_EQ(after.size(), appendedAt + 2816);
    SRunTimes times;
    run.logfile->GetRunTimes(writable, times);
    // Reading the times back finds the notes through the new link.
    EXPECT_EQ(times.et1320, 8.765);

    // The logfile notes exist: they are written over, nothing else changes.
    const std::vector<std::uint8_t> before = after;
    std::optional<NotesBlock> logfileNotes = run.logfile->ReadLogfileNotes(writable);
    ASSERT_TRUE(logfileNotes.has_value());
    WriteRunNotesText(*logfileNotes, legacy_notes::kLogfileText, "Rain.");
    ASSERT_TRUE(run.logfile->SaveLogfileNotes(writable, *logfileNotes));
    after = run.FileBytes();
    ASSERT_EQ(after.size(), before.size());
    // Offset 250 of the file header holds the location of the logfile notes.
    const std::size_t block = file.Offset(ReadLocation(before, 250));
    for (const std::size_t offset : ChangedBytes(before, after)) {
        // Only the text field changes, which lies within 2237 bytes from offset 56 of the block.
        EXPECT_GE(offset, block + 56);
        EXPECT_LT(offset, block + 56 + 2237);
    }
    EXPECT_TRUE(run.MessageTexts().empty());
}

TEST(ChronovaLogfileTest, DeletingARunRelinksAndRenumbersOnlyTheNewerRuns)
{
    SSynthFile file(EChronovaEdition::Standard, 4);
    // The chain from the newest run: 4, 3, 2, 1.
    std::vector<std::size_t> sessions{file.NewestSession()};
    // Each session sector begins with the location of the next older run, so three steps lead from
    // run 4 to run 1.
    for (int run = 0; run < 3; ++run)
        sessions.push_back(file.Offset(ReadLocation(file.bytes, sessions.back())));
    // sessions[2] is run 2, whose link points to run 1.
    const SLocation runOne = ReadLocation(file.bytes, sessions[2]);

    test::CChronovaRun run;
    ASSERT_TRUE(run.Load(EChronovaEdition::Standard, file.bytes));
    CFile writable;
    ASSERT_TRUE(writable.Open(run.path, CFile::EMode::ReadWrite));
    EXPECT_EQ(run.logfile->DeleteSession(writable, 2), 1);
    EXPECT_EQ(run.logfile->GetSessionCount(), 3);

    const std::vector<std::uint8_t> after = run.FileBytes();
    ASSERT_EQ(after.size(), file.bytes.size());
    // Run 3 links past run 2 to run 1; runs 3 and 4 become 2 and 3.
    EXPECT_EQ(ReadLocation(after, sessions[1]), runOne);
    // Byte 2 of a session sector holds its run number.
    EXPECT_EQ(after[sessions[1] + 2], 2);
    EXPECT_EQ(after[sessions[0] + 2], 3);
    for (const std::size_t offset : ChangedBytes(file.bytes, after)) {
        // Run 2's sector is not touched; only run 3's link and number and run 4's number change.
        EXPECT_TRUE(offset == sessions[0] + 2 || (offset >= sessions[1] && offset <= sessions[1] + 2)) << offset;
    }
    // The runs that are left open with their own samples, from the file as it is now.
    ASSERT_TRUE(run.file.Reopen());
    ASSERT_EQ(run.Open(1), 1);
    EXPECT_EQ(run.Samples(CID_RPM), file.synth.runs[0].channels[0].samples);
    ASSERT_EQ(run.Open(2), 2);
    // The new run 2 is the old run 3, so its samples are those of the third synthesised run.
    EXPECT_EQ(run.Samples(CID_RPM), file.synth.runs[2].channels[0].samples);
}

TEST(ChronovaLogfileTest, RunNotesPrintTheEditionsColumns)
{
    NotesBlock block(2816, 0);
    SetNotesMagic(block, kRunNotesMagic);
    WriteRunNotesText(block, run_notes::kRun, "12");
    WriteRunNotesText(block, run_notes::kDensityAltitude, "1200");
    WriteRunNotesText(block, legacy_notes::Pressure(1), "29.92");
    WriteRunNotesText(block, legacy_notes::Temperature(1), "180");
    WriteRunNotesText(block, run_notes::kNotesText, "Good pass");
    // Each field padded to its width: run 8, the others 16.
    const std::string run12 = "Run: 12" + std::string(6, ' ');
    const std::string altitude = "                Dens. Altd: 1200" + std::string(12, ' ');
    const std::string t1 = "T1: 180" + std::string(13, ' ');
    const struct {
        EChronovaEdition edition;
        std::string thirdLine;
    } cases[] = {
        {EChronovaEdition::DragPro,
         run12 + altitude + " E.T. Info" + std::string(20, ' ') + "P1: 29.92" + std::string(11, ' ') + t1 + " "},
        {EChronovaEdition::Drag, run12 + altitude + " E.T. Info" + std::string(30, ' ') + t1},
    };
    for (const auto& test : cases) {
        SSynthFile file(test.edition, 2);
        test::CChronovaRun run;
        ASSERT_TRUE(run.Load(test.edition, file.bytes));
        ASSERT_EQ(run.Open(2), 2);
        CFile writable;
        ASSERT_TRUE(writable.Open(run.path, CFile::EMode::ReadWrite));
        ASSERT_TRUE(run.logfile->SaveRunNotes(writable, block));
        test::CLinePrintContext context;
        context.SetPage(10000, 1000, 10);
        run.logfile->PrintRunNotes(context);
        ASSERT_EQ(context.lines.size(), 12u);
        EXPECT_EQ(context.lines[0], "RUN NOTES");
        EXPECT_EQ(context.lines[3], test.thirdLine);
        EXPECT_EQ(context.lines[11], "Good pass");
    }

    SSynthFile standard(EChronovaEdition::Standard, 1);
    test::CChronovaRun run;
    ASSERT_TRUE(run.Load(EChronovaEdition::Standard, standard.bytes));
    ASSERT_EQ(run.Open(1), 1);
    test::CLinePrintContext context;
    context.SetPage(10000, 1000, 10);
    run.logfile->PrintLogfileNotes(context);
    run.logfile->PrintRunNotes(context);
    // The Standard edition prints neither logfile notes nor run notes.
    EXPECT_TRUE(context.lines.empty());
}

} // namespace
} // namespace rlx
