/*
 * Tests the delete and rename commands on real files in a temporary folder, with a recording
 * prompter whose answers are scripted. DeleteRun works on a synthetic Runlogix logfile opened
 * through the holder and moved to session 1. DeleteLogfile asks Yes/No/Cancel, deletes only on
 * Yes, and calls the close callback first when the chosen path is the document's own file, even
 * when that path is written another way. RenameLogfile either moves the file or reports the error
 * number and leaves the data where it was. Failures are checked by message text and caption.
 */
#include "logfile/logfile_file_commands.h"

#include "formats/logfile_factory.h"
#include "logfile/logfile_holder.h"
#include "scripted_logfile.h"
#include "synth/runlogix_synth.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace rlx {
namespace {

using test::CFakeDocument;
using test::SLogfileEnvironment;

class DeleteRunTest : public ::testing::Test {
protected:
    // The constructor only records failures, so each test checks m_logfile with ASSERT_NE before
    // using it.
    DeleteRunTest()
    {
        int error = 0;
        EXPECT_TRUE(WriteRunlogixLogfile(m_path, SSynthOptions{}, error)) << error;
        m_document.path = m_path;
        CFile file;
        EXPECT_TRUE(file.Open(m_path, CFile::EMode::Read));
        // OpenFromArchive gives null when it refuses the file, hence the guard.
        m_logfile = m_holder.OpenFromArchive(&m_document, file);
        if (m_logfile) {
            m_logfile->CountSessions(file);
            // 1 is the session reached; the delete question names it as "run 1".
            EXPECT_EQ(m_logfile->GoToSession(file, 0, EStep::Forward, "Open Run"), 1);
        }
        // Messages from opening are dropped, so that message 0 in every test is the delete
        // question.
        m_environment.prompter.Clear();
    }

    // at(0) throws instead of reading past the end when no question was shown.
    const CRecordingPrompter::SMessage& Question() const { return m_environment.prompter.Messages().at(0); }

    SLogfileEnvironment m_environment;
    // m_path is declared after m_environment because its initialiser uses the environment's
    // folder.
    std::string m_path = m_environment.folder.File("Run 4 - test.log");
    CFakeDocument m_document;
    // The real factory is used, so the logfile has its actual Runlogix type.
    CLgvLogfileHolder m_holder{m_environment.env, MakeLogfile};
    CLgvLogfile* m_logfile = nullptr;
};

TEST_F(DeleteRunTest, NoLeavesTheRun)
{
    ASSERT_NE(m_logfile, nullptr);
    m_environment.prompter.ScriptAnswer(EAnswer::No);

    EXPECT_FALSE(DeleteRun(*m_logfile, m_path, m_environment.prompter));

    const auto& messages = m_environment.prompter.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(Question().text, "Are you sure you want to\ndelete run 1 from logfile\n" + m_path + " ?");
    EXPECT_EQ(Question().caption, "Delete Run");
    EXPECT_EQ(Question().buttons, EButtons::YesNo);
    EXPECT_EQ(Question().defaultAnswer, EAnswer::No);
    EXPECT_EQ(messages[1].text, "Delete Aborted...\nNothing done.");
    EXPECT_EQ(messages[1].caption, "Delete Run");
    EXPECT_EQ(messages[1].icon, EIcon::Information);
    EXPECT_EQ(m_document.closePostedCount, 0);
    // Answering No leaves the logfile on the same session.
    EXPECT_EQ(m_logfile->GetCurrentSession(), 1);
}

// A Runlogix run is its logfile: its type says so and closes the document, the file stays.
TEST_F(DeleteRunTest, YesOnARunlogixRunClosesTheDocument)
{
    ASSERT_NE(m_logfile, nullptr);
    m_environment.prompter.ScriptAnswer(EAnswer::Yes);

    // Even a confirmed delete returns false here, because the Runlogix run is the whole logfile.
    EXPECT_FALSE(DeleteRun(*m_logfile, m_path, m_environment.prompter));

    const auto& messages = m_environment.prompter.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, "Can't find requested run");
    EXPECT_EQ(messages[1].caption, "Delete Session");
    // The close is only posted to the document; the file itself stays in place.
    EXPECT_EQ(m_document.closePostedCount, 1);
    EXPECT_TRUE(std::filesystem::exists(m_path));
}

TEST_F(DeleteRunTest, AFileThatCanNotBeOpenedIsReported)
{
    ASSERT_NE(m_logfile, nullptr);
    // The file is removed after opening, so DeleteRun's reopen fails with errno 2 (ENOENT), which
    // the message shows.
    std::filesystem::remove(m_path);
    m_environment.prompter.ScriptAnswer(EAnswer::Yes);

    EXPECT_FALSE(DeleteRun(*m_logfile, m_path, m_environment.prompter));

    const auto& messages = m_environment.prompter.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, "Unable to open file before delete,\n error 2");
    EXPECT_EQ(messages[1].caption, "Delete Run");
    EXPECT_EQ(m_document.closePostedCount, 0);
}

struct SDeleteLogfileCase {
    const char* test;
    EAnswer answer;
    const char* chosen; // relative to the folder; "./open.log" names the document's own file another way
    bool expectClosed;
    bool expectDeleted;
    // A std::string, so the folder case can build its text from EISDIR.
    std::string expectedMessage; // after the question; empty: none
    const char* expectedCaption;
};

