/*
 * Runs CopyDashFolder over the dash folder on a drive and checks what lands in the dash events
 * folder under the data root. Subfolder names are kept, and files end in .log in any letter case.
 * A file without a recording is kept under a "-x-" name and hidden. Other files stay on the drive,
 * and folders emptied by the move are removed. The summary message counts only recordings newly
 * copied.
 */
#include "collect/dash_copy.h"

#include "collect/run_name.h"
#include "collect_fixture.h"

#include <gtest/gtest.h>

namespace rlx::test {
namespace {

class DashCopyTest : public CollectTest {
protected:
    // The dash folder and the dash events folder come from the library's constants, so the tests
    // follow them.
    std::string m_dash = m_card + kDashFolder;
    std::string m_target = m_dataRoot + "/" + kDashEventsFolder;
};

TEST_F(DashCopyTest, LogfilesMoveIntoTheDashEvents)
{
    WriteFile(m_dash + "/Run A/Run 1 - a.log", kRecording);
    WriteFile(m_dash + "/Run A/Run 2 - b.log", kNoRecording);
    WriteFile(m_dash + "/Run A/readme.txt", "stays");
    WriteFile(m_dash + "/Run B/Run 1 - c.LOG", kRecording);

    CopyDashFolder(m_context, m_card);

    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Successfully processed/copied 2 Logfiles."});
    EXPECT_EQ(ReadFile(m_target + "/Run A/Run 1 - a.log"), kRecording);
    EXPECT_EQ(ReadFile(m_target + "/Run B/Run 1 - c.LOG"), kRecording);
    // A file without a recording gets "-x-" in place of its dash, is hidden, and is left out of
    // the count of 2.
    EXPECT_EQ(ReadFile(m_target + "/Run A/Run 2 -x- b.log"), kNoRecording);
    EXPECT_TRUE(m_files.HiddenNames(m_target + "/Run A").contains("Run 2 -x- b.log"));
    // What was collected is gone from the drive, and the emptied folders with it.
    EXPECT_EQ(Names(m_dash), std::vector<std::string>{"Run A"});
    EXPECT_EQ(Names(m_dash + "/Run A"), std::vector<std::string>{"readme.txt"});
}

// A same-named file that is equal to the one in the target is deleted from the drive and not
// counted. A different one is copied under the next free bracket: [2] is taken, so it becomes [3].
TEST_F(DashCopyTest, SameNameIsDeletedOnlyWhenTheFilesAreEqual)
{
    WriteFile(m_target + "/Ev/same.log", kRecording);
    WriteFile(m_target + "/Ev/other.log", "older run");
    WriteFile(m_target + "/Ev/other [2].log", "older still");
    WriteFile(m_dash + "/Ev/same.log", kRecording);
    WriteFile(m_dash + "/Ev/other.log", kRecording);

    CopyDashFolder(m_context, m_card);

    EXPECT_EQ(ReadFile(m_target + "/Ev/other.log"), "older run");
    EXPECT_EQ(ReadFile(m_target + "/Ev/other [2].log"), "older still");
    EXPECT_EQ(ReadFile(m_target + "/Ev/other [3].log"), kRecording);
    EXPECT_EQ(Names(m_target + "/Ev"),
              (std::vector<std::string>{"other [2].log", "other [3].log", "other.log", "same.log"}));
    // Once every file has left, the drive's top folder is removed as well.
    EXPECT_FALSE(std::filesystem::exists(m_card + "Kestronix"));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Successfully processed/copied 1 Logfiles."});
}

TEST_F(DashCopyTest, FailedCopyKeepsTheSource)
{
    WriteFile(m_dash + "/Ev/a.log", kRecording);
    m_files.SetFault([](EFileStep step, const std::string&) { return step == EFileStep::Write ? ENOSPC : 0; });
    CopyDashFolder(m_context, m_card);
    EXPECT_EQ(ReadFile(m_dash + "/Ev/a.log"), kRecording);
    EXPECT_TRUE(Names(m_target + "/Ev").empty());
    // Nothing was copied, so the summary reports no recordings even though the drive held one, and
    // the source file stays.
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"The USB Storage did NOT have any actual logfile recordings."});
}

TEST_F(DashCopyTest, EmptyDashFolderSaysSo)
{
    std::filesystem::create_directories(m_dash);
    CopyDashFolder(m_context, m_card);
    ASSERT_EQ(m_prompter.Messages().size(), 1U);
    EXPECT_EQ(m_prompter.Messages()[0].caption, "Copying USB Storage to PC");
    // A dash folder with nothing in it is removed even though nothing was copied.
    EXPECT_FALSE(std::filesystem::exists(m_card + "Kestronix"));
}

} // namespace
} // namespace rlx::test
