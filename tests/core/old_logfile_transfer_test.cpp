/*
 * Tests the offer to copy logfiles from old Runlogix and Veltrix installations into event folders
 * of the data folder. OldLogfileSources reads the old folders from the settings, with defaults
 * under the home folder. TransferOldLogfiles then asks about each installation in turn through the
 * prompter, copies its .log files on Yes, and reports completion or failure. The fixture lays out
 * the folders in a temporary folder and scripts the answers. Tests inspect the recorded questions,
 * messages, status lines, wait-cursor depth and the files left in each folder.
 */
#include "core/old_logfile_transfer.h"

#include "core/ini_file.h"
#include "platform/recording_prompter.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace rlx {
namespace {

namespace fs = std::filesystem;

// This caption is shared by the completion and error messages; the question carries a caption of
// its own.
constexpr const char* kCaption = "Runlogix Transferring Logfiles";
// The tests compare whole texts, so any change in the question's wording must be matched here.
constexpr const char* kRunlogixQuestion =
    "Old RUNLOGIX logfiles found.\n\nDo you want me to copy them to the new standard location?  If you do, they "
    "will be copied to the event folder called 'Old Runlogix Logfiles'.";
constexpr const char* kVeltrixQuestion =
    "Old VELTRIX/CHRONOVA logfiles found.\n\nDo you want me to copy them to the new standard location?  If you do, "
    "they will be copied to the event folder called 'Old Veltrix Logfiles'.";

// A home folder whose old installations sit where the settings' defaults expect them, and an empty
// data folder that receives the events.
class OldLogfileTransferTest : public ::testing::Test {
protected:
    test::CTempFolder m_folder;
    // The settings file is written and the CIniFile is then built from the path Write returns.
    // This relies on m_folder being declared, and so constructed, first.
    CIniFile m_ini{m_folder.Write("Runlogix.ini", "[global]\nversion=8.0.0\n")};
    CRecordingPrompter m_prompter;
    // Members are initialised in declaration order, so each path may be built from the ones above
    // it.
    std::string m_home = m_folder.File("home");
    std::string m_oldRunlogix = m_home + "/Kestronix/Runlogix";
    std::string m_oldVeltrix = m_home + "/Kestronix/Veltrix";
    std::string m_events = m_folder.File("My Runlogix");
    std::string m_runlogixEvent = m_events + "/Old Runlogix Logfiles";
    std::string m_veltrixEvent = m_events + "/Old Veltrix Logfiles";

    // Only the data folder exists at the start; an old installation folder appears only once a
    // test writes into it.
    void SetUp() override { fs::create_directories(m_events); }

    // Writes a file anywhere inside the test's folder, making its folders first.
    void WriteFile(const std::string& path, const std::string& content) const
    {
        // Every parent folder is created first, so paths several levels deep, such as those under
        // home, can be written.
        fs::create_directories(fs::path(path).parent_path());
        (void)m_folder.Write(Relative(path), content);
    }
    std::string ReadFile(const std::string& path) const { return m_folder.Read(Relative(path)); }
    // Converts an absolute test path into one relative to the temporary folder, which is the form
    // Write and Read take.
    std::string Relative(const std::string& path) const { return fs::relative(path, m_folder.Path()).string(); }

    // Sources are re-read from the current settings on every call, so a setting written earlier in
    // a test is honoured.
    void Transfer() { TransferOldLogfiles(m_prompter, OldLogfileSources(m_ini, m_home), m_events); }

    // Keeps only messages marked as questions, dropping completion and error notices.
    std::vector<std::string> Questions() const
    {
        std::vector<std::string> texts;
        for (const CRecordingPrompter::SMessage& message : m_prompter.Messages()) {
            if (message.question)
                texts.push_back(message.text);
        }
        return texts;
    }

