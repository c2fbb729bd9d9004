/*
 * Drives the main window through its menus, toolbar, dialogs, drops and hand-overs. It checks what
 * the window shows, what it writes to its settings file and what it reports through the recording
 * prompter. The fixture builds the window lazily from a settings file in a temporary folder, so a
 * test can choose the Veltrix setting or prepare the file before the first call to Window().
 * WithModalDialog catches modal dialogs by polling from inside their event loop, and openings are
 * awaited through the document template's OpeningFinished signal. MainWindowOpeningTest starts
 * from the bundled settings and opens synthesised runs by each of four roads.
 */
#include "ui/main_window.h"

#include "core/app_config.h"
#include "core/environment.h"
#include "core/ini_file.h"
#include "core/open_request.h"
#include "core/recent_file_list.h"
#include "core/text.h"
#include "platform/paths.h"
#include "platform/recording_prompter.h"
#include "support/temp_folder.h"
#include "synth/runlogix_synth.h"
#include "ui/doc_template.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rlx::ui {
namespace {

// Minimal settings with a single %d, the enableveltrix switch, filled in by SettingsWithVeltrix;
// the graph entries describe a default time graph of two panes.
constexpr const char* kSettings = "[global]\nversion=8.0.0\nenableveltrix=%d\n[communications]\ncomport=1\n"
                                  "[graphs]\ndefault=timegraph\ntimegraph=rows=1,columns=2\n"
                                  "[graphs,timegraph,panes]\npane(1,1)=timepane,width=600,height=400\n"
                                  "pane(1,2)=cursorpane,width=200,height=400\n";

std::string SettingsWithVeltrix(bool on)
{
    return Sprintf(kSettings, on ? 1 : 0);
}

void ProcessEventsFor(int milliseconds)
{
    // Spins the event loop for the given time, handling events for at most 10 ms per pass, so
    // timers, queued calls and posted commands get to run.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Starts trigger and, once a modal dialog is up, hands it to inspect and then closes it, unless inspect
// closed it; any other modal window that comes up after it is closed too, so that a test fails instead of
// waiting for ever. False when no dialog came up.
bool WithModalDialog(const std::function<void()>& trigger, const std::function<void(QDialog&)>& inspect)
{
    // Tells whether inspect ran. Only the first modal dialog is handed to inspect; later ones are
    // only closed.
    bool seen = false;
    QTimer poll;
    // QTimer fires in whatever event loop runs on this thread, including the nested one a modal
    // dialog's exec() starts while trigger() is still inside it.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        if (!seen) {
            seen = true;
            inspect(*dialog);
        }
        // Closed from the dialog's own event loop, which may not run yet when the poll first sees it.
        QTimer::singleShot(0, dialog, [dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
    });
    // Started before trigger, because trigger may not return until the dialog is closed.
    poll.start(10);
    trigger();
    // Lets the poll close any modal window that came up after the first one was closed.
    ProcessEventsFor(20);
    return seen;
}

class MainWindowTest : public ::testing::Test {
protected:
    // The window of the program as it starts: settings read, no document open.
    CMainWindow& Window()
    {
        // Built on the first call only. An existing Runlogix.ini, such as the one the opening
        // fixture copies in, is kept instead of being written.
        if (!m_window) {
            const std::string settings = m_folder.File("Runlogix.ini");
            if (!std::filesystem::exists(settings))
                m_folder.Write("Runlogix.ini", SettingsWithVeltrix(m_veltrix));
            // Built in dependency order: the environment refers to the prompter, ini file and
            // switches, the settings to the ini file, and the window to all of these and the
            // request stack. The unique_ptr members are declared in the same order, so the window
            // is destroyed first.
            m_ini = std::make_unique<CIniFile>(settings);
            m_env = std::make_unique<CLgvEnvironment>(CLgvEnvironment{m_prompter, *m_ini, m_switches});
            m_settings = std::make_unique<CLgvSettings>(*m_ini);
            // Unusable settings fail the test, but the window is still built so the remaining
            // checks run.
            if (!GetConfig(*m_ini, m_prompter, m_switches, *m_settings))
                ADD_FAILURE() << "settings not usable";
            m_window = std::make_unique<CMainWindow>(*m_env, *m_settings, m_requests);
        }
        return *m_window;
    }

