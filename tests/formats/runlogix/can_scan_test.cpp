/*
 * Tests ScanCanRecords, which reads the open logfile from its first byte and hands each record to
 * a handler until the file ends, a read fails or the handler returns EScanStep::Stop. The result
 * tells the error number and whether the handler stopped the pass. The prompter shows a final 100%
 * status line in every case, and a file error adds one error message after it.
 */
#include "can_record_files.h"
#include "formats/runlogix/can_scan.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <functional>

namespace rlx {
namespace {

using test::Bytes;
using test::Record;

// OpenLogfile writes content to a temporary logfile and opens it for reading; handled collects
// what the handlers receive.
class CanScanTest : public ::testing::Test {
protected:
    void OpenLogfile(const std::string& content)
    {
        ASSERT_TRUE(file.Open(folder.Write("RUNLGX.LOG", content), CFile::EMode::Read));
    }

    test::CTempFolder folder;
    CRecordingPrompter prompter;
    CFile file;
    std::vector<SCanRecord> handled;
};

// Twenty bytes holding three records of lengths 1, 2 and 5.
const std::string kThreeRecords = Bytes({0x03, 0x80, 0x01, 0x07, 0x0D, 0x04, 0x11, 0x02, 0x10, 0x20,
                                         0x0D, 0x07, 0xFE, 0x05, 0x00, 0xD2, 0x04, 0x00, 0x00, 0x0D});
const std::vector<SCanRecord> kThreeDecoded{Record(0x0380, 1, {7}), Record(0x0411, 2, {0x10, 0x20}),
                                            Record(0x07FE, 5, {0x00, 0xD2, 0x04, 0x00, 0x00})};

TEST_F(CanScanTest, HandsEveryRecordInOrderFromTheFirstByte)
{
    OpenLogfile(kThreeRecords);
    // The scan starts at the first byte whatever the file position, so seeking to the end first
    // still yields all three records.
    ASSERT_TRUE(file.SeekToEnd());

    const SCanScanResult result = ScanCanRecords(file, prompter, [this](const SCanRecord& record) {
        handled.push_back(record);
        return EScanStep::Continue;
    });

    EXPECT_EQ(handled, kThreeDecoded);
    EXPECT_EQ(result.fileError, 0);
    EXPECT_FALSE(result.stoppedEarly);
    // The reader itself shows no line for a file within one block; the 100% line comes from the
    // end of the scan.
    EXPECT_EQ(prompter.StatusLines(), std::vector<std::string>{"Loading Logfile (100%)"});
    EXPECT_TRUE(prompter.Messages().empty());
}

TEST_F(CanScanTest, HandlerEndsThePassEarly)
{
    OpenLogfile(kThreeRecords);

    const SCanScanResult result = ScanCanRecords(file, prompter, [this](const SCanRecord& record) {
        handled.push_back(record);
        // Returning Stop after the second record leaves the third unhandled.
        return handled.size() == 2 ? EScanStep::Stop : EScanStep::Continue;
    });

    EXPECT_EQ(handled, std::vector<SCanRecord>(kThreeDecoded.begin(), kThreeDecoded.begin() + 2));
    EXPECT_TRUE(result.stoppedEarly);
    EXPECT_EQ(result.fileError, 0);
    // The final status line still appears when the handler stops the pass.
    EXPECT_EQ(prompter.StatusLines(), std::vector<std::string>{"Loading Logfile (100%)"});
}

struct SFileErrorCase {
    const char* name;
    // Leaves file in the state that fails; returns the path the message names.
    std::function<std::string(CFile&, const test::CTempFolder&)> prepare;
    int errorNumber;
    const char* errorText;
};

class CanScanFileErrorTest : public CanScanTest, public ::testing::WithParamInterface<SFileErrorCase> {};

TEST_P(CanScanFileErrorTest, ShowsTheScanErrorAfterTheLastStatus)
{
    const std::string path = GetParam().prepare(file, folder);

    const SCanScanResult result = ScanCanRecords(file, prompter, [this](const SCanRecord& record) {
        handled.push_back(record);
        return EScanStep::Continue;
    });

    // No record reaches the handler when the first read already fails.
    EXPECT_TRUE(handled.empty());
    EXPECT_EQ(result.fileError, GetParam().errorNumber);
    EXPECT_EQ(prompter.StatusLines(), std::vector<std::string>{"Loading Logfile (100%)"});
    ASSERT_EQ(prompter.Messages().size(), 1U);
    const auto& message = prompter.Messages()[0];
    // The message gives the error number, the step name, the system's text for that number and the
    // path, each on its own line.
    EXPECT_EQ(message.text, "Error " + std::to_string(GetParam().errorNumber) +
                                " scanning logfile\nduring 'ScanCAN'.\n" + GetParam().errorText + "\n" + path);
    EXPECT_EQ(message.caption, "Runlogix ScanCAN Error");
    EXPECT_EQ(message.icon, EIcon::Error);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, CanScanFileErrorTest,
    ::testing::Values(SFileErrorCase{"ClosedFile",
                                     [](CFile& file, const test::CTempFolder& folder) {
                                         const std::string path = folder.Write("RUNLGX.LOG", kThreeRecords);
                                         EXPECT_TRUE(file.Open(path, CFile::EMode::Read));
                                         // Closing after a successful open leaves a closed file,
                                         // so the scan's first file operation fails with error 9.
                                         file.Close();
                                         return path;
                                     },
                                     9, "Bad file descriptor"},
                      // Reading this process's memory at address 0 fails after the seek succeeded.
                      SFileErrorCase{"FailingRead",
                                     [](CFile& file, const test::CTempFolder&) {
                                         EXPECT_TRUE(file.Open("/proc/self/mem", CFile::EMode::Read));
                                         return std::string("/proc/self/mem");
                                     },
                                     5, "Input/output error"}),
    [](const ::testing::TestParamInfo<SFileErrorCase>& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace rlx
