/*
 * Opens logfiles through the document manager and tests its menu commands. Next, Previous and
 * First run move through a folder of Runlogix runs by run number and pass over hidden runs. In a
 * Veltrix logfile that holds several runs, the same commands reopen the file at another run. Open
 * Run asks for a run in a modal dialog. Delete and Rename pick a file through the fixture's
 * chooser, which records each request in choices and answers with chosenFile. Every command is
 * followed by Settle, so that opens and closes finish before anything is checked. Other tests
 * cover when commands are enabled and how time-graph commands are routed to the time pane.
 */
#include "doc_test_support.h"

#include "synth/synth_file.h"
#include "synth/veltrix_synth.h"
#include "ui/open_run_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QSpinBox>

namespace rlx::ui::test {
namespace {

// A folder of runs as the naming convention names them, one of each naming class after the first (the
// folder's own listing order decides within a class); run 100 is hidden.
class LogfileNavigationTest : public DocumentTest {
protected:
    LogfileNavigationTest()
    {
        // Written in an order that is neither name nor run order, so the navigation has to sort by
        // the run number: 9, 10, 100, 1000.
        for (const char* name : {"Run 10 - b.log", "Run 9 - a.log", "Run 100 - h.log", "Run 1000 - c.log"})
            m_paths[name] = WriteRun(std::string("Event/") + name);
        // The .hidden file lists run 100, which the run commands pass over. notes.txt is not a
        // logfile and takes no part.
        m_folder.Write("Event/.hidden", "Run 100 - h.log\n");
        m_folder.Write("Event/notes.txt", "not a logfile");
    }

    void Command(ECommand command)
    {
        // Settle lets the reopen that the command starts finish before the caller checks the
        // active path.
        EXPECT_TRUE(m_documents.HandleCommand(command));
        Settle();
    }

    std::map<std::string, std::string> m_paths;
};

TEST_F(LogfileNavigationTest, RunCommandsMoveThroughTheFolderByRunNumber)
{
    OpenAndSettle(m_paths["Run 9 - a.log"]);

    Command(ECommand::NextRun);
    EXPECT_EQ(ActivePath(), m_paths["Run 10 - b.log"]);
    // After 10 the next number is 100, which is hidden, so NextRun goes on to 1000.
    Command(ECommand::NextRun); // passes the hidden run 100 over
    EXPECT_EQ(ActivePath(), m_paths["Run 1000 - c.log"]);
    Command(ECommand::PreviousRun);
    EXPECT_EQ(ActivePath(), m_paths["Run 10 - b.log"]);
    Command(ECommand::FirstRun);
    EXPECT_EQ(ActivePath(), m_paths["Run 9 - a.log"]);
    EXPECT_TRUE(MessageTexts().empty());
    // One document at a time: each command closed the one before.
    EXPECT_EQ(m_documents.Documents().size(), 1u);
    // The title ends with ":1", the run within the logfile that is shown.
    EXPECT_EQ(m_window.title, QStringLiteral("Kestronix Run 9 - a.log:1"));
}

TEST_F(LogfileNavigationTest, TheLastRunOfTheFolderStaysWithAMessage)
{
    OpenAndSettle(m_paths["Run 1000 - c.log"]);

    // There is no run after 1000, so the same logfile stays open and the user gets one message
    // saying so.
    Command(ECommand::NextRun);

    EXPECT_EQ(ActivePath(), m_paths["Run 1000 - c.log"]);
    ASSERT_EQ(m_prompter.Messages().size(), 1u);
    EXPECT_EQ(m_prompter.Messages()[0].text, "No additional logfiles found.\nMost recent logfile will be reopened.");
    EXPECT_EQ(m_prompter.Messages()[0].caption, "Open Another Logfile");
}

TEST_F(LogfileNavigationTest, AHiddenRunIsLeftByItsNeighbours)
{
    OpenAndSettle(m_paths["Run 100 - h.log"]);

    // Opened directly, the hidden run still has neighbours; Previous goes from 100 to 10.
    Command(ECommand::PreviousRun);

    EXPECT_EQ(ActivePath(), m_paths["Run 10 - b.log"]);
}

// A Veltrix logfile of three runs; Veltrix logfiles hold several runs.
class LegacyRunTest : public DocumentTest {
protected:
    LegacyRunTest()
    {
        SVeltrixSynthOptions options;
        options.runs = 3;
        int error = 0;
        // The synthesised bytes are written to race.log; if the write fails, the error code is
        // reported.
        EXPECT_TRUE(WriteSynthBytes(m_path, SynthesizeVeltrix(options).bytes, error)) << error;
        OpenAndSettle(m_path);
    }