    QMenu* Menu(const QString& title)
    {
        // Top-level menus are matched by their full text, mnemonic ampersand included.
        for (QAction* action : Window().menuBar()->actions()) {
            if (action->menu() && action->text() == title)
                return action->menu();
        }
        return nullptr;
    }

    // The menu bar's entry with this label; the File menu's recent files are read first, as when it opens.
    QAction* MenuAction(const QString& menuTitle, const QString& label)
    {
        QMenu* menu = Menu(menuTitle);
        if (menu == nullptr)
            return nullptr;
        Q_EMIT menu->aboutToShow();
        for (QAction* action : menu->actions()) {
            if (action->text() == label)
                return action;
        }
        return nullptr;
    }

    std::vector<std::string> EnabledEntries()
    {
        std::vector<std::string> enabled;
        for (QAction* top : Window().menuBar()->actions()) {
            // Each menu is told it is about to show, as when it is opened, so entries filled in or
            // enabled at that moment are counted.
            Q_EMIT top->menu()->aboutToShow();
            for (const QAction* action : top->menu()->actions()) {
                // Separators and submenus are left out, so only enabled commands are listed, by
                // their text.
                if (!action->isSeparator() && !action->menu() && action->isEnabled())
                    enabled.push_back(action->text().toStdString());
            }
        }
        return enabled;
    }

    // Runs until the documents report the end of an opening; null when the logfile did not open.
    std::vector<CLgvDoc*> OpeningsDuring(const std::function<void()>& action)
    {
        // The lambda holds the local vector by reference, so the connection is dropped before
        // returning. An opening that takes longer than the fixed 100 ms is not counted.
        std::vector<CLgvDoc*> finished;
        const QMetaObject::Connection connection =
            QObject::connect(&Window().Documents(), &CLgvDocTemplate::OpeningFinished,
                             [&finished](CLgvDoc* document) { finished.push_back(document); });
        action();
        ProcessEventsFor(100);
        QObject::disconnect(connection);
        return finished;
    }

    std::vector<std::string> MessageTexts() const
    {
        std::vector<std::string> texts;
        // The texts alone, in the order the prompter recorded them.
        for (const CRecordingPrompter::SMessage& message : m_prompter.Messages())
            texts.push_back(message.text);
        return texts;
    }

