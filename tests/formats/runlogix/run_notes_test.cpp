/*
 * Checks the run notes block. Typed numbers are read from its text fields, and fixed-width text
 * fields are written and read back. The block is carried in records of three bytes. The logfile's
 * configuration pass reads an appended block back, together with the run times taken from it.
 */
#include "formats/runlogix/run_notes.h"
#include "runlogix_files.h"

#include <gtest/gtest.h>

namespace rlx {
namespace {

using namespace run_notes;

// One typed text and the number reading it should give.
struct SNumberCase {
    const char* text;
    double expected;
};

class RunNotesNumberTest : public ::testing::TestWithParam<SNumberCase> {};

// The timing slip is typed by hand: what does not start with a number reads 0.
TEST_P(RunNotesNumberTest, ReadsLikeAFloatScan)
{
    RunNotesBlock block{};
    WriteRunNotesText(block, kEt1320, GetParam().text);
    // The text goes into the 1320 ET field, so the field's width also limits how much of the
    // longer cases is kept.
    EXPECT_DOUBLE_EQ(ReadRunNotesNumber(block, kEt1320), GetParam().expected);
}

// Leading spaces and trailing units are skipped. Text that does not start with digits, and also
// "nan" and "inf", read 0. The last case checks that sixteen significant digits are kept.
INSTANTIATE_TEST_SUITE_P(Texts, RunNotesNumberTest,
                         ::testing::Values(SNumberCase{"7.012", 7.012}, SNumberCase{" 6.5 sec", 6.5},
                                           SNumberCase{"-0.25", -0.25}, SNumberCase{"abc", 0.0}, SNumberCase{"", 0.0},
                                           SNumberCase{"nan", 0.0}, SNumberCase{"inf", 0.0},
                                           SNumberCase{"1234567890.12345", 1234567890.12345}));

TEST(RunNotesText, AFieldThatFillsItsWidthEndsThereAndNotInTheNextField)
{
    RunNotesBlock block{};
    // The run and lane fields sit side by side. If reading run looked for a terminator, it would
    // run on into "Left".
    WriteRunNotesText(block, kRun, "12345678"); // all eight bytes, no terminator
    WriteRunNotesText(block, kLane, "Left");
    EXPECT_EQ(ReadRunNotesText(block, kRun), "12345678");
    EXPECT_EQ(ReadRunNotesText(block, kLane), "Left");

    WriteRunNotesText(block, kRun, "123456789"); // cut to the field
    EXPECT_EQ(ReadRunNotesText(block, kRun), "12345678");
    WriteRunNotesText(block, kRun, "7"); // a shorter text leaves nothing of the longer one
    EXPECT_EQ(ReadRunNotesText(block, kRun), "7");
}

TEST(RunNotesRecords, CarryTheBlockThreeBytesAtATime)
{
    RunNotesBlock block{};
    // The last byte of the block gets a mark, so the test can see where it lands among the
    // records.
    block[kRunNotesSize - 1] = 0x5A;
    const std::vector<SCanRecord> records = RunNotesRecords(block);
    // The first 1061 records each carry 3 bytes, 3183 in all. The last record carries the single
    // byte left at offset 3183.
    ASSERT_EQ(records.size(), 1062u);
    // Each record opens with its byte offset into the block, high byte first. Record 1 therefore
    // starts with offset 3.
    EXPECT_EQ(records[1].data[0], 0x00);
    EXPECT_EQ(records[1].data[1], 0x03);
    const SCanRecord& last = records.back();
    // Two offset bytes and one data byte.
    EXPECT_EQ(last.length, 3);
    EXPECT_EQ((last.data[0] << 8) | last.data[1], 3183);
    EXPECT_EQ(last.data[2], 0x5A);
}

// What the notes sheet appends comes back through the configuration pass, and the run times with it.
TEST(RunNotes, AppendedBlockIsReadBackWithItsRunTimes)
{
    RunNotesBlock block{};
    // The read-back block holds 0x02 and 0xA5 in its first two bytes, so they are set here to let
    // the blocks compare equal.
    block[0] = 0x02;
    block[1] = 0xA5;
    WriteRunNotesText(block, kDriver, "Pat");
    WriteRunNotesText(block, kEt60, "1.180");
    WriteRunNotesText(block, kEt1320, "6.998");
    WriteRunNotesText(block, kMph1320, "217.4 mph");
    // The notes follow the Version record the other tests also open with.
    std::vector<SCanRecord> records{test::Record(0x0380, 1, {5})};
    test::Append(records, RunNotesRecords(block));

    test::CRunlogixRun run;
    // 1 is the run that opened.
    ASSERT_EQ(run.Open(records), 1);
    const std::optional<RunNotesBlock> readBack = run.logfile->GetRunNotesBlock();
    ASSERT_TRUE(readBack.has_value());
    EXPECT_EQ(*readBack, block);

    SRunTimes times;
    times.et330 = 99.0; // a field left empty reads 0, not what the caller had
    run.logfile->GetRunTimes(run.file, times);
    EXPECT_DOUBLE_EQ(times.et60, 1.18);
    EXPECT_DOUBLE_EQ(times.et330, 0.0);
    EXPECT_DOUBLE_EQ(times.et1320, 6.998);
    // The trailing " mph" does not stop the number from being read.
    EXPECT_DOUBLE_EQ(times.mph1320, 217.4);
}

TEST(RunNotes, WithoutACompleteBlockThereAreNoNotesAndTheTimesAreZero)
{
    RunNotesBlock block{};
    WriteRunNotesText(block, kEt60, "1.180");
    std::vector<SCanRecord> records{test::Record(0x0380, 1, {5})};
    std::vector<SCanRecord> notes = RunNotesRecords(block);
    // Dropping the last record leaves byte 3183 unset, so the block is incomplete.
    notes.pop_back(); // the byte at 3183 never arrived
    test::Append(records, notes);

    test::CRunlogixRun run;
    ASSERT_EQ(run.Open(records), 1);
    EXPECT_FALSE(run.logfile->GetRunNotesBlock().has_value());
    SRunTimes times;
    times.et60 = 5.0;
    run.logfile->GetRunTimes(run.file, times);
    EXPECT_DOUBLE_EQ(times.et60, 0.0);
}

} // namespace
} // namespace rlx
