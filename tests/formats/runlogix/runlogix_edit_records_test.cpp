// The bytes each edit appends to a Runlogix logfile, and what a logfile on a read-only medium does.
#include "core/text.h"
#include "formats/runlogix/run_notes.h"
#include "platform/clock.h"
#include "runlogix_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rlx {
namespace {

constexpr std::int64_t kTicksPerMs = 12'000;

// A recording with a configured engine and a battery that ran on 600 ms past it, so that every edit,
// the time-shift repair included, has something to write.
class RunlogixEditRecordsTest : public ::testing::Test {
protected:
    RunlogixEditRecordsTest()
    {
        std::vector<SCanRecord> records{test::Record(0x0380, 1, {5})};
        test::Append(records, test::ConfigurationRecords(test::kMainModuleAddress, test::MainModuleImage(300)));
        records.push_back(test::SyncPacket(CID_BATTERY));
        records.push_back(test::TwoValuePacket(CID_BATTERY));
        EXPECT_EQ(run.Open(records), 1);
        run.environment.prompter.Clear();
        original = run.environment.folder.Read("RUNLGX01.LOG");
    }

    // What the edits appended after the recording.
    std::string Appended() const { return run.environment.folder.Read("RUNLGX01.LOG").substr(original.size()); }

    test::CRunlogixRun run;
    std::string original;
};

TEST_F(RunlogixEditRecordsTest, ZeroAt1234MsIsTwoIdenticalRecords)
{
    EXPECT_TRUE(run.logfile->SetZero(1234 * kTicksPerMs));

    const std::string record("\x07\xFE\x05\x00\xD2\x04\x00\x00\x0D", 9);
    EXPECT_EQ(Appended(), record + record);
}

TEST_F(RunlogixEditRecordsTest, TruncateThenRestoreAppendsTwoRecordsAndLeavesNoTruncationPoint)
{
    EXPECT_TRUE(run.logfile->Truncate(10'000 * kTicksPerMs)); // 10000 = 0x2710

    EXPECT_TRUE(run.logfile->RestoreTruncated());

    EXPECT_EQ(Appended(), std::string("\x07\xFE\x05\x01\x10\x27\x00\x00\x0D"
                                      "\x07\xFE\x01\x02\x0D",
                                      14));
    EXPECT_EQ(run.Reopened()->GetTruncationPoint(), 0);
}

TEST_F(RunlogixEditRecordsTest, NotesSavedTwiceReadBackAsTheSecond)
{
    RunNotesBlock first{};
    WriteRunNotesText(first, run_notes::kDriver, "Pat");
    WriteRunNotesText(first, run_notes::kEt1320, "7.001");
    RunNotesBlock second{};
    WriteRunNotesText(second, run_notes::kDriver, "Sam");
    CFile file;
    ASSERT_TRUE(file.Open(run.path, CFile::EMode::ReadWrite));

    ASSERT_TRUE(run.logfile->WriteRunNotes(file, first));
    ASSERT_TRUE(run.logfile->WriteRunNotes(file, second));

    // Each set is 1061 records of 2 + 1 + 5 bytes and a terminator and one of 2 + 1 + 3 and a terminator;
    // eight offsets have a low byte that is escaped: 0x0D in 525, 1293, 2061 and 2829, 0x5C in 348, 1116,
    // 1884 and 2652.
    EXPECT_EQ(Appended().size(), 2u * (1061u * 9u + 7u + 8u));
    const std::optional<RunNotesBlock> readBack = run.Reopened()->GetRunNotesBlock();
    ASSERT_TRUE(readBack.has_value());
    second[0] = 0x02;
    second[1] = 0xA5;
    EXPECT_EQ(*readBack, second);
    EXPECT_EQ(ReadRunNotesText(*readBack, run_notes::kEt1320), "");
}

// Makes a file read-only for the life of the object: by its mode, and where that does not stop this
// process (it runs with the rights of the system's administrator) by the file system's immutable flag.
class CReadOnlyFile {
public:
    explicit CReadOnlyFile(std::string path) : m_path(std::move(path))
    {
        ::chmod(m_path.c_str(), 0444);
        m_expectedError = EACCES;
        if (Writable()) {
            SetImmutable(true);
            m_immutable = true;
            m_expectedError = EPERM;
        }
    }
    ~CReadOnlyFile()
    {
        if (m_immutable)
            SetImmutable(false);
        ::chmod(m_path.c_str(), 0644);
    }
    CReadOnlyFile(const CReadOnlyFile&) = delete;
    CReadOnlyFile& operator=(const CReadOnlyFile&) = delete;

    bool Writable() const
    {
        const int fd = ::open(m_path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            return false;
        ::close(fd);
        return true;
    }
    // The error number opening the file for writing gives.
    int ExpectedError() const { return m_expectedError; }

private:
    void SetImmutable(bool immutable) const
    {
        const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            (void)::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }

    std::string m_path;
    bool m_immutable = false;
    int m_expectedError = 0;
};

TEST_F(RunlogixEditRecordsTest, OnAReadOnlyLogfileEveryEditSaysSoAndChangesNothing)
{
    const CReadOnlyFile readOnly(run.path);
    ASSERT_FALSE(readOnly.Writable()) << "this file system can not make a file read-only";
    const std::string failure = Sprintf("Error %d updating logfile", readOnly.ExpectedError());
    const std::string text = SystemErrorText(readOnly.ExpectedError());
    const std::string& path = run.path;

    EXPECT_FALSE(run.logfile->SetZero(1500 * kTicksPerMs));
    EXPECT_FALSE(run.logfile->Truncate(100 * kTicksPerMs));
    EXPECT_FALSE(run.logfile->RestoreTruncated());
    EXPECT_TRUE(run.logfile->RepairTimeShift()); // applied in memory, but not remembered
    EXPECT_FALSE(run.logfile->RestoreTimeShift());
    const CSystemClock clock;
    EXPECT_FALSE(run.logfile->WriteConfigurationFile(EConfigWriteMode::OpenLogfile, "", false, clock));
    EXPECT_FALSE(run.logfile->RepairConfiguration(*run.logfile, run.document));

    EXPECT_EQ(run.MessageTexts(),
              (std::vector<std::string>{
                  "Runlogix Zero Set Error: " + failure + ".\n" + text + "\n" + path,
                  "Runlogix Truncate Logfile Error: " + failure + "\n" + text + "\n" + path,
                  "Runlogix Restore Truncated Logfile Error: " + failure + "\n" + text + "\n" + path,
                  "Runlogix Truncate Logfile Error: " + failure + "\n" + text + "\n" + path,
                  "Runlogix Truncate Logfile Error: " + failure + "\n" + text + "\n" + path,
                  Sprintf("Runlogix WriteConfig: Error %d opening \n", readOnly.ExpectedError()) + path + "\n" + text,
                  Sprintf("Runlogix WriteConfig: Error %d opening \n", readOnly.ExpectedError()) + path + "\n" + text,
                  "Repair Calibration/Configuration: ERROR repairing Calibration/Configuration.",
              }));
    EXPECT_EQ(Appended(), "");
    EXPECT_EQ(run.document.reopenAllPostedCount, 0);
    EXPECT_EQ(run.logfile->GetTruncationPoint(), 0);
}

} // namespace
} // namespace rlx