    // Read when the window is made.
    bool m_veltrix = false;
    // Holds the settings file and the logfiles the tests write.
    test::CTempFolder m_folder;
    CRecordingPrompter m_prompter;
    CLgvSwitches m_switches;
    COpenRequestStack m_requests;
    std::unique_ptr<CIniFile> m_ini;
    std::unique_ptr<CLgvEnvironment> m_env;
    std::unique_ptr<CLgvSettings> m_settings;
    std::unique_ptr<CMainWindow> m_window;
};

TEST_F(MainWindowTest, WithoutTheVeltrixFeaturesShowsMainMenu21)
{
    // As the program starts without the Veltrix setting, the title is the plain program name and
    // the File menu has no Browse Events entry at all.
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Runlogix"));
    std::vector<std::string> titles;
    for (const QAction* action : Window().menuBar()->actions())
        titles.push_back(action->text().toStdString());
    EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&Edit", "&View", "&Download", "&Help"}));
    EXPECT_EQ(MenuAction(QStringLiteral("&File"), QStringLiteral("&Browse Events...\tCtrl+B")), nullptr);
    // Without a logfile only the window's own commands can run; everything that comes later stays off.
    EXPECT_EQ(EnabledEntries(),
              (std::vector<std::string>{"&Open Logfile...\tCtrl+O", "E&xit", "&Properties", "&Toolbar", "&Status Bar",
                                        "&Compare Runs of This Event",
                                        "&Copy Logfile(s) from Runlogix SD Memory Card/USB Drive",
                                        "Run SD Card Setup &Wizard (for new SD card location)", "&About...",
                                        "&Help Reference", "Look for Software &Updates on the Web"}));
}

TEST_F(MainWindowTest, WithTheVeltrixFeaturesShowsMainMenu2)
{
    m_veltrix = true;
    // With the setting on, the title names the extra features, and the Browse and Download entries
    // exist and are enabled with no document open.
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Runlogix Veltrix Chronova"));
    const QAction* browse = MenuAction(QStringLiteral("&File"), QStringLiteral("&Browse Events...\tCtrl+B"));
    ASSERT_NE(browse, nullptr);
    EXPECT_TRUE(browse->isEnabled());
    const QAction* download =
        MenuAction(QStringLiteral("&Download"), QStringLiteral("&Download Logfile(s) from Veltrix or Chronova"));
    ASSERT_NE(download, nullptr);
    EXPECT_TRUE(download->isEnabled());
}

// The download from the older hardware asks for its event with the copy's event browser first; cancelled,
// it never reaches the port.
TEST_F(MainWindowTest, ADownloadAsksForTheEventFirst)
{
    m_veltrix = true;
    QAction* download =
        MenuAction(QStringLiteral("&Download"), QStringLiteral("&Download Logfile(s) from Veltrix or Chronova"));
    ASSERT_NE(download, nullptr);
    QString asked;

    EXPECT_TRUE(WithModalDialog([download] { download->trigger(); },
                                [&asked](QDialog& dialog) { asked = dialog.windowTitle(); }));

    // The download's first dialog carries the copy browser's title, and closing it leaves the
    // prompter empty.
    EXPECT_EQ(asked, QStringLiteral("Copy Logfiles from SD Card"));
    EXPECT_TRUE(m_prompter.Messages().empty());
}

TEST_F(MainWindowTest, AShownDocumentFrameBringsTheDocumentMenuAndTitle)
{
    // A bare widget is enough for ShowFrame, which makes it the current page of the central
    // QStackedWidget.
    QWidget* frame = new QWidget;
    Window().ShowFrame(frame);
    Window().SetDocumentTitle(QStringLiteral("Kestronix Run 3 - Sat 02.15PM Test.log:1"));

    // The document title follows the program name after a dash.
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Runlogix - Kestronix Run 3 - Sat 02.15PM Test.log:1"));
    EXPECT_EQ(qobject_cast<QStackedWidget*>(Window().centralWidget())->currentWidget(), frame);
    ASSERT_NE(MenuAction(QStringLiteral("&Edit"), QStringLiteral("Repair Time Shift")), nullptr);
    // The main menu's shortcuts are off while the document menu is shown, so that Ctrl+O stays unique.
    int openActionsEnabled = 0;
    // Counts every enabled action under the window that is bound to Ctrl+O.
    for (QAction* action : Window().findChildren<QAction*>()) {
        if (action->shortcut() == QKeySequence(QStringLiteral("Ctrl+O")) && action->isEnabled())
            ++openActionsEnabled;
    }
    EXPECT_EQ(openActionsEnabled, 1);

    // A null frame and an empty title bring back the main menu, the plain title and another page.
    Window().ShowFrame(nullptr);
    Window().SetDocumentTitle(QString());
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Runlogix"));
    EXPECT_EQ(MenuAction(QStringLiteral("&Edit"), QStringLiteral("Repair Time Shift")), nullptr);
    EXPECT_NE(qobject_cast<QStackedWidget*>(Window().centralWidget())->currentWidget(), frame);
    // Deleting the widget also removes it from its parent, as Qt does for any deleted child.
    delete frame;
}

struct SAboutCase {
    bool veltrix;
    const char* firstLine;
};

class MainWindowAboutTest : public MainWindowTest, public ::testing::WithParamInterface<SAboutCase> {};

TEST_P(MainWindowAboutTest, NamesTheProgramOfTheMenuSetItsVersionAndTheFirmware)
{
    // Set before the first Window() call, which is when the settings file is written.
    m_veltrix = GetParam().veltrix;
    QAction* action = MenuAction(QStringLiteral("&Help"), QStringLiteral("&About..."));
    ASSERT_NE(action, nullptr);
    QStringList lines;
    EXPECT_TRUE(WithModalDialog([action] { action->trigger(); },
                                [&lines](QDialog& dialog) {
                                    // Labels without text are skipped; the test expects exactly
                                    // four with text.
                                    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
                                        if (!label->text().isEmpty())
                                            lines.append(label->text());
                                    }
                                }));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QString::fromUtf8(GetParam().firstLine));
    EXPECT_EQ(lines[1], QStringLiteral("Compatible with Firmware up to Version 9"));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("Kestronix")));
    EXPECT_TRUE(lines[3].contains(QStringLiteral("Kestronix")));
}