    std::string m_path = m_folder.File("race.log");
};

TEST_F(LegacyRunTest, RunCommandsReopenTheLogfileAtAnotherRun)
{
    // The logfile opens at its last run, the third.
    EXPECT_EQ(m_window.title, QStringLiteral("Kestronix race.log:3"));

    // Each run command reopens the same file at another run; only the number after the colon
    // changes.
    EXPECT_TRUE(m_documents.HandleCommand(ECommand::PreviousRun));
    Settle();
    EXPECT_EQ(m_window.title, QStringLiteral("Kestronix race.log:2"));

    EXPECT_TRUE(m_documents.HandleCommand(ECommand::FirstRun));
    Settle();
    EXPECT_EQ(m_window.title, QStringLiteral("Kestronix race.log:1"));
    EXPECT_EQ(m_documents.Documents().size(), 1u);
    EXPECT_TRUE(m_requests.Empty());
}

// The loading thread asks which run to open; the dialog runs on the GUI thread while it waits.
TEST_F(LegacyRunTest, OpenRunAsksWhichRun)
{
    QString title;
    QStringList labels;
    int offered = 0;
    QTimer answerer;
    // The timer polls every 5 ms until the Open Run dialog is the active modal window. It then
    // records the title, the labels and the run offered, picks run 2 and accepts.
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<COpenRunDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        title = dialog->windowTitle();
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            labels << label->text();
        auto* run = dialog->findChild<QSpinBox*>();
        offered = run->value();
        run->setValue(2);
        dialog->accept();
    });
    answerer.start(5);

    EXPECT_TRUE(m_documents.HandleCommand(ECommand::OpenRun));
    Settle();

    EXPECT_EQ(title, QStringLiteral("Open Run"));
    EXPECT_TRUE(labels.contains(QStringLiteral("Run No."))) << labels.join(u'|').toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("(Last run in logfile shown initially)")));
    // The run offered first is 3, the last in the logfile, as the label says.
    EXPECT_EQ(offered, 3);
    EXPECT_EQ(m_window.title, QStringLiteral("Kestronix race.log:2"));
}

class FileCommandTest : public DocumentTest {
protected:
    FileCommandTest() { OpenAndSettle(m_path); }

    std::string m_path = WriteRun("Run 4 - open.log");
};

