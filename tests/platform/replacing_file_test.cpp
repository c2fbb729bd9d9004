/*
 * File replacement is checked here. CFileEdit gathers writes at offsets and commits them in four
 * steps: the copy is written, pushed to the disk, renamed over the file, and the folder is pushed.
 * CFaultyFileSteps counts these steps, or fails one of them and runs a callback at that moment.
 * CReplacingFile writes a new file and replaces its target only on Commit. RemoveStaleReplacements
 * clears temporary copies left behind by earlier runs.
 */
#include "platform/file.h"
#include "platform/paths.h"
#include "platform/replacing_file.h"

#include "support/faulty_file_steps.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rlx {
namespace {

using test::CFaultyFileSteps;
using test::CTempFolder;

std::vector<std::uint8_t> Bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

std::vector<std::string> SortedNames(const std::string& folder)
{
    // Listing order is not fixed, so names are sorted before they are compared.
    std::vector<std::string> names = ListFileNames(folder);
    std::sort(names.begin(), names.end());
    return names;
}

// The edit committed to the file at path, opened for it as mode says.
bool Commit(CFileEdit& edit, const std::string& path, CFileSteps* steps, CFile::EMode mode = CFile::EMode::ReadWrite)
{
    CFile file;
    (void)file.Open(path, mode);
    return edit.Commit(file, steps);
}

bool Edit(const std::string& path, CFileSteps* steps)
{
    CFileEdit edit;
    edit.Write(2, Bytes("XY"));
    // The write at 12 lies past the 10-byte file, so bytes 10 and 11 become zero and the result is
    // 13 bytes long.
    edit.Write(12, Bytes("!"));
    return Commit(edit, path, steps);
}

TEST(FileEditTest, WritesLandAtTheirOffsetsAndTheGapHoldsZeros)
{
    CTempFolder folder;
    const std::string path = folder.Write("run.log", "0123456789");
    CFileEdit edit;
    edit.Write(2, Bytes("ab"));
    // The later write replaces the "b" at offset 3, giving "01ac".
    edit.Write(3, Bytes("c"));
    edit.Write(12, Bytes("end"));
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::EMode::ReadWrite));
    ASSERT_TRUE(edit.Commit(file, nullptr));

    // Built with a length, because the content holds zero bytes.
    const std::string edited("01ac456789\0\0end", 15);
    EXPECT_EQ(folder.Read("run.log"), edited);
    EXPECT_EQ(SortedNames(folder.Path()), std::vector<std::string>{"run.log"});
    // The file that was handed in reads the edited file now.
    std::string read(edited.size(), '\0');
    // The file object that was handed in reads the new content from its start.
    ASSERT_TRUE(file.Seek(0));
    EXPECT_EQ(file.Read(read.data(), read.size()), edited.size());
    EXPECT_EQ(read, edited);
}

// Whatever step fails, and whenever the program is killed, the file is the old one or the new one.
TEST(FileEditTest, AFailureOrKillAtAnyStepLeavesTheOldFileOrTheNew)
{
    CTempFolder folder;
    const std::string oldContent = "0123456789";
    const std::string newContent = std::string("01XY456789\0\0!", 13);
    const std::string path = folder.Write("run.log", oldContent);
    // Built with no step to fail, it only counts steps, so this edit succeeds.
    CFaultyFileSteps counting;
    ASSERT_TRUE(Edit(path, &counting));
    ASSERT_EQ(folder.Read("run.log"), newContent);
    // The copy written, pushed to the disk, renamed, the folder pushed.
    ASSERT_EQ(counting.StepsTaken(), 4);

    for (int failAt = 1; failAt <= counting.StepsTaken(); ++failAt) {
        folder.Write("run.log", oldContent);
        std::string killed;
        // The callback reads the file as it stands at the moment the chosen step fails.
        CFaultyFileSteps steps(failAt, [&] { killed = folder.Read("run.log"); });
        const bool done = Edit(path, &steps);
        EXPECT_TRUE(killed == oldContent || killed == newContent) << "killed at step " << failAt;
        // Commit's return value decides which of the two contents is expected.
        EXPECT_EQ(folder.Read("run.log"), done ? newContent : oldContent) << "failed at step " << failAt;
        EXPECT_EQ(SortedNames(folder.Path()), std::vector<std::string>{"run.log"}) << "failed at step " << failAt;
    }
}

