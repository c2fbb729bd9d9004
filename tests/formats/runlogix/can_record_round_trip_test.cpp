#include "can_record_files.h"
#include "formats/runlogix/can_record_writer.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <random>

namespace rlx {
namespace {

using test::Record;

class CanRecordRoundTripTest : public ::testing::Test {
protected:
    std::vector<SCanRecord> WriteAndReadBack(const std::vector<SCanRecord>& records)
    {
        CFile file;
        EXPECT_TRUE(file.Open(folder.Write("RUNLGX.LOG", ""), CFile::EMode::ReadWrite));
        EXPECT_TRUE(WriteCanRecords(file, records));
        file.Close();
        const auto outcome = test::ReadAllRecords(folder.File("RUNLGX.LOG"), prompter);
        EXPECT_EQ(outcome.fileError, 0);
        return outcome.records;
    }

    test::CTempFolder folder;
    CRecordingPrompter prompter;
};

// Identifier and length bytes are written unescaped, so the reader only gives back what it was
// given when those bytes are not framing bytes (as with every identifier the hardware uses).
TEST_F(CanRecordRoundTripTest, RandomRecordsComeBackUnchanged)
{
    std::mt19937 random(7001);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 8);
    std::uniform_int_distribution<int> pick(0, 2);
    auto identifierByte = [&](bool high) {
        for (;;) {
            const int value = byte(random);
            if (value != 0x5C && (!high || value != 0x0D))
                return value;
        }
    };
    std::vector<SCanRecord> records(5000);
    for (SCanRecord& record : records) {
        const int high = identifierByte(true);
        record.identifier = high * 256 + identifierByte(false);
        record.length = static_cast<std::uint8_t>(length(random));
        // A third of the data bytes are framing bytes, so escapes are frequent.
        for (std::size_t i = 0; i < record.length; ++i) {
            const int kind = pick(random);
            record.data[i] = static_cast<std::uint8_t>(kind == 0 ? 0x0D : kind == 1 ? 0x5C : byte(random));
        }
    }

    EXPECT_EQ(WriteAndReadBack(records), records);
}

struct SFramingByteCase {
    const char* name;
    std::vector<SCanRecord> written;
    std::vector<SCanRecord> read;
};

class CanRecordFramingByteTest : public CanRecordRoundTripTest,
                                 public ::testing::WithParamInterface<SFramingByteCase> {};

TEST_P(CanRecordFramingByteTest, ReaderResynchronisesAtATerminator)
{
    EXPECT_EQ(WriteAndReadBack(GetParam().written), GetParam().read);
}

const SCanRecord kVersion = Record(0x0380, 1, {7});

INSTANTIATE_TEST_SUITE_P(
    IdentifierAndLength, CanRecordFramingByteTest,
    ::testing::Values(
        // 0D 01 00 0D | 03 80 01 07 0D | 04 11 02 10 20 0D: the leading 0D is skipped as a stray
        // terminator, so 01 00 is the identifier, 0D the length, and the next records become data.
        SFramingByteCase{"TerminatorAsIdentifierHighByte",
                         {Record(0x0D01, 0, {}), kVersion, Record(0x0411, 2, {0x10, 0x20})},
                         {Record(0x0100, 13, {0x03, 0x80, 0x01, 0x07, 0x0D, 0x04, 0x11, 0x02})}},
        // 04 0D 01 05 0D: bytes after the first are taken by position.
        SFramingByteCase{"TerminatorAsIdentifierLowByte", {Record(0x040D, 1, {5})}, {Record(0x040D, 1, {5})}},
        SFramingByteCase{"TerminatorAsLength",
                         {Record(0x0411, 13, {1, 2, 3, 4, 5, 6, 7, 8}), kVersion},
                         {Record(0x0411, 13, {1, 2, 3, 4, 5, 6, 7, 8}), kVersion}},
        // 5C 11 00 0D | 03 80 01 07 0D | 03 80 01 07 0D: 5C 11 reads 11, 0D is the length.
        SFramingByteCase{"EscapeAsIdentifierHighByte",
                         {Record(0x5C11, 0, {}), kVersion, kVersion},
                         {Record(0x1100, 13, {0x03, 0x80, 0x01, 0x07, 0x0D, 0x03, 0x80, 0x01})}},
        // 04 5C 01 09 0D | 03 80 01 07 0D | 03 80 01 07 0D: 5C 01 reads 01, 09 is the length.
        SFramingByteCase{"EscapeAsIdentifierLowByte",
                         {Record(0x045C, 1, {9}), kVersion, kVersion},
                         {Record(0x0401, 9, {0x0D, 0x03, 0x80, 0x01, 0x07, 0x0D, 0x03, 0x80})}},
        // 04 11 5C 01 02 03 04 05 06 07 08 0D: 5C 01 reads as the length 1.
        SFramingByteCase{"EscapeAsLength", {Record(0x0411, 0x5C, {1, 2, 3, 4, 5, 6, 7, 8})}, {Record(0x0411, 1, {2})}},
        // The same, but the only record is cut off by the end of the file.
        SFramingByteCase{"EscapeAsIdentifierHighByteAtTheEnd", {Record(0x5C11, 0, {}), kVersion}, {}}),
    [](const ::testing::TestParamInfo<SFramingByteCase>& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace rlx