TEST_F(FileCommandTest, DeleteRunOfARunlogixLogfileClosesItAndKeepsTheFile)
{
    // Yes confirms the delete. The run is then not found, so the document closes and the file
    // stays on disk.
    m_prompter.ScriptAnswer(EAnswer::Yes);

    EXPECT_TRUE(m_documents.HandleCommand(ECommand::DeleteRun));
    Settle();

    ASSERT_EQ(m_prompter.Messages().size(), 2u);
    // The confirmation names run 1 and the logfile's full path.
    EXPECT_EQ(m_prompter.Messages()[0].text, "Are you sure you want to\ndelete run 1 from logfile\n" + m_path + " ?");
    EXPECT_EQ(m_prompter.Messages()[1].text, "Can't find requested run");
    EXPECT_TRUE(m_documents.Documents().empty());
    EXPECT_EQ(m_documents.Frame(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(m_path));
}

TEST_F(FileCommandTest, DeletingTheOpenLogfileClosesItFirst)
{
    // The chooser answers with the open logfile itself, so the document must close before its file
    // is deleted.
    chosenFile = QString::fromStdString(m_path);
    m_prompter.ScriptAnswer(EAnswer::Yes);

    EXPECT_TRUE(m_documents.HandleCommand(ECommand::DeleteLogfile));
    Settle();

    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].title, QStringLiteral("Delete Logfile"));
    EXPECT_EQ(choices[0].folder, QString::fromStdString(m_folder.Path()));
    // The Delete chooser starts in the logfile's folder and does not ask about overwriting; Rename
    // does.
    EXPECT_FALSE(choices[0].confirmOverwrite);
    EXPECT_FALSE(std::filesystem::exists(m_path));
    EXPECT_TRUE(m_documents.Documents().empty());
    EXPECT_EQ(m_documents.Frame(), nullptr);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Are you sure you want to delete Logfile?"});
}

TEST_F(FileCommandTest, DeletingAnotherLogfileKeepsTheDocument)
{
    const std::string other = m_folder.Write("Run 5 - other.log", "other");
    chosenFile = QString::fromStdString(other);
    m_prompter.ScriptAnswer(EAnswer::Yes);

    EXPECT_TRUE(m_documents.HandleCommand(ECommand::DeleteLogfile));
    Settle();

    EXPECT_FALSE(std::filesystem::exists(other));
    EXPECT_EQ(m_documents.Documents().size(), 1u);
}

TEST_F(FileCommandTest, CancelledDialogsDoNothing)
{
    // With no answer, each chooser is cancelled. Both commands still ask once, which makes two
    // choices, and then do nothing more.
    chosenFile.reset();

    EXPECT_TRUE(m_documents.HandleCommand(ECommand::DeleteLogfile));
    EXPECT_TRUE(m_documents.HandleCommand(ECommand::RenameLogfile));
    Settle();

    EXPECT_EQ(choices.size(), 2u);
    EXPECT_TRUE(m_prompter.Messages().empty());
    EXPECT_TRUE(std::filesystem::exists(m_path));
    EXPECT_EQ(ActivePath(), m_path);
}

TEST_F(FileCommandTest, RenamingGivesTheDocumentTheNewName)
{
    const std::string renamed = m_folder.File("Run 6 - renamed.log");
    chosenFile = QString::fromStdString(renamed);

    EXPECT_TRUE(m_documents.HandleCommand(ECommand::RenameLogfile));
    Settle();

    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].title, QStringLiteral("Rename Logfile"));
    EXPECT_TRUE(choices[0].confirmOverwrite);
    EXPECT_FALSE(std::filesystem::exists(m_path));
    EXPECT_TRUE(std::filesystem::exists(renamed));
    EXPECT_EQ(ActivePath(), renamed);
    // The title becomes the new file name, and the new path is added last to the recent files.
    EXPECT_EQ(m_window.title, QStringLiteral("Run 6 - renamed.log"));
    EXPECT_EQ(m_window.recentFiles.back(), QString::fromStdString(renamed));
    EXPECT_TRUE(m_prompter.Messages().empty());
}

TEST_F(FileCommandTest, ARenameThatFailsLeavesEverythingAsItWas)
{
    const std::string unreachable = m_folder.File("no such folder/Run 6.log");
    chosenFile = QString::fromStdString(unreachable);

    EXPECT_TRUE(m_documents.HandleCommand(ECommand::RenameLogfile));
    Settle();

    ASSERT_EQ(m_prompter.Messages().size(), 1u);
    // The rename fails, with the error number shown in the message, and the logfile keeps its old
    // path and stays open.
    EXPECT_EQ(m_prompter.Messages()[0].text,
              "Error 2 renaming logfile from\n" + m_path + "\nto\n" + unreachable + "Data will be left in\n" + m_path);
    EXPECT_EQ(m_prompter.Messages()[0].caption, "Rename Logfile Error");
    EXPECT_EQ(ActivePath(), m_path);
    EXPECT_TRUE(std::filesystem::exists(m_path));
}

