/*
 * Tests the notes-file helpers. NotesOpenFailureText turns permission errors (EACCES, EPERM,
 * EROFS) into a write-protected notice, and any other error into "Error n closing logfile" with
 * the path on the next line. CNotesFile reports a failed open under the caption it was given.
 * IsStillTheLogfile fails once the opened file has been removed, even after another file takes its
 * name.
 */
#include "logfile/notes_file.h"
#include "logfile/scripted_logfile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>

namespace rlx {
namespace {

struct SFailureCase {
    int errorNumber;
    const char* text;
};

class NotesOpenFailureTest : public ::testing::TestWithParam<SFailureCase> {};

TEST_P(NotesOpenFailureTest, AFileThatMayNotBeWrittenIsWriteProtected)
{
    EXPECT_EQ(NotesOpenFailureText(GetParam().errorNumber, "/runs/Run 4.log"), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, NotesOpenFailureTest,
    ::testing::Values(SFailureCase{EACCES, "Logfile is write-protected.  Notes can not be viewed or changed."},
                      SFailureCase{EPERM, "Logfile is write-protected.  Notes can not be viewed or changed."},
                      SFailureCase{EROFS, "Logfile is write-protected.  Notes can not be viewed or changed."},
                      SFailureCase{ENOENT, "Error 2 closing logfile\n/runs/Run 4.log"},
                      SFailureCase{EISDIR, "Error 21 closing logfile\n/runs/Run 4.log"}));

TEST(NotesFile, AMissingLogfileIsToldWithTheTypesCaption)
{
    test::SLogfileEnvironment environment;
    CNotesFile notes(environment.folder.File("gone.log"), "Veltrix Run Notes Error", environment.prompter);
    // Opening a file that does not exist fails and shows one message.
    EXPECT_FALSE(notes.Open());
    ASSERT_EQ(environment.prompter.Messages().size(), 1U);
    EXPECT_EQ(environment.prompter.Messages()[0].caption, "Veltrix Run Notes Error");
}

TEST(NotesFile, NotesAreNotSavedIntoALogfileDeletedOrReplacedMeanwhile)
{
    test::SLogfileEnvironment environment;
    const std::string path = environment.folder.Write("Run 4.log", "logfile");
    CNotesFile notes(path, "Veltrix Run Notes Error", environment.prompter);
    ASSERT_TRUE(notes.Open());
    EXPECT_TRUE(notes.IsStillTheLogfile());

    // The file is removed and then written again under the same name; both checks fail, so a
    // matching path alone is not enough.
    ASSERT_EQ(std::remove(path.c_str()), 0);
    EXPECT_FALSE(notes.IsStillTheLogfile());
    environment.folder.Write("Run 4.log", "another logfile of the same name");
    EXPECT_FALSE(notes.IsStillTheLogfile());
    // Each of the two failed checks adds one message.
    ASSERT_EQ(environment.prompter.Messages().size(), 2U);
    EXPECT_EQ(environment.prompter.Messages()[0].caption, "Veltrix Run Notes Error");
}

} // namespace
} // namespace rlx