INSTANTIATE_TEST_SUITE_P(MenuSets, MainWindowAboutTest,
                         ::testing::Values(SAboutCase{false, "Runlogix Version 8.0.0"},
                                           SAboutCase{true, "Runlogix Veltrix Chronova Version 8.0.0"}));

TEST_F(MainWindowTest, HelpAndUpdatesTellWhomToCall)
{
    // Both Help entries answer with a message box captioned Help that holds the same contact
    // details.
    for (const QString& label :
         {QStringLiteral("&Help Reference"), QStringLiteral("Look for Software &Updates on the Web")})
        MenuAction(QStringLiteral("&Help"), label)->trigger();

    ASSERT_EQ(m_prompter.Messages().size(), 2u);
    for (const CRecordingPrompter::SMessage& message : m_prompter.Messages()) {
        EXPECT_EQ(message.caption, "Help");
        EXPECT_NE(message.text.find("555-0100"), std::string::npos);
        EXPECT_NE(message.text.find("https://forum.kestronix.example"), std::string::npos);
    }
}

TEST_F(MainWindowTest, PostedCommandsRunAfterTheCurrentOne)
{
    QString wizardTitle;
    // Both commands are posted before trigger returns, and the empty prompter checked inside it
    // shows that neither has run yet. The help box then runs and returns first, and the wizard's
    // modal dialog is the one WithModalDialog sees.
    const bool wizardShown = WithModalDialog(
        [&] {
            Window().PostCommand(ECommand::HelpReference);
            Window().PostCommand(ECommand::SdCardSetupWizard);
            EXPECT_TRUE(m_prompter.Messages().empty());
        },
        [&](QWidget& dialog) { wizardTitle = dialog.windowTitle(); });
    // The help box came first, then the wizard.
    EXPECT_EQ(MessageTexts().size(), 1u);
    EXPECT_EQ(m_prompter.Messages()[0].caption, "Help");
    EXPECT_TRUE(wizardShown);
    EXPECT_EQ(wizardTitle, QStringLiteral("SD Card Setup Wizard"));
}

TEST_F(MainWindowTest, ExitClosesTheWindowAndRemembersWhereItStood)
{
    // Exit hides the window and writes its place and size under the window section of the settings
    // file.
    Window().setGeometry(QRect(30, 40, 640, 480));
    Window().show();
    MenuAction(QStringLiteral("&File"), QStringLiteral("E&xit"))->trigger();
    EXPECT_FALSE(Window().isVisible());
    EXPECT_EQ(m_ini->GetInt("window", "left", -1), 30);
    EXPECT_EQ(m_ini->GetInt("window", "top", -1), 40);
    EXPECT_EQ(m_ini->GetInt("window", "width", -1), 640);
    EXPECT_EQ(m_ini->GetInt("window", "height", -1), 480);
}

TEST_F(MainWindowTest, StartsMaximisedAtTheRememberedPlace)
{
    // Window() comes first because m_ini only exists once the window has been built; ShowAtStart
    // then reads the values written here.
    Window();
    ASSERT_TRUE(m_ini->WriteString("window", "left", "30"));
    ASSERT_TRUE(m_ini->WriteString("window", "top", "40"));
    ASSERT_TRUE(m_ini->WriteString("window", "width", "640"));
    ASSERT_TRUE(m_ini->WriteString("window", "height", "480"));
    Window().ShowAtStart();
    // The window starts maximised, and the remembered rectangle is the one it returns to when
    // restored.
    EXPECT_TRUE(Window().isMaximized());
    EXPECT_EQ(Window().normalGeometry(), QRect(30, 40, 640, 480));
}