TEST_F(DocumentTest, CommandsNeedADocument)
{
    for (const ECommand command : {ECommand::NextRun, ECommand::DeleteRun, ECommand::DeleteLogfile,
                                   ECommand::RenameLogfile, ECommand::Export, ECommand::ZoomIn}) {
        // Without a document, commands that need one report false and are not handled. Commands
        // the documents do not deal with report nullopt.
        EXPECT_EQ(m_documents.IsCommandEnabled(command), std::optional<bool>(false));
        EXPECT_FALSE(m_documents.HandleCommand(command));
    }
    EXPECT_EQ(m_documents.IsCommandEnabled(ECommand::About), std::nullopt);
    EXPECT_EQ(m_documents.IsCommandEnabled(ECommand::OpenLogfile), std::nullopt);

    OpenAndSettle(WriteRun("Run 1 - a.log"));

    for (const ECommand command :
         {ECommand::NextRun, ECommand::DeleteRun, ECommand::DeleteLogfile, ECommand::RenameLogfile, ECommand::Export,
          ECommand::ZoomIn, ECommand::RepairTimeShift})
        EXPECT_EQ(m_documents.IsCommandEnabled(command), std::optional<bool>(true));
    // RestoreTimeShift stays disabled even with a logfile open.
    EXPECT_EQ(m_documents.IsCommandEnabled(ECommand::RestoreTimeShift), std::optional<bool>(false));
    // About is still not handled by the documents once a logfile is open.
    EXPECT_FALSE(m_documents.HandleCommand(ECommand::About));
}

// The time graph's commands go to the time pane whichever pane has the focus.
TEST_F(FileCommandTest, TimeCommandsGoToTheTimePane)
{
    // Pane (1,1) is the time pane. Its command list is cleared of anything recorded while the
    // logfile opened.
    CRecordingPane* time = Pane({1, 1});
    ASSERT_NE(time, nullptr);
    time->timeCommands.clear();

    EXPECT_TRUE(m_documents.HandleCommand(ECommand::ZoomIn));
    EXPECT_TRUE(m_documents.HandleCommand(ECommand::SetZeroTime));

    EXPECT_EQ(time->timeCommands, (std::vector<ECommand>{ECommand::ZoomIn, ECommand::SetZeroTime}));
    // Pane (1,2) receives none of the time commands.
    EXPECT_TRUE(Pane({1, 2})->timeCommands.empty());
}

class ReadoutOnlyTest : public DocumentTest {
protected:
    // The layout has a single cursor pane in one column, so no time graph is made.
    ReadoutOnlyTest() : DocumentTest("pane(1,1)=cursorpane,width=240,height=600\n") { m_settings.paneColumns = 1; }
};

// Without a time graph the readout is shown alone, and the time graph's commands find nobody.
TEST_F(ReadoutOnlyTest, TimeCommandsDoNothing)
{
    OpenAndSettle(WriteRun("Run 1 - a.log"));

    ASSERT_NE(m_documents.Frame(), nullptr);
    // With no time pane the frame shows the readout alone as its only view.
    EXPECT_EQ(m_documents.Frame()->TimePane(), nullptr);
    EXPECT_EQ(m_documents.Frame()->Views().size(), 1u);
    // ZoomIn is disabled and not handled, so no pane receives it and no message is shown.
    EXPECT_EQ(m_documents.IsCommandEnabled(ECommand::ZoomIn), std::optional<bool>(false));
    EXPECT_FALSE(m_documents.HandleCommand(ECommand::ZoomIn));
    EXPECT_TRUE(Pane({1, 1})->timeCommands.empty());
    EXPECT_TRUE(MessageTexts().empty());
}

} // namespace
} // namespace rlx::ui::test
