/*
 * CopyFileReplacing is checked here. After a copy, the target holds exactly the source's bytes
 * even when its old content was longer, and the source is untouched. After a failure the function
 * returns false, errno holds the cause and the target keeps its content. In both cases the folder
 * count shows no temporary copy was left behind.
 */
#include "platform/replacing_file.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <iterator>

namespace rlx {
namespace {

TEST(FileCopyTest, ACopyReplacesTheTargetWhole)
{
    test::CTempFolder folder;
    const std::string source = folder.Write("download.log", "new run");
    const std::string target = folder.Write("Run 1.log", "an older and longer run");

    ASSERT_TRUE(CopyFileReplacing(source, target));

    EXPECT_EQ(folder.Read("Run 1.log"), "new run");
    EXPECT_EQ(folder.Read("download.log"), "new run");
    // Only the two files written by the test remain in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
}

TEST(FileCopyTest, AFailedCopyLeavesTheTargetAsItWas)
{
    struct SCase {
        const char* name;
        const char* source;
        const char* target;
        int error;
    };
    // A missing source and a missing target folder both fail with ENOENT.
    const SCase cases[] = {
        {"source missing", "gone.log", "Run 1.log", ENOENT},
        {"target folder missing", "download.log", "no folder/Run 1.log", ENOENT},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::CTempFolder folder;
        folder.Write("download.log", "new run");
        folder.Write("Run 1.log", "kept");
        // errno is cleared, so the check below sees only what the failed copy set.
        errno = 0;

        EXPECT_FALSE(CopyFileReplacing(folder.File(c.source), folder.File(c.target)));

        EXPECT_EQ(errno, c.error);
        EXPECT_EQ(folder.Read("Run 1.log"), "kept");
        // Nothing half-copied is left behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
    }
}

} // namespace
} // namespace rlx