class DeleteLogfileTest : public ::testing::TestWithParam<SDeleteLogfileCase> {};

TEST_P(DeleteLogfileTest, DeletesOnlyWhenConfirmed)
{
    const SDeleteLogfileCase& c = GetParam();
    test::CTempFolder folder;
    const std::string documentPath = folder.Write("open.log", "open");
    folder.Write("other.log", "other");
    // A directory with a logfile-like name, which deleting must refuse.
    std::filesystem::create_directory(folder.File("folder.log"));
    const std::string chosen = folder.File(c.chosen);
    CRecordingPrompter prompter;
    prompter.ScriptAnswer(c.answer);
    bool closed = false;
    bool existedWhenClosed = false;

    // The callback records whether the file still existed, which shows the close happens before
    // the delete.
    const bool deleted = DeleteLogfile(chosen, documentPath, prompter, [&] {
        closed = true;
        existedWhenClosed = std::filesystem::exists(chosen);
    });

    // Deleted is true only when the file is gone and no error was shown; in the Vanished case the
    // file is gone but false comes back with an error.
    EXPECT_EQ(deleted, c.expectDeleted && c.expectedMessage.empty());
    ASSERT_GE(prompter.Messages().size(), 1u);
    EXPECT_EQ(prompter.Messages()[0].text, "Are you sure you want to delete Logfile?");
    EXPECT_EQ(prompter.Messages()[0].caption, "Delete Logfile");
    EXPECT_EQ(prompter.Messages()[0].buttons, EButtons::YesNoCancel);
    EXPECT_EQ(closed, c.expectClosed);
    // existedWhenClosed matching expectClosed means the file was always still there when the
    // document was closed.
    EXPECT_EQ(existedWhenClosed, c.expectClosed);
    EXPECT_EQ(std::filesystem::exists(chosen), !c.expectDeleted);
    if (c.expectedMessage.empty()) {
        EXPECT_EQ(prompter.Messages().size(), 1u);
        return;
    }
    ASSERT_EQ(prompter.Messages().size(), 2u);
    EXPECT_EQ(prompter.Messages()[1].text, c.expectedMessage);
    EXPECT_EQ(prompter.Messages()[1].caption, c.expectedCaption);
}

// EAnswer::None stands for a question that could not be asked. "./open.log" must be treated as the
// document's own file, while No on open.log closes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteLogfileTest,
    ::testing::Values(SDeleteLogfileCase{"OtherFile", EAnswer::Yes, "other.log", false, true, "", ""},
                      SDeleteLogfileCase{"OwnFileClosesFirst", EAnswer::Yes, "./open.log", true, true, "", ""},
                      SDeleteLogfileCase{"No", EAnswer::No, "open.log", false, false, "", ""},
                      SDeleteLogfileCase{"Cancel", EAnswer::Cancel, "other.log", false, false, "", ""},
                      SDeleteLogfileCase{"FailedQuestion", EAnswer::None, "other.log", false, false,
                                         "Unable to confirm delete of logfile", "Delete Logfile"},
                      SDeleteLogfileCase{"Vanished", EAnswer::Yes, "gone.log", false, true, "Error 2 deleting logfile",
                                         "Delete Logfile Error"},
                      SDeleteLogfileCase{"AFolderIsNoLogfile", EAnswer::Yes, "folder.log", false, false,
                                         "Error " + std::to_string(EISDIR) + " deleting logfile",
                                         "Delete Logfile Error"}),
    [](const ::testing::TestParamInfo<SDeleteLogfileCase>& testCase) { return std::string(testCase.param.test); });

TEST(RenameLogfileTest, MovesTheFile)
{
    test::CTempFolder folder;
    const std::string oldPath = folder.Write("Run 1 - a.log", "run");
    const std::string newPath = folder.File("Run 2 - a.log");
    CRecordingPrompter prompter;

    EXPECT_TRUE(RenameLogfile(oldPath, newPath, prompter));

    EXPECT_FALSE(std::filesystem::exists(oldPath));
    EXPECT_EQ(folder.Read("Run 2 - a.log"), "run");
    EXPECT_TRUE(prompter.Messages().empty());
}

TEST(RenameLogfileTest, AFailureLeavesTheDataWhereItWas)
{
    test::CTempFolder folder;
    const std::string oldPath = folder.Write("Run 1 - a.log", "run");
    // The target folder does not exist, so the rename fails with errno 2.
    const std::string newPath = folder.File("no such folder/Run 2 - a.log");
    CRecordingPrompter prompter;

    EXPECT_FALSE(RenameLogfile(oldPath, newPath, prompter));

    EXPECT_EQ(folder.Read("Run 1 - a.log"), "run");
    ASSERT_EQ(prompter.Messages().size(), 1u);
    EXPECT_EQ(prompter.Messages()[0].text,
              "Error 2 renaming logfile from\n" + oldPath + "\nto\n" + newPath + "Data will be left in\n" + oldPath);
    EXPECT_EQ(prompter.Messages()[0].caption, "Rename Logfile Error");
}

} // namespace
} // namespace rlx
