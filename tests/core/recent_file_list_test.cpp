/*
 * Tests the recent file list kept in the "Recent File List" section under keys File1 to File4.
 * AddRecentFile puts a path on top, drops its earlier copy, and drops the oldest entry beyond
 * four. RemoveRecentFile takes one path out and moves later ones up. ReadRecentFiles returns the
 * entries newest first and skips empty ones. A failed write is reported through the prompter's
 * debug lines and returns false.
 */
#include "core/recent_file_list.h"

#include "core/ini_file.h"
#include "platform/recording_prompter.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rlx {
namespace {

using Files = std::vector<std::string>;

struct SAddCase {
    const char* name;
    Files added;
    Files expected;
};

class RecentFileListTest : public ::testing::TestWithParam<SAddCase> {};

TEST_P(RecentFileListTest, AddingKeepsTheNewestFourOnce)
{
    // Each case starts from fresh settings, so no list is shared between cases.
    test::CTempFolder folder;
    CIniFile ini(folder.Write("Runlogix.ini", "[global]\nversion=8.0.0\n"));
    CRecordingPrompter prompter;
    for (const std::string& path : GetParam().added)
        ASSERT_TRUE(AddRecentFile(ini, prompter, path));
    EXPECT_EQ(ReadRecentFiles(ini), GetParam().expected);
}

// Paths compare whole, so the same name in another folder is a separate entry. Adding an empty
// path leaves the list as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecentFileListTest,
    ::testing::Values(
        SAddCase{"One", {"/d/a.log"}, {"/d/a.log"}},
        SAddCase{"NewestFirst", {"/d/a.log", "/d/b.log", "/d/c.log"}, {"/d/c.log", "/d/b.log", "/d/a.log"}},
        SAddCase{"OldestDropsOffAfterFour",
                 {"/d/a.log", "/d/b.log", "/d/c.log", "/d/d.log", "/d/e.log"},
                 {"/d/e.log", "/d/d.log", "/d/c.log", "/d/b.log"}},
        SAddCase{"ReopenedFileMovesToTheTop",
                 {"/d/a.log", "/d/b.log", "/d/c.log", "/d/a.log"},
                 {"/d/a.log", "/d/c.log", "/d/b.log"}},
        SAddCase{"SameNameInAnotherFolderIsAnotherFile", {"/d/a.log", "/e/a.log"}, {"/e/a.log", "/d/a.log"}},
        SAddCase{"EmptyPathChangesNothing", {"/d/a.log", ""}, {"/d/a.log"}}),
    [](const ::testing::TestParamInfo<SAddCase>& testCase) { return std::string(testCase.param.name); });

// Only File1 to File4 of this section are read. File5 and the global key are ignored, and the
// empty File2 leaves no gap.
TEST(RecentFileList, ReadsItsOwnSectionAndSkipsEmptyEntries)
{
    test::CTempFolder folder;
    CIniFile ini(folder.Write("Runlogix.ini", "[global]\nFile1=/not/this.log\n"
                                              "[Recent File List]\nFile1=/d/x.log\nFile2=\nFile3=/d/y.log\n"
                                              "File5=/d/beyond.log\n"));
    EXPECT_EQ(ReadRecentFiles(ini), (Files{"/d/x.log", "/d/y.log"}));
}

TEST(RecentFileList, AddingOverAHoleClearsTheStaleKeys)
{
    test::CTempFolder folder;
    CIniFile ini(folder.Write("Runlogix.ini", "[Recent File List]\nFile1=/d/x.log\nFile2=\nFile3=/d/y.log\n"
                                              "File4=/d/x.log\n"));
    CRecordingPrompter prompter;
    // Adding rewrites the list compactly, with x on top and y after it. Keys that are no longer
    // needed are set empty rather than left holding old paths.
    ASSERT_TRUE(AddRecentFile(ini, prompter, "/d/x.log"));
    EXPECT_EQ(ReadRecentFiles(ini), (Files{"/d/x.log", "/d/y.log"}));
    EXPECT_EQ(ini.GetString("Recent File List", "File3", "absent"), "");
    EXPECT_EQ(ini.GetString("Recent File List", "File4", "absent"), "");
}

TEST(RecentFileList, RemovingMovesTheLaterEntriesUp)
{
    test::CTempFolder folder;
    CIniFile ini(folder.Write("Runlogix.ini", "[Recent File List]\nFile1=/d/a.log\nFile2=/d/gone.log\n"
                                              "File3=/d/b.log\nFile4=/d/c.log\n"));
    CRecordingPrompter prompter;
    // Removing a path moves later entries up one key and empties the last. Removing a path that
    // isn't listed still succeeds and changes nothing.
    ASSERT_TRUE(RemoveRecentFile(ini, prompter, "/d/gone.log"));
    EXPECT_EQ(ReadRecentFiles(ini), (Files{"/d/a.log", "/d/b.log", "/d/c.log"}));
    EXPECT_EQ(ini.GetString("Recent File List", "File4", "absent"), "");
    ASSERT_TRUE(RemoveRecentFile(ini, prompter, "/d/never.log"));
    EXPECT_EQ(ReadRecentFiles(ini), (Files{"/d/a.log", "/d/b.log", "/d/c.log"}));
}

TEST(RecentFileList, AnUnwritableSettingsFileIsReported)
{
    test::CTempFolder folder;
    // The folder does not exist, so the write fails and a later read finds no entries.
    CIniFile ini(folder.File("no such folder/Runlogix.ini"));
    CRecordingPrompter prompter;
    EXPECT_FALSE(AddRecentFile(ini, prompter, "/d/a.log"));
    EXPECT_TRUE(ReadRecentFiles(ini).empty());
    EXPECT_FALSE(prompter.DebugLines().empty());
}

} // namespace
} // namespace rlx
