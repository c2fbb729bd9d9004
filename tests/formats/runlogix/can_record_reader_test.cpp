/*
 * Exercises CCanRecordReader through test::ReadAllRecords on files written into a temporary
 * folder. A record is two identifier bytes, a length byte, data bytes of which at most eight are
 * kept, and a 0x0D terminator; 0x5C escapes the byte after it, and 5C 72 stands for 0x0D. The
 * cases cover byte framing, records read with many bytes after them, a record split by the
 * reader's block boundary, per-block progress lines, a read error, and random input that must
 * still end.
 */
#include "can_record_files.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <random>

namespace rlx {
namespace {

using test::Bytes;
using test::Record;

struct SStreamCase {
    const char* name;
    std::string bytes;
    std::vector<SCanRecord> records;
};

// Each parameterised case gets its own temporary folder and a prompter that keeps the status lines
// shown.
class CanRecordStreamTest : public ::testing::TestWithParam<SStreamCase> {
protected:
    test::CTempFolder folder;
    CRecordingPrompter prompter;
};

TEST_P(CanRecordStreamTest, YieldsTheCompleteRecords)
{
    // folder.Write returns the path of the file it wrote, so the case bytes are read back from
    // their first byte.
    const auto outcome = test::ReadAllRecords(folder.Write("RUNLGX.LOG", GetParam().bytes), prompter);

    EXPECT_EQ(outcome.records, GetParam().records);
    EXPECT_EQ(outcome.fileError, 0);
}

// The version record follows many cases to show that the reader resumes at the right byte after
// the record under test.
const SCanRecord kVersion = Record(0x0380, 1, {7});

// Worked example, EscapedEscapeAndTerminator: 04 11 is identifier 0x0411, 02 the length, 5C 5C
// gives 0x5C, 5C 0D gives 0x0D, and the last 0D ends the record. Records cut off by the end of the
// file yield nothing.
INSTANTIATE_TEST_SUITE_P(
    Framing, CanRecordStreamTest,
    ::testing::Values(
        SStreamCase{"EscapedEscapeAndTerminator",
                    Bytes({0x04, 0x11, 0x02, 0x5C, 0x5C, 0x5C, 0x0D, 0x0D}),
                    {Record(0x0411, 2, {0x5C, 0x0D})}},
        SStreamCase{"EscapeBeforeLetterRReadsAsTerminator",
                    Bytes({0x04, 0x11, 0x02, 0x5C, 0x72, 0x41, 0x0D}),
                    {Record(0x0411, 2, {0x0D, 0x41})}},
        SStreamCase{"EscapeBeforeOtherByteReadsThatByte",
                    Bytes({0x04, 0x11, 0x01, 0x5C, 0x41, 0x0D}),
                    {Record(0x0411, 1, {0x41})}},
        SStreamCase{"IdentifierAndLengthAreUnescapedToo",
                    Bytes({0x5C, 0x04, 0x5C, 0x11, 0x5C, 0x01, 0x2A, 0x0D}),
                    {Record(0x0411, 1, {0x2A})}},
        SStreamCase{"LengthThreePadsWithZeros",
                    Bytes({0x04, 0x11, 0x03, 0x01, 0x02, 0x03, 0x0D}),
                    {Record(0x0411, 3, {1, 2, 3})}},
        SStreamCase{"LengthTenKeepsEightAndSkipsTwo",
                    Bytes({0x04, 0x11, 0x0A, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0x0D, 0x03, 0x80, 0x01, 0x07, 0x0D}),
                    {Record(0x0411, 10, {1, 2, 3, 4, 5, 6, 7, 8}), kVersion}},
        SStreamCase{"LengthZero", Bytes({0x03, 0x80, 0x00, 0x0D}), {Record(0x0380, 0, {})}},
        SStreamCase{"TerminatorsBetweenAndBeforeRecordsAreSkipped",
                    Bytes({0x0D, 0x0D, 0x03, 0x80, 0x01, 0x07, 0x0D, 0x0D, 0x0D, 0x04, 0x11, 0x01, 0x2A, 0x0D}),
                    {kVersion, Record(0x0411, 1, {0x2A})}},
        SStreamCase{"BytesAfterTheDataAreSkippedUpToTheTerminator",
                    Bytes({0x04, 0x11, 0x01, 0x2A, 0x99, 0x98, 0x0D, 0x03, 0x80, 0x01, 0x07, 0x0D}),
                    {Record(0x0411, 1, {0x2A}), kVersion}},
        SStreamCase{"EscapedLetterREndsARecordLikeATerminator",
                    Bytes({0x04, 0x11, 0x00, 0x5C, 0x72, 0x03, 0x80, 0x01, 0x07, 0x0D}),
                    {Record(0x0411, 0, {}), kVersion}},
        SStreamCase{"LastRecordWithoutTerminatorIsDropped",
                    Bytes({0x03, 0x80, 0x01, 0x07, 0x0D, 0x04, 0x11, 0x02, 0x01, 0x02}),
                    {kVersion}},
        SStreamCase{
            "RecordCutInItsDataIsDropped", Bytes({0x03, 0x80, 0x01, 0x07, 0x0D, 0x04, 0x11, 0x05, 0x01}), {kVersion}},
        SStreamCase{
            "RecordCutAfterItsIdentifierIsDropped", Bytes({0x03, 0x80, 0x01, 0x07, 0x0D, 0x04, 0x11}), {kVersion}},
        SStreamCase{"EndOfFileAfterAnEscapeIsTheEnd",
                    Bytes({0x03, 0x80, 0x01, 0x07, 0x0D, 0x04, 0x11, 0x01, 0x5C}),
                    {kVersion}},
        SStreamCase{"EmptyFile", "", {}}, SStreamCase{"OnlyTerminators", Bytes({0x0D, 0x0D, 0x0D}), {}}),
    [](const ::testing::TestParamInfo<SStreamCase>& testCase) { return std::string(testCase.param.name); });

// The same framing for records with plenty of bytes after them, which the reader frames straight from its
// block when they are plain: every record, plain or not, comes out as the byte-by-byte framing gives it.
TEST(CanRecordReaderTest, RecordsFollowedByMoreBytesFrameAlike)
{
    const std::string plain = Bytes({0x03, 0x80, 0x01, 0x07, 0x0D});
    const std::string full = Bytes({0x04, 0x11, 0x08, 1, 2, 3, 4, 5, 6, 7, 8, 0x0D});
    const SCanRecord fullRecord = Record(0x0411, 8, {1, 2, 3, 4, 5, 6, 7, 8});
    // Each case pairs the bytes under test with the records they must give.
    const std::vector<std::pair<std::string, std::vector<SCanRecord>>> cases{
        {full, {fullRecord}},
        {Bytes({0x04, 0x11, 0x02, 0x5C, 0x5C, 0x5C, 0x0D, 0x0D}), {Record(0x0411, 2, {0x5C, 0x0D})}},
        {Bytes({0x5C, 0x04, 0x5C, 0x11, 0x5C, 0x01, 0x2A, 0x0D}), {Record(0x0411, 1, {0x2A})}},
        // a raw terminator value in the data is data: framing goes by position
        {Bytes({0x04, 0x0D, 0x02, 0x0D, 0x0D, 0x0D}), {Record(0x040D, 2, {0x0D, 0x0D})}},
        {Bytes({0x04, 0x11, 0x0A, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0x0D}),
         {Record(0x0411, 10, {1, 2, 3, 4, 5, 6, 7, 8})}},
        {Bytes({0x04, 0x11, 0x01, 0x2A, 0x99, 0x98, 0x0D}), {Record(0x0411, 1, {0x2A})}},
        {Bytes({0x04, 0x11, 0x00, 0x5C, 0x72}), {Record(0x0411, 0, {})}},
        {Bytes({0x0D, 0x0D, 0x03, 0x80, 0x01, 0x07, 0x0D}), {kVersion}},
    };
    test::CTempFolder folder;
    CRecordingPrompter prompter;
    // The trace prints the expected records so a failing case can be told apart.
    for (const auto& [bytes, records] : cases) {
        SCOPED_TRACE(testing::PrintToString(records));
        std::vector<SCanRecord> expected = records;
        // Two full records and a plain one follow every case, so each case is read with plenty of
        // bytes after it and the records after it must still come out whole.
        expected.insert(expected.end(), {fullRecord, fullRecord, kVersion});

        const std::string content = bytes + full + full + plain;
        EXPECT_EQ(test::ReadAllRecords(folder.Write("RUNLGX.LOG", content), prompter).records, expected);
    }
}

TEST(CanRecordReaderTest, RecordAcrossTheBlockEndIsWhole)
{
    // Stray terminators move the record so that the block ends after each of its bytes in turn,
    // between an escape and the byte it escapes too.
    const std::string record = Bytes({0x04, 0x11, 0x03, 0x5C, 0x5C, 0x5C, 0x0D, 0x5C, 0x72, 0x0D});
    // The record reads 04 11 03, then 5C 5C as 0x5C, 5C 0D as 0x0D, 5C 72 as 0x0D, and the final
    // 0D ends it.
    const std::vector<SCanRecord> expected{Record(0x0411, 3, {0x5C, 0x0D, 0x0D}), kVersion};
    test::CTempFolder folder;
    CRecordingPrompter prompter;
    // The record is ten bytes, so start takes eleven values: at the lowest the record ends exactly
    // at the block end, at kBlockSize it begins the next block, and in between the boundary falls
    // after each of its bytes.
    for (std::size_t start = CCanRecordReader::kBlockSize - record.size(); start <= CCanRecordReader::kBlockSize;
         ++start) {
        SCOPED_TRACE(start);
        // The leading 0x0D bytes are stray terminators, which the reader skips before a record.
        const std::string content = std::string(start, '\x0D') + record + Bytes({0x03, 0x80, 0x01, 0x07, 0x0D});

        EXPECT_EQ(test::ReadAllRecords(folder.Write("RUNLGX.LOG", content), prompter).records, expected);
    }
}

class CanRecordProgressTest : public ::testing::TestWithParam<std::pair<std::size_t, std::vector<std::string>>> {
protected:
    test::CTempFolder folder;
    CRecordingPrompter prompter;
};

// Progress is measured after each block: 3 blocks pass 33% and 66%; 20 blocks reach each tenth twice
// but show it once; the block that reaches 100% shows nothing, the end of the scan says so.
TEST_P(CanRecordProgressTest, ShowsEachTenthReachedOnce)
{
    const auto& [blocks, expected] = GetParam();
    // A file of only terminators yields no records, so the prompter sees nothing but progress.
    const std::string content(blocks * CCanRecordReader::kBlockSize, '\x0D');

    const auto outcome = test::ReadAllRecords(folder.Write("RUNLGX.LOG", content), prompter);

    EXPECT_TRUE(outcome.records.empty());
    EXPECT_EQ(prompter.StatusLines(), expected);
}

std::vector<std::string> EveryTenthUpTo90()
{
    std::vector<std::string> lines;
    // Nine lines, 10% to 90%; 100% never appears here.
    for (int decile = 10; decile <= 90; decile += 10)
        lines.push_back("Loading Logfile (" + std::to_string(decile) + "%)");
    return lines;
}

// Zero blocks and one block show no line: the only block read already reaches 100%.
INSTANTIATE_TEST_SUITE_P(Blocks, CanRecordProgressTest,
                         ::testing::Values(std::make_pair(std::size_t{0}, std::vector<std::string>{}),
                                           std::make_pair(std::size_t{1}, std::vector<std::string>{}),
                                           std::make_pair(std::size_t{3},
                                                          std::vector<std::string>{"Loading Logfile (30%)",
                                                                                   "Loading Logfile (60%)"}),
                                           std::make_pair(std::size_t{10}, EveryTenthUpTo90()),
                                           std::make_pair(std::size_t{20}, EveryTenthUpTo90())));

TEST(CanRecordReaderTest, ReadErrorEndsTheRecordsAndKeepsTheErrorNumber)
{
    // Reading this process's memory at address 0 fails with an I/O error.
    CRecordingPrompter prompter;
    // Opening this path succeeds, so the error comes from the reader's first read and ends up in
    // FileError.
    const auto outcome = test::ReadAllRecords("/proc/self/mem", prompter);

    EXPECT_TRUE(outcome.records.empty());
    EXPECT_EQ(outcome.fileError, EIO);
}

TEST(CanRecordReaderTest, ArbitraryBytesEndWithoutCrashOrLoop)
{
    // Every record consumes at least its identifier, length and terminator bytes.
    test::CTempFolder folder;
    CRecordingPrompter prompter;
    // A fixed seed keeps every round's content the same from run to run.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> pick(0, 3);
    for (int round = 0; round < 50; ++round) {
        // Lengths grow by 37 bytes a round, from 1 to 1814.
        std::string content(1 + round * 37, '\0');
        // Framing bytes are frequent so that escapes, terminators and short records all occur.
        for (char& value : content) {
            const int kind = pick(random);
            value = static_cast<char>(kind == 0 ? 0x0D : kind == 1 ? 0x5C : byte(random));
        }

        const auto outcome = test::ReadAllRecords(folder.Write("RUNLGX.LOG", content), prompter);

        // Round 0 has one byte, so it must give no record; a 1814-byte file can give at most 453.
        EXPECT_LE(outcome.records.size() * 4, content.size());
        // Random bytes are never a file error: bad framing only loses records.
        EXPECT_EQ(outcome.fileError, 0);
    }
}

} // namespace
} // namespace rlx