    // Names are sorted so comparisons don't depend on directory order. The error_code overload
    // yields an empty list for a missing folder instead of throwing.
    static std::vector<std::string> FileNames(const std::string& folder)
    {
        std::vector<std::string> names;
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// With no old folder present, nothing is asked, shown or created.
TEST_F(OldLogfileTransferTest, WithoutOldInstallationsNothingIsAsked)
{
    Transfer();
    EXPECT_TRUE(m_prompter.Messages().empty());
    EXPECT_TRUE(m_prompter.StatusLines().empty());
    EXPECT_TRUE(FileNames(m_events).empty());
}

// Only regular files ending in .log, in any case, are copied; readme.txt and the directory named
// folder.log are left out.
TEST_F(OldLogfileTransferTest, YesCopiesEveryLogfileIntoTheEventFolder)
{
    WriteFile(m_oldRunlogix + "/RUNLGX01.LOG", "first");
    WriteFile(m_oldRunlogix + "/Run 2 - b.log", "second");
    WriteFile(m_oldRunlogix + "/readme.txt", "not a logfile");
    fs::create_directories(m_oldRunlogix + "/folder.log");
    m_prompter.ScriptAnswer(EAnswer::Yes);

    Transfer();

    ASSERT_EQ(m_prompter.Messages().size(), 2u);
    const CRecordingPrompter::SMessage& question = m_prompter.Messages()[0];
    EXPECT_TRUE(question.question);
    EXPECT_EQ(question.text, kRunlogixQuestion);
    // The question uses its own caption, Yes/No buttons and Yes as the default.
    EXPECT_EQ(question.caption, "Look for old logfiles");
    EXPECT_EQ(question.buttons, EButtons::YesNo);
    EXPECT_EQ(question.defaultAnswer, EAnswer::Yes);
    EXPECT_EQ(m_prompter.Messages()[1].text, "Transfer of old Runlogix logfiles COMPLETE");
    EXPECT_EQ(m_prompter.Messages()[1].caption, kCaption);
    EXPECT_EQ(m_prompter.StatusLines(),
              (std::vector<std::string>{"Transferring Old Logfiles...", "Transferring of Old Logfiles COMPLETE."}));
    // Depth zero shows that every wait-cursor begin was matched by an end.
    EXPECT_EQ(m_prompter.WaitDepth(), 0);

    EXPECT_EQ(FileNames(m_runlogixEvent), (std::vector<std::string>{"RUNLGX01.LOG", "Run 2 - b.log"}));
    EXPECT_EQ(ReadFile(m_runlogixEvent + "/RUNLGX01.LOG"), "first");
    EXPECT_EQ(ReadFile(m_runlogixEvent + "/Run 2 - b.log"), "second");
    // Copying leaves all four entries of the old folder in place.
    EXPECT_EQ(FileNames(m_oldRunlogix).size(), 4u) << "the old files stay where they were";
}

TEST_F(OldLogfileTransferTest, NoLeavesEverythingAsItWas)
{
    WriteFile(m_oldRunlogix + "/a.log", "a");
    m_prompter.ScriptAnswer(EAnswer::No);

    Transfer();

    EXPECT_EQ(Questions(), (std::vector<std::string>{kRunlogixQuestion}));
    EXPECT_EQ(m_prompter.Messages().size(), 1u);
    EXPECT_TRUE(m_prompter.StatusLines().empty());
    // Answering No creates no event folder.
    EXPECT_FALSE(fs::exists(m_runlogixEvent));
}

// If the event folder already holds a .log file of any case, that installation is skipped without
// a question, and b.log is not copied even though it is new.
TEST_F(OldLogfileTransferTest, AnEventFolderThatHoldsLogfilesIsNotOfferedAgain)
{
    WriteFile(m_oldRunlogix + "/a.log", "a");
    WriteFile(m_oldRunlogix + "/b.log", "b");
    WriteFile(m_runlogixEvent + "/a.LOG", "copied before");

    Transfer();

    EXPECT_TRUE(m_prompter.Messages().empty());
    EXPECT_EQ(FileNames(m_runlogixEvent), (std::vector<std::string>{"a.LOG"}));
}

// Each installation gets its own question and completion message, Runlogix first, while the status
// line closes once at the end.
TEST_F(OldLogfileTransferTest, BothInstallationsAreOfferedInTurnWithOneClosingStatus)
{
    WriteFile(m_oldRunlogix + "/r.log", "r");
    WriteFile(m_oldVeltrix + "/v.LOG", "v");
    m_prompter.ScriptAnswer(EAnswer::Yes);
    m_prompter.ScriptAnswer(EAnswer::Yes);

    Transfer();

    EXPECT_EQ(Questions(), (std::vector<std::string>{kRunlogixQuestion, kVeltrixQuestion}));
    ASSERT_EQ(m_prompter.Messages().size(), 4u);
    EXPECT_EQ(m_prompter.Messages()[1].text, "Transfer of old Runlogix logfiles COMPLETE");
    EXPECT_EQ(m_prompter.Messages()[3].text, "Transfer of old Veltrix logfiles COMPLETE");
    EXPECT_EQ(m_prompter.StatusLines().back(), "Transferring of Old Logfiles COMPLETE.");
    EXPECT_EQ(m_prompter.WaitDepth(), 0);
    EXPECT_EQ(FileNames(m_runlogixEvent), (std::vector<std::string>{"r.log"}));
    EXPECT_EQ(FileNames(m_veltrixEvent), (std::vector<std::string>{"v.LOG"}));
}

// A folder named under transfer/oldrunlogixfolder replaces the default location, so the file in
// the default folder is never looked at.
TEST_F(OldLogfileTransferTest, OldFoldersNamedInTheSettingsAreUsed)
{
    const std::string elsewhere = m_folder.File("elsewhere");
    WriteFile(elsewhere + "/x.log", "x");
    WriteFile(m_oldRunlogix + "/default.log", "not looked at");
    ASSERT_TRUE(m_ini.WriteString("transfer", "oldrunlogixfolder", elsewhere));
    m_prompter.ScriptAnswer(EAnswer::Yes);

    Transfer();

    EXPECT_EQ(Questions(), (std::vector<std::string>{kRunlogixQuestion}));
    EXPECT_EQ(FileNames(m_runlogixEvent), (std::vector<std::string>{"x.log"}));
}

// A file stands where the event folder should be, so the first copy fails. The error names both
// paths and the system's text, the folder's remaining files produce no further messages, and the
// Veltrix installation is still offered.
TEST_F(OldLogfileTransferTest, ACopyFailureIsReportedAndEndsThatFolder)
{
    WriteFile(m_oldRunlogix + "/a.log", "a");
    WriteFile(m_oldRunlogix + "/b.log", "b");
    WriteFile(m_runlogixEvent, "a file where the event folder should be");
    WriteFile(m_oldVeltrix + "/v.log", "v");
    m_prompter.ScriptAnswer(EAnswer::Yes);
    m_prompter.ScriptAnswer(EAnswer::Yes);

    Transfer();

    ASSERT_EQ(m_prompter.Messages().size(), 4u);
    const CRecordingPrompter::SMessage& failure = m_prompter.Messages()[1];
    EXPECT_EQ(failure.text, "Error 20 copying logfile\n" + m_oldRunlogix + "/a.log\nto\n" + m_runlogixEvent +
                                "/a.log\n\nNot a directory");
    EXPECT_EQ(failure.caption, kCaption);
    EXPECT_EQ(failure.icon, EIcon::Error);
    EXPECT_EQ(m_prompter.Messages()[2].text, kVeltrixQuestion);
    EXPECT_EQ(m_prompter.Messages()[3].text, "Transfer of old Veltrix logfiles COMPLETE");
    EXPECT_EQ(m_prompter.WaitDepth(), 0);
}

// When nothing is copied, the closing status line is not shown, but the wait cursor still ends.
TEST_F(OldLogfileTransferTest, NothingCopiedStillEndsTheWaitCursor)
{
    WriteFile(m_oldRunlogix + "/a.log", "a");
    WriteFile(m_runlogixEvent, "a file where the event folder should be");
    m_prompter.ScriptAnswer(EAnswer::Yes);

    Transfer();

    EXPECT_EQ(m_prompter.WaitDepth(), 0);
    EXPECT_EQ(m_prompter.StatusLines(), (std::vector<std::string>{"Transferring Old Logfiles..."}));
}

// A folder that cannot be listed is reported as an error instead of a question, and the next
// installation is still offered.
TEST_F(OldLogfileTransferTest, AnUnreadableOldFolderIsReportedAndTheNextOneStillOffered)
{
    fs::create_directories(fs::path(m_oldRunlogix).parent_path());
    fs::create_directory_symlink(m_oldRunlogix, m_oldRunlogix); // a link to itself can never be opened
    WriteFile(m_oldVeltrix + "/v.log", "v");

    // This single No answers the Veltrix question, because the Runlogix folder never gets a
    // question.
    m_prompter.ScriptAnswer(EAnswer::No);
    Transfer();

    ASSERT_EQ(m_prompter.Messages().size(), 2u);
    EXPECT_EQ(m_prompter.Messages()[0].text, "Error 3 transferring logfiles\nAll or part of the path is invalid.");
    EXPECT_EQ(m_prompter.Messages()[0].caption, kCaption);
    EXPECT_EQ(m_prompter.Messages()[1].text, kVeltrixQuestion);
}

// Listed causes map to fixed texts; causes past the known set and negative ones give "Unknown File
// Exception".
TEST(FileExceptionCauseText, NamesEachCauseAndAnythingElseAsUnknown)
{
    const std::vector<std::pair<int, std::string_view>> cases{
        {0, "No error occurred."},
        {1, "An unspecified error occurred."},
        {5, "The file could not be accessed."},
        {11, "SHARE.EXE was not loaded, or a shared region was locked."},
        {13, "The disk is full."},
        {14, "The end of file was reached."},
        {15, "Unknown File Exception"},
        {-1, "Unknown File Exception"},
    };
    for (const auto& [cause, text] : cases)
        EXPECT_EQ(FileExceptionCauseText(cause), text) << cause;
}

} // namespace
} // namespace rlx