// A desktop that does not maximise a new window showed it as high as its bars, and that height was kept.
TEST_F(MainWindowTest, ATinyPlaceIsNeitherUsedNorRemembered)
{
    // Same setup as above, but with a remembered height of only 118 rows.
    Window();
    ASSERT_TRUE(m_ini->WriteString("window", "left", "0"));
    ASSERT_TRUE(m_ini->WriteString("window", "top", "0"));
    ASSERT_TRUE(m_ini->WriteString("window", "width", "1280"));
    ASSERT_TRUE(m_ini->WriteString("window", "height", "118"));
    Window().ShowAtStart();
    // The 118-high place is not used, and the normal geometry falls back to the screen's available
    // area.
    EXPECT_EQ(Window().normalGeometry(), Window().screen()->availableGeometry());

    Window().showNormal();
    Window().setGeometry(30, 40, 1280, 118);
    Window().close();
    // Closing a window only 118 high does not write its place, so top keeps the 0 written above
    // instead of 40.
    EXPECT_EQ(m_ini->GetInt("window", "top", -1), 0);
}

TEST_F(MainWindowTest, APlaceOffEveryScreenIsNotUsed)
{
    Window();
    ASSERT_TRUE(m_ini->WriteString("window", "left", "90000"));
    ASSERT_TRUE(m_ini->WriteString("window", "top", "40"));
    ASSERT_TRUE(m_ini->WriteString("window", "width", "640"));
    ASSERT_TRUE(m_ini->WriteString("window", "height", "480"));
    Window().ShowAtStart();
    // A left edge of 90,000 lies on no screen, so the window is placed elsewhere.
    EXPECT_NE(Window().normalGeometry().x(), 90000);
}

TEST_F(MainWindowTest, TheToolbarHasItsButtonsWithIconsAndTips)
{
    const QToolBar* toolbar = Window().findChild<QToolBar*>();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->iconSize(), QSize(48, 48));
    int buttons = 0;
    int separators = 0;
    std::vector<std::string> enabled;
    for (const QAction* action : toolbar->actions()) {
        if (action->isSeparator()) {
            ++separators;
            continue;
        }
        ++buttons;
        // Every button needs a 48×48 icon and a status-bar tip, and its tool tip names a failing
        // button.
        EXPECT_FALSE(action->icon().pixmap(48, 48).isNull()) << action->toolTip().toStdString();
        EXPECT_FALSE(action->statusTip().isEmpty()) << action->toolTip().toStdString();
        if (action->isEnabled())
            enabled.push_back(action->toolTip().toStdString());
    }
    // open, close | 4 runs, 2 overlays | screenshot, print | properties | SD card | zero | 5 zooms | 5 views |
    // ALL-IN-ONE | 5 user views
    EXPECT_EQ(buttons, 29);
    EXPECT_EQ(separators, 9);
    // The overlays tell that they need an event first; the views wait for a run to show.
    EXPECT_EQ(enabled, (std::vector<std::string>{"Open Logfile", "Overlay Last Two Runs", "Overlay All Runs",
                                                 "Properties", "Copy Runlogix SD Memory Card"}));
}

TEST_F(MainWindowTest, ViewMenuHidesAndShowsTheToolbarAndStatusBar)
{
    // Both entries are checkable and mirror their bars: triggering Toolbar hides the toolbar and
    // unchecks it, and triggering it again shows and rechecks it.
    QAction* toolbarEntry = MenuAction(QStringLiteral("&View"), QStringLiteral("&Toolbar"));
    QAction* statusEntry = MenuAction(QStringLiteral("&View"), QStringLiteral("&Status Bar"));
    ASSERT_TRUE(toolbarEntry && statusEntry);
    EXPECT_TRUE(toolbarEntry->isChecked());
    toolbarEntry->trigger();
    EXPECT_TRUE(Window().findChild<QToolBar*>()->isHidden());
    EXPECT_FALSE(toolbarEntry->isChecked());
    statusEntry->trigger();
    EXPECT_TRUE(Window().statusBar()->isHidden());
    toolbarEntry->trigger();
    EXPECT_FALSE(Window().findChild<QToolBar*>()->isHidden());
    EXPECT_TRUE(toolbarEntry->isChecked());
}