TEST(FileEditTest, AMissingFileIsNoEditAndNoNewFile)
{
    CTempFolder folder;
    CFileEdit edit;
    edit.Write(0, Bytes("x"));
    // No file is created, and LastError gives ENOENT.
    EXPECT_FALSE(Commit(edit, folder.File("gone.log"), nullptr));
    EXPECT_EQ(edit.LastError(), ENOENT);
    EXPECT_TRUE(SortedNames(folder.Path()).empty());
}

TEST(FileEditTest, AFileOpenedForReadingIsNotEdited)
{
    CTempFolder folder;
    const std::string path = folder.Write("run.log", "0123");
    CFileEdit edit;
    edit.Write(0, Bytes("x"));
    // A file opened only for reading fails with EBADF before anything is written.
    EXPECT_FALSE(Commit(edit, path, nullptr, CFile::EMode::Read));
    EXPECT_EQ(edit.LastError(), EBADF);
    EXPECT_EQ(folder.Read("run.log"), "0123");
    EXPECT_EQ(SortedNames(folder.Path()), std::vector<std::string>{"run.log"});
}

TEST(ReplacingFileTest, TheNewFileKeepsTheRightsAndTheLinkStaysALink)
{
    CTempFolder folder;
    const std::string path = folder.Write("Runlogix.ini", "old");
    // The rights 0640 are set on the target so they can be checked after the commit.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const std::string link = folder.File("settings link.ini");
    ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);

    CReplacingFile file;
    // The file is created through the link. The commit writes the linked file and keeps the link
    // as it was.
    ASSERT_TRUE(file.Create(link));
    ASSERT_TRUE(file.Write(Bytes("new")));
    ASSERT_TRUE(file.Commit());

    EXPECT_EQ(folder.Read("Runlogix.ini"), "new");
    struct stat info {};
    ASSERT_EQ(::lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask takes in the setuid, setgid and sticky bits as well as the usual rights.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(ReplacingFileTest, WithoutCommitTheTargetStaysAndNoCopyIsLeft)
{
    CTempFolder folder;
    folder.Write("answer.json", "old");
    {
        CReplacingFile file;
        ASSERT_TRUE(file.Create(folder.File("answer.json")));
        ASSERT_TRUE(file.Write(Bytes("half")));
    }
    EXPECT_EQ(folder.Read("answer.json"), "old");
    EXPECT_EQ(SortedNames(folder.Path()), std::vector<std::string>{"answer.json"});
}

TEST(ReplacingFileTest, OnlyStaleCopiesOfTheFileAreRemoved)
{
    CTempFolder folder;
    const std::string settings = folder.Write("Runlogix.ini", "[global]\n");
    // Writes a copy and sets both its access time and its modification time the given number of
    // seconds into the past.
    const auto age = [&](const std::string& name, std::time_t seconds) {
        const std::string path = folder.Write(name, "copy");
        const timespec times[2] = {{std::time(nullptr) - seconds, 0}, {std::time(nullptr) - seconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    };
    age(".Runlogix.ini.a8Xk2Q", 3600); // left by a kill an hour ago
    age(".Runlogix.ini.Zz09aB", 5);    // a write under way in another process
    age(".Runlogix.ini.a8-k2Q", 3600); // names a temporary file never has
    age(".Runlogix.ini.a8Xk2", 3600);
    age(".other.ini.a8Xk2Q", 3600);

    // Only the hour-old copy named as the file plus six letters or digits is removed. A recent
    // copy, a suffix with a "-", a suffix of five characters and copies of another file all stay.
    RemoveStaleReplacements(settings);

    EXPECT_EQ(SortedNames(folder.Path()),
              (std::vector<std::string>{".Runlogix.ini.Zz09aB", ".Runlogix.ini.a8-k2Q", ".Runlogix.ini.a8Xk2",
                                        ".other.ini.a8Xk2Q", "Runlogix.ini"}));
}

} // namespace
} // namespace rlx
