/*
 * Tests the writing side of the record format: EncodeCanRecords turns records into logfile bytes
 * and WriteCanRecords writes them at the file's current position. The identifier goes high byte
 * first and, like the length, is written as it is; only the data bytes the length counts are
 * written, at most the eight held, with each 0x5C or 0x0D among them escaped by 0x5C, and a 0x0D
 * follows each record. A failed write gives false and leaves the error number in the file's
 * LastError.
 */
#include "can_record_files.h"
#include "formats/runlogix/can_record_writer.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace rlx {
namespace {

using test::Bytes;
using test::Record;

struct SEncodeCase {
    const char* name;
    std::vector<SCanRecord> records;
    std::string bytes;
};

class CanRecordEncodeTest : public ::testing::TestWithParam<SEncodeCase> {};

TEST_P(CanRecordEncodeTest, GivesTheLogfileBytes)
{
    // Bytes turns the encoded byte vector into a string so it compares with the expected content.
    EXPECT_EQ(Bytes(EncodeCanRecords(GetParam().records)), GetParam().bytes);
}

// D2 04 read low byte first is 1234, the value the name gives in milliseconds.
const SCanRecord kZeroAt1234ms = Record(0x07FE, 5, {0x00, 0xD2, 0x04, 0x00, 0x00});

// In IdentifierAndLengthAsTheyAre, 0x0D5C and length 13 are written raw, unlike data bytes, which
// is why such records do not read back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Records, CanRecordEncodeTest,
    ::testing::Values(SEncodeCase{"ZeroTimeTwice",
                                  {kZeroAt1234ms, kZeroAt1234ms},
                                  Bytes({0x07, 0xFE, 0x05, 0x00, 0xD2, 0x04, 0x00, 0x00, 0x0D, 0x07, 0xFE, 0x05, 0x00,
                                         0xD2, 0x04, 0x00, 0x00, 0x0D})},
                      SEncodeCase{"FactoryReset",
                                  {Record(0x031E, 8, {'F', 'a', 'c', 'R', 'e', 's', 'e', 't'})},
                                  Bytes({0x03, 0x1E, 0x08, 'F', 'a', 'c', 'R', 'e', 's', 'e', 't', 0x0D})},
                      SEncodeCase{"EscapeAndTerminatorInData",
                                  {Record(0x0411, 2, {0x5C, 0x0D})},
                                  Bytes({0x04, 0x11, 0x02, 0x5C, 0x5C, 0x5C, 0x0D, 0x0D})},
                      SEncodeCase{"IdentifierAndLengthAsTheyAre",
                                  {Record(0x0D5C, 13, {1, 2, 3, 4, 5, 6, 7, 8})},
                                  Bytes({0x0D, 0x5C, 0x0D, 1, 2, 3, 4, 5, 6, 7, 8, 0x0D})},
                      SEncodeCase{"LengthTenWritesTheEightHeldBytes",
                                  {Record(0x0411, 10, {1, 2, 3, 4, 5, 6, 7, 8})},
                                  Bytes({0x04, 0x11, 0x0A, 1, 2, 3, 4, 5, 6, 7, 8, 0x0D})},
                      SEncodeCase{"OnlyTheBytesTheLengthCounts",
                                  {Record(0x0411, 1, {0x2A, 0x55, 0x0D})},
                                  Bytes({0x04, 0x11, 0x01, 0x2A, 0x0D})},
                      SEncodeCase{"LengthZero", {Record(0x0380, 0, {})}, Bytes({0x03, 0x80, 0x00, 0x0D})},
                      SEncodeCase{"NoRecords", {}, ""}),
    [](const ::testing::TestParamInfo<SEncodeCase>& testCase) { return std::string(testCase.param.name); });

class CanRecordWriteTest : public ::testing::Test {
protected:
    const std::string kExisting = Bytes({0x03, 0x80, 0x01, 0x07, 0x0D});
    test::CTempFolder folder;
    // path is initialised after folder because folder is declared first, so each test starts with
    // a file holding only kExisting.
    std::string path = folder.Write("RUNLGX.LOG", kExisting);
    CFile file;
};

TEST_F(CanRecordWriteTest, AppendsAtTheCurrentPosition)
{
    ASSERT_TRUE(file.Open(path, CFile::EMode::ReadWrite));
    // The seek puts the write after kExisting; WriteCanRecords itself writes at whatever position
    // the file has.
    ASSERT_TRUE(file.SeekToEnd());
    const std::vector<SCanRecord> records{kZeroAt1234ms};

    ASSERT_TRUE(WriteCanRecords(file, records));
    file.Close();

    EXPECT_EQ(folder.Read("RUNLGX.LOG"), kExisting + Bytes({0x07, 0xFE, 0x05, 0x00, 0xD2, 0x04, 0x00, 0x00, 0x0D}));
}

TEST_F(CanRecordWriteTest, NoRecordsWriteNothing)
{
    ASSERT_TRUE(file.Open(path, CFile::EMode::ReadWrite));
    ASSERT_TRUE(file.SeekToEnd());

    ASSERT_TRUE(WriteCanRecords(file, {}));
    file.Close();

    EXPECT_EQ(folder.Read("RUNLGX.LOG"), kExisting);
}

TEST_F(CanRecordWriteTest, WriteErrorIsAFalseResultWithTheErrorNumber)
{
    // A read-only descriptor makes the write fail with EBADF, and the file keeps its bytes.
    ASSERT_TRUE(file.Open(path, CFile::EMode::Read));
    const std::vector<SCanRecord> records{kZeroAt1234ms};

    EXPECT_FALSE(WriteCanRecords(file, records));
    EXPECT_EQ(file.LastError(), EBADF);
    file.Close();
    EXPECT_EQ(folder.Read("RUNLGX.LOG"), kExisting);
}

} // namespace
} // namespace rlx