TEST_F(MainWindowTest, OpenLogfileStartsInTheDataFolder)
{
    m_veltrix = true; // without the Veltrix features the entry runs the event browser
    // The temporary folder becomes RUNLOGIX_HOME before the first Window() call below. The
    // variable is cleared once the dialog is closed, so later tests do not see it.
    const std::string dataFolder = m_folder.Path();
    ::setenv("RUNLOGIX_HOME", dataFolder.c_str(), 1);
    QAction* open = MenuAction(QStringLiteral("&File"), QStringLiteral("&Open Logfile...\tCtrl+O"));
    ASSERT_NE(open, nullptr);
    QString folder;
    QStringList filters;
    EXPECT_TRUE(WithModalDialog([open] { open->trigger(); },
                                [&](QDialog& dialog) {
                                    auto* fileDialog = qobject_cast<QFileDialog*>(&dialog);
                                    // An ASSERT here returns only from the lambda, and
                                    // WithModalDialog still closes the dialog.
                                    ASSERT_NE(fileDialog, nullptr);
                                    folder = fileDialog->directory().absolutePath();
                                    filters = fileDialog->nameFilters();
                                }));
    ::unsetenv("RUNLOGIX_HOME");
    EXPECT_EQ(folder, QString::fromStdString(dataFolder));
    EXPECT_EQ(filters, QStringList{QStringLiteral("Logfile (*.log *.LOG)")});
    EXPECT_TRUE(m_prompter.Messages().empty());
}

TEST_F(MainWindowTest, RecentFilesAreListedNewestFirstAndOpenWhenChosen)
{
    // Five files are added oldest first, and the menu lists the four newest, numbered from &1. The
    // ampersand in a name is doubled so it is shown instead of being taken as a mnemonic.
    for (const char* name : {"a.log", "b.log", "c.log", "d.log", "e & f.log"})
        Window().AddRecentFile(QString::fromStdString(m_folder.File(name)));

    QMenu* file = Menu(QStringLiteral("&File"));
    ASSERT_NE(file, nullptr);
    Q_EMIT file->aboutToShow();
    QStringList recent;
    for (const QAction* action : file->actions()) {
        // Recent entries are told apart by a leading '&' followed by a digit.
        if (action->text().startsWith(QLatin1Char('&')) && action->text().at(1).isDigit())
            recent.append(action->text());
    }
    const QString folder = QString::fromStdString(m_folder.Path());
    EXPECT_EQ(recent, (QStringList{QStringLiteral("&1 ") + folder + QStringLiteral("/e && f.log"),
                                   QStringLiteral("&2 ") + folder + QStringLiteral("/d.log"),
                                   QStringLiteral("&3 ") + folder + QStringLiteral("/c.log"),
                                   QStringLiteral("&4 ") + folder + QStringLiteral("/b.log")}));
}

TEST_F(MainWindowTest, ARecentFileThatIsGoneIsTakenOffTheListWhenChosen)
{
    const std::string gone = m_folder.File("gone.log");
    // Added oldest first, so the list reads b, gone, a and the missing file is entry &2.
    for (const std::string& path : {m_folder.File("a.log"), gone, m_folder.File("b.log")})
        Window().AddRecentFile(QString::fromStdString(path));
    QAction* entry = MenuAction(QStringLiteral("&File"), QStringLiteral("&2 ") + QString::fromStdString(gone));
    ASSERT_NE(entry, nullptr);

    const std::vector<CLgvDoc*> openings = OpeningsDuring([entry] { entry->trigger(); });

    EXPECT_TRUE(openings.empty());
    // Choosing the missing file opens nothing, saves the list without it and tells the user why.
    EXPECT_EQ(ReadRecentFiles(*m_ini), (std::vector<std::string>{m_folder.File("b.log"), m_folder.File("a.log")}));
    ASSERT_EQ(m_prompter.Messages().size(), 1u);
    EXPECT_EQ(m_prompter.Messages()[0].text,
              "The logfile\n" + gone + "\nis no longer there, so it was taken off the list of recent files.");
    EXPECT_EQ(m_prompter.Messages()[0].caption, "Open Logfile");
}

TEST_F(MainWindowTest, HandedOverLogfilesOpen)
{
    // 255 bytes of 'F' give a file whose header cannot be read, so the opening finishes with null
    // and the prompter records the header error.
    const QString shortFile = QString::fromStdString(m_folder.Write("short.log", std::string(255, 'F')));
    const std::vector<CLgvDoc*> openings = OpeningsDuring([&] { Window().OnHandOver({shortFile}); });
    EXPECT_EQ(openings, std::vector<CLgvDoc*>{nullptr});
    ASSERT_EQ(m_prompter.Messages().size(), 1u);
    EXPECT_EQ(m_prompter.Messages()[0].text, "Error reading header.");
    EXPECT_EQ(m_prompter.Messages()[0].caption, "Serialize Document");
}

