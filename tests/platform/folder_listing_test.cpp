/*
 * Folder helpers from platform/paths.h are checked here. ListFileNames lists only the plain files
 * of a folder, not subfolders or what they hold, and returns nothing for a missing folder.
 * HiddenFileNames reads the names listed in the folder's ".hidden" file. IsSameFile compares paths
 * as files, not as text.
 */
#include "platform/paths.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace rlx {
namespace {

TEST(FolderListingTest, ListsTheFilesOfTheFolderOnly)
{
    test::CTempFolder folder;
    folder.Write("Run 1 - a.log", "");
    folder.Write("notes.txt", "");
    std::filesystem::create_directory(folder.File("Sample Event"));
    folder.Write("Sample Event/Run 2 - b.log", "");

    // The listing order is not fixed, so the names are sorted before they are compared.
    std::vector<std::string> names = ListFileNames(folder.Path());
    std::sort(names.begin(), names.end());

    EXPECT_EQ(names, (std::vector<std::string>{"Run 1 - a.log", "notes.txt"}));
    EXPECT_TRUE(ListFileNames(folder.File("no such folder")).empty());
}

TEST(FolderListingTest, HiddenFilesAreTheOnesTheHiddenFileLists)
{
    test::CTempFolder folder;
    EXPECT_TRUE(HiddenFileNames(folder.Path()).empty());

    // Lines may end in CR LF or LF. The CR is not part of the name, and a blank line adds no name.
    folder.Write(".hidden", "Run 2 - h.log\r\n\nRun 7 - old.log\n");

    EXPECT_EQ(HiddenFileNames(folder.Path()), (std::set<std::string>{"Run 2 - h.log", "Run 7 - old.log"}));
}

TEST(FolderListingTest, SameFileSeesThroughOtherSpellings)
{
    test::CTempFolder folder;
    const std::string path = folder.Write("Run 1 - a.log", "");
    folder.Write("Run 2 - b.log", "");

    // A "." step in the path still names the same file.
    EXPECT_TRUE(IsSameFile(path, folder.Path() + "/./Run 1 - a.log"));
    EXPECT_FALSE(IsSameFile(path, folder.File("Run 2 - b.log")));
    EXPECT_FALSE(IsSameFile(path, folder.File("gone.log")));
    // Two identical spellings of a missing file count as the same, while a missing file and an
    // existing one do not.
    EXPECT_TRUE(IsSameFile(folder.File("gone.log"), folder.File("gone.log")));
}

} // namespace
} // namespace rlx