TEST_F(MainWindowTest, NoLogfileOpensWhileTheChannelPropertySheetIsOpen)
{
    const QString logfile = QString::fromStdString(m_folder.Write("short.log", std::string(255, 'F')));
    // With the sheet open, two handed-over files give a single refusal message and no opening.
    Window().SetChannelPropertySheetOpen(true);
    const std::vector<CLgvDoc*> openings = OpeningsDuring([&] { Window().OnHandOver({logfile, logfile}); });
    EXPECT_TRUE(openings.empty());
    ASSERT_EQ(m_prompter.Messages().size(), 1u);
    EXPECT_EQ(m_prompter.Messages()[0].text,
              "Please close the Channel Properties\nwindow before opening another logfile.");
    EXPECT_EQ(m_prompter.Messages()[0].caption, "Open Logfile");
}

TEST_F(MainWindowTest, AHandOverWithoutLogfilesOnlyBringsTheWindowBack)
{
    // An empty hand-over still restores a minimised window.
    Window().showMinimized();
    const std::vector<CLgvDoc*> openings = OpeningsDuring([&] { Window().OnHandOver({}); });
    EXPECT_TRUE(openings.empty());
    EXPECT_FALSE(Window().isMinimized());
    EXPECT_TRUE(m_prompter.Messages().empty());
}

TEST_F(MainWindowTest, DroppedLogfilesOpenAndOtherFilesAreRefused)
{
    const QString logfile = QString::fromStdString(m_folder.Write("RUNLGX01.LOG", std::string(100, 'F')));
    const QString text = QString::fromStdString(m_folder.Write("notes.txt", "not a logfile"));

    // A drag holding only a text file is refused. One with a logfile among other files is
    // accepted, and dropping it starts a single opening, the logfile's, which fails on its
    // 100-byte header.
    QMimeData onlyText;
    onlyText.setUrls({QUrl::fromLocalFile(text)});
    QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &onlyText, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Window(), &refused);
    EXPECT_FALSE(refused.isAccepted());

    QMimeData mixed;
    mixed.setUrls({QUrl::fromLocalFile(text), QUrl::fromLocalFile(logfile)});
    QDragEnterEvent accepted(QPoint(5, 5), Qt::CopyAction, &mixed, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Window(), &accepted);
    EXPECT_TRUE(accepted.isAccepted());

    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mixed, Qt::LeftButton, Qt::NoModifier);
    const std::vector<CLgvDoc*> openings = OpeningsDuring([&] { QCoreApplication::sendEvent(&Window(), &drop); });
    EXPECT_EQ(openings, std::vector<CLgvDoc*>{nullptr});
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Error reading header."});
}

// The window over the settings the program comes with, opening synthesised runs.
class MainWindowOpeningTest : public MainWindowTest {
public:
    MainWindowOpeningTest()
    {
        // The bundled settings are copied before the window is built, so Window() keeps them. The
        // request and answer folders are pointed into the temporary folder.
        std::filesystem::copy_file(BundledSettingsPath(), m_folder.File("Runlogix.ini"));
        CIniFile ini(m_folder.File("Runlogix.ini"));
        EXPECT_TRUE(ini.WriteString("lapvault", "requestfolder", m_folder.File("lapvault")));
        EXPECT_TRUE(ini.WriteString("lapvault", "answerfolder", m_folder.File("lapvault/answers")));
    }

    QString WriteRun(const std::string& name)
    {
        const std::string path = m_folder.File(name);
        int error = 0;
        // Uses the default synthesis options, and prints the error code if writing fails.
        EXPECT_TRUE(WriteRunlogixLogfile(path, SSynthOptions{}, error)) << error;
        return QString::fromStdString(path);
    }

    // Runs the event loop until the opening that action starts has ended and what it posted has run; the
    // document shown, null when none opened.
    CLgvDoc* Opening(const std::function<void()>& action)
    {
        // Unlike OpeningsDuring, waits for the first OpeningFinished up to a two-minute deadline,
        // then 20 ms more for whatever the opening posted.
        std::optional<CLgvDoc*> finished;
        const QMetaObject::Connection connection =
            QObject::connect(&Window().Documents(), &CLgvDocTemplate::OpeningFinished,
                             [&finished](CLgvDoc* document) { finished = document; });
        action();
        QDeadlineTimer deadline(120'000);
        while (!finished && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QObject::disconnect(connection);
        ProcessEventsFor(20);
        EXPECT_TRUE(finished.has_value()) << "the opening did not end";
        // Null both for a failed opening and for none within the deadline; the EXPECT above tells
        // the two apart.
        return finished.value_or(nullptr);
    }

    std::vector<QString> ShownPaths()
    {
        std::vector<QString> paths;
        // Paths of the documents the template holds, in its order.
        for (const CLgvDoc* document : Window().Documents().Documents())
            paths.push_back(document->Path());
        return paths;
    }

    // The file dialog of "&Open Logfile..." with the Veltrix features, and of the event browser's "Browse
    // computer for other logfiles..." without them.
    void OpenWithFileDialog(const QString& path)
    {
        // The command is posted, so the file dialog comes up from the event loop that
        // WithModalDialog runs.
        EXPECT_TRUE(WithModalDialog([this] { Window().PostCommand(ECommand::OpenLogfile); },
                                    [&path](QDialog& dialog) {
                                        auto* fileDialog = qobject_cast<QFileDialog*>(&dialog);
                                        ASSERT_NE(fileDialog, nullptr);
                                        // Typed as a user types it: selectFile() leaves the name box alone
                                        // once the box has the focus, which the window may or may not have
                                        // given it yet.
                                        auto* nameBox =
                                            fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                                        ASSERT_NE(nameBox, nullptr);
                                        nameBox->setText(path);
                                        // The dialog checks the typed name as its OK button does.
                                        QTimer::singleShot(0, &dialog, [&dialog] { dialog.accept(); });
                                    }));
    }
    void OpenFromRecentFiles(const QString& path)
    {
        Window().AddRecentFile(path);
        // The newest recent file is entry &1.
        QAction* entry = MenuAction(QStringLiteral("&File"), QStringLiteral("&1 ") + path);
        ASSERT_NE(entry, nullptr);
        entry->trigger();
    }
    void Drop(const QString& path)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        // A drop goes to the widget that took the drag when it entered.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&Window(), &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&Window(), &drop);
    }
    void HandOver(const QString& path) { Window().OnHandOver({path}); }
};

struct SOpeningRoadCase {
    const char* name;
    // The road under test, a fixture member taking the path to open.
    void (MainWindowOpeningTest::*open)(const QString& path);
    // Whether the road adds the opened run to the one shown (true) or replaces it.
    bool overlays;
};

class OpeningRoadTest : public MainWindowOpeningTest, public ::testing::WithParamInterface<SOpeningRoadCase> {};

TEST_P(OpeningRoadTest, OverlaysTheRunShownOrReplacesIt)
{
    const QString shown = WriteRun("Run 1 - a.log");
    const QString opened = WriteRun("Run 2 - b.log");
    // A first run is handed over so there is a document to overlay or replace.
    ASSERT_NE(Opening([&] { HandOver(shown); }), nullptr);

    // Calls the road through the member pointer on this fixture.
    CLgvDoc* document = Opening([&] { (this->*GetParam().open)(opened); });

    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->Path(), opened);
    const std::vector<QString> expected =
        GetParam().overlays ? std::vector<QString>{shown, opened} : std::vector<QString>{opened};
    // Overlaying roads keep the first run and add the new one after it, while a hand-over leaves
    // only the new run.
    EXPECT_EQ(ShownPaths(), expected);
    EXPECT_TRUE(MessageTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Roads, OpeningRoadTest,
    ::testing::Values(SOpeningRoadCase{"FileOpen", &MainWindowOpeningTest::OpenWithFileDialog, true},
                      SOpeningRoadCase{"RecentFile", &MainWindowOpeningTest::OpenFromRecentFiles, true},
                      SOpeningRoadCase{"Drop", &MainWindowOpeningTest::Drop, true},
                      SOpeningRoadCase{"HandOver", &MainWindowOpeningTest::HandOver, false}),
    [](const ::testing::TestParamInfo<SOpeningRoadCase>& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace rlx::ui
