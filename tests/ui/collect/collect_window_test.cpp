/*
 * Drives the main window through the collection workflow end to end. The fixture builds a
 * temporary data root, an INI file and a scripted media source; each test then inserts synthesized
 * card folders or runs collector commands. Modal dialogs block in their own event loop, so
 * CDialogAnswer polls from a timer for the active modal widget of one type and answers it there.
 * ProcessEventsUntil spins the event loop until a condition holds or 20 seconds pass. Results are
 * read from the files on disk, the INI keys written, the prompter's recorded messages and the
 * comparison model's headers.
 */
#include "collect/event_choice.h"
#include "collect/run_name.h"
#include "core/app_config.h"
#include "core/environment.h"
#include "core/ini_file.h"
#include "core/open_request.h"
#include "platform/clock.h"
#include "platform/media_source.h"
#include "platform/recording_prompter.h"
#include "support/temp_folder.h"
#include "synth/runlogix_synth.h"
#include "ui/collect/collect_controller.h"
#include "ui/collect/copy_event_browser.h"
#include "ui/collect/event_browser.h"
#include "ui/collect/event_tree_widget.h"
#include "ui/collect/media_watcher.h"
#include "ui/collect/sd_card_setup.h"
#include "ui/compare/run_comparison_model.h"
#include "ui/compare/run_comparison_window.h"
#include "ui/doc_template.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

namespace rlx::ui {
namespace {

// Written as Runlogix.ini before the window exists and must satisfy the GetConfig assertion in
// SetUp; it sets a port and a one-row graph with a time pane beside a cursor pane.
constexpr const char* kSettings = "[global]\nversion=8.0.0\n[communications]\ncomport=1\n"
                                  "[graphs]\ndefault=timegraph\ntimegraph=rows=1,columns=2\n"
                                  "[graphs,timegraph,panes]\npane(1,1)=timepane,width=600,height=400\n"
                                  "pane(1,2)=cursorpane,width=200,height=400\n";

// Answers the next modal dialog of type TDialog with answer, from inside its own event loop.
template <class TDialog> class CDialogAnswer {
public:
    // Polling starts here, so the object must be built before the call that opens the dialog; the
    // timer keeps ticking inside that dialog's modal loop.
    explicit CDialogAnswer(std::function<void(TDialog&)> answer) : m_answer(std::move(answer))
    {
        // The lambda captures this; the connection belongs to the member m_poll, so it ends when
        // the object is destroyed.
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<TDialog*>(QApplication::activeModalWidget());
            // Ticks with no modal widget, or one of another type, just wait; after the first
            // answer, later dialogs of the same type are left alone.
            if (dialog == nullptr || m_answered)
                return;
            // Set before the answer runs, because the answer may start nested event loops
            // (ProcessEventsUntil, a further dialog) in which this timer fires again and would
            // answer the same dialog twice.
            m_answered = true;
            m_answer(*dialog);
        });
        m_poll.start(10);
    }
    bool Answered() const { return m_answered; }

private:
    std::function<void(TDialog&)> m_answer;
    QTimer m_poll;
    bool m_answered = false;
};

// Returns when done() is true or after 20000 ms of wall time, without saying which, so callers
// assert the expected state afterwards; each pass handles events for at most 10 ms.
void ProcessEventsUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The viewer as a racer starts it, with the data folder and the media in the test's hands.
class CollectWindowTest : public ::testing::Test {
protected:
    // Members initialize in declaration order: m_ini needs m_folder, m_settings needs m_ini, and
    // m_env needs m_prompter, m_ini and m_switches, so this order must be kept.
    test::CTempFolder m_folder;
    // Exported as RUNLOGIX_HOME in SetUp; events created by the tests appear as folders directly
    // under it.
    std::string m_dataRoot = m_folder.Path() + "/My Runlogix";
    CRecordingPrompter m_prompter;
    CIniFile m_ini{m_folder.Write("Runlogix.ini", kSettings)};
    CLgvSwitches m_switches;
    CLgvSettings m_settings{m_ini};
    CLgvEnvironment m_env{m_prompter, m_ini, m_switches};
    COpenRequestStack m_requests;
    CScriptedMediaSource m_media;
    std::unique_ptr<CMainWindow> m_window;

    void SetUp() override
    {
        ::setenv("RUNLOGIX_HOME", m_dataRoot.c_str(), 1);
        // The data root must exist before GetConfig and the window are created.
        std::filesystem::create_directories(m_dataRoot);
        ASSERT_TRUE(GetConfig(m_ini, m_prompter, m_switches, m_settings));
        m_window = std::make_unique<CMainWindow>(m_env, m_settings, m_requests);
        // Later insertions into m_media reach the collector only through this watch.
        m_window->WatchMedia(m_media);
    }
    void TearDown() override
    {
        // Destroyed explicitly so the window goes away while RUNLOGIX_HOME is still set.
        m_window.reset();
        ::unsetenv("RUNLOGIX_HOME");
    }
    // A card mounted at folder holding recordings of the given lengths.
    std::string MakeCard(const std::string& name, std::initializer_list<double> seconds) const
    {
        const std::string card = m_folder.Path() + "/media/" + name;
        std::filesystem::create_directories(card);
        // Files are numbered from 1, and each number doubles as the synth seed, so the recordings
        // differ from each other but are the same on every run.
        int number = 1;
        for (const double length : seconds) {
            SSynthOptions options;
            options.seconds = length;
            options.seed = static_cast<std::uint32_t>(number);
            int error = 0;
            // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function
            // that returns a value.
            EXPECT_TRUE(WriteRunlogixLogfile(card + "/RUNLGX0" + std::to_string(number++) + ".LOG", options, error));
        }
        return card;
    }
    void Insert(const std::string& folder)
    {
        m_media.Insert(folder);
        // Polling right away makes the watcher see the insertion synchronously, so any dialog it
        // opens runs inside this call.
        m_window->Collector().MediaWatcher()->Poll();
    }
};

TEST_F(CollectWindowTest, InsertedCardIsCopiedIntoANewEventAndItsLastRunOpens)
{
    // Two recordings of 3 s and 4 s; the second is the one expected to open.
    const std::string card = MakeCard("SD", {3.0, 4.0});
    // Starts true so the later EXPECT_FALSE passes only if the answer actually ran and saw no
    // current event.
    bool recentEventOffered = true;
    CDialogAnswer<CCopyEventBrowser> answer([&](CCopyEventBrowser& browser) {
        recentEventOffered = browser.Tree().HasCurrentEvent();
        browser.NewEventBox().setText(QStringLiteral("2024-05-04 Spring Nationals"));
        browser.OnCopyIntoNew();
    });
    bool finished = false;
    // Copy completion is reported by signal; the flag lets the wait below require it.
    QObject::connect(&m_window->Collector(), &CCollectController::CopyFinished, [&finished] { finished = true; });

    Insert(card);
    // Waits for the copy, an active document and its loaded logfile together, since opening
    // happens after the copy and loading is asynchronous.
    ProcessEventsUntil([&] {
        const CLgvDoc* active = m_window->Documents().ActiveDocument();
        return finished && active != nullptr && active->GetLogfile() != nullptr && !m_window->Documents().IsLoading();
    });

    ASSERT_TRUE(answer.Answered());
    // A fresh fixture has no current event, so the browser must not preselect one.
    EXPECT_FALSE(recentEventOffered);
    const std::string event = m_dataRoot + "/2024-05-04 Spring Nationals";
    ASSERT_TRUE(std::filesystem::is_directory(event));
    // An empty card shows the logfiles were moved off it rather than copied.
    EXPECT_TRUE(std::filesystem::is_empty(card));
    std::vector<std::string> runs;
    for (const auto& entry : std::filesystem::directory_iterator(event))
        runs.push_back(entry.path().filename().string());
    ASSERT_EQ(runs.size(), 2U);
    const CLgvDoc* active = m_window->Documents().ActiveDocument();
    ASSERT_NE(active, nullptr);
    const std::string opened = std::filesystem::path(active->GetPath()).filename().string();
    // Only the last recording is opened, and it is renamed with the "Run 2 - " prefix.
    EXPECT_TRUE(opened.starts_with("Run 2 - ")) << opened;
    // The card folder is remembered with a trailing slash.
    EXPECT_EQ(m_ini.GetString("communications", "sdcardpath", ""), card + "/");
    const auto& messages = m_prompter.Messages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const CRecordingPrompter::SMessage& message) {
        return message.text == "Successfully copied 2 Logfiles." && message.caption == "SD Card Copy";
    }));
    EXPECT_FALSE(m_window->Collector().IsCopying());
}

TEST_F(CollectWindowTest, CopyBrowserOffersARecentEventFirst)
{
    // The date prefix from the local clock makes the event count as recent for today.
    const std::string event = DatePrefix(CSystemClock().LocalTime()) + "Spring Nationals";
    std::filesystem::create_directories(m_dataRoot + "/" + event);
    ASSERT_TRUE(m_ini.WriteString("global", "eventdescription", event));
    ASSERT_TRUE(m_ini.WriteString("global", "eventpath", m_dataRoot + "/" + event));
    // Rebuilt after writing the event keys so the new window starts from them.
    m_window = std::make_unique<CMainWindow>(m_env, m_settings, m_requests);
    m_window->WatchMedia(m_media);
    const std::string card = MakeCard("SD", {1.0});
    bool treeFocused = false;
    CDialogAnswer<CCopyEventBrowser> answer([&](CCopyEventBrowser& browser) {
        // Waits inside the dialog's own loop for focus to settle; the poll timer keeps firing
        // meanwhile, which m_answered guards against.
        ProcessEventsUntil([&] { return browser.Tree().hasFocus(); });
        treeFocused = browser.Tree().hasFocus();
        browser.reject();
    });
    Insert(card);
    // No wait is needed: the modal browser ran and closed inside Insert's Poll call.
    ASSERT_TRUE(answer.Answered());
    EXPECT_TRUE(treeFocused);
    // Rejecting the browser leaves the card untouched.
    EXPECT_TRUE(std::filesystem::exists(card + "/RUNLGX01.LOG"));
}

TEST_F(CollectWindowTest, WizardFindsTheCardInTheSecondRemovableDrive)
{
    const std::string stick = m_folder.Path() + "/media/STICK";
    std::filesystem::create_directories(stick);
    // The stick is inserted first and holds no recordings, so the wizard must look past it to the
    // card.
    m_media.Insert(stick);
    const std::string card = MakeCard("SD", {1.0});
    m_media.Insert(card);
    (void)m_media.TakeInserted(); // both were there when the program started
    QString firstPage;
    CDialogAnswer<CSDCardSetup> answer([&](CSDCardSetup& wizard) {
        firstPage = wizard.PageText();
        // A single Next from the first page is enough for the wizard to store the card path and
        // mark itself complete.
        wizard.PressNext();
    });
    m_window->Collector().RunCommand(ECommand::SdCardSetupWizard);
    ASSERT_TRUE(answer.Answered());
    EXPECT_TRUE(firstPage.startsWith(QStringLiteral("FINISHED SO SOON?"))) << firstPage.toStdString();
    EXPECT_EQ(m_ini.GetString("communications", "sdcardpath", ""), card + "/");
    EXPECT_EQ(m_ini.GetInt("onetime", "sdcard_setup_wizard_complete", 0), 1);
}

TEST_F(CollectWindowTest, RunChosenInTheEventBrowserOpensAndItsEventBecomesCurrent)
{
    const std::string event = m_dataRoot + "/Test Day";
    std::filesystem::create_directories(event);
    SSynthOptions options;
    options.seconds = 2.0;
    int error = 0;
    ASSERT_TRUE(WriteRunlogixLogfile(event + "/Run 3 - Sat 02.15PM Test Day.log", options, error));
    QString shown;
    CDialogAnswer<CEventBrowser> answer([&](CEventBrowser& browser) {
        // Top-level child 0 is the single event folder, its child 0 the single run.
        QTreeWidgetItem* run = browser.Tree().Root()->child(0)->child(0);
        shown = run->text(0);
        browser.Tree().setCurrentItem(run);
        browser.OnOpen();
    });
    m_window->Collector().RunCommand(ECommand::BrowseEvents);
    ProcessEventsUntil(
        [&] { return m_window->Documents().ActiveDocument() != nullptr && !m_window->Documents().IsLoading(); });
    ASSERT_TRUE(answer.Answered());
    // The run's label drops the event description that ends the file name.
    EXPECT_EQ(shown, QStringLiteral("Run 3 - Sat 02.15PM "));
    ASSERT_NE(m_window->Documents().ActiveDocument(), nullptr);
    EXPECT_EQ(m_window->Documents().ActiveDocument()->GetPath(), event + "/Run 3 - Sat 02.15PM Test Day.log");
    EXPECT_EQ(m_window->Collector().CurrentEvent().path, event);
    // Opening a run makes its event current and writes the description to the INI.
    EXPECT_EQ(m_ini.GetString("global", "eventdescription", ""), "Test Day");
}

TEST_F(CollectWindowTest, OverlaysNeedACurrentEvent)
{
    m_window->Collector().RunCommand(ECommand::OverlayAll);
    ASSERT_EQ(m_prompter.Messages().size(), 1U);
    // With no current event the command only shows a message.
    EXPECT_EQ(m_prompter.Messages()[0].text, "Current event path missing, open log file to use this feature in future");
}

TEST_F(CollectWindowTest, ComparingNeedsACurrentEvent)
{
    m_window->Collector().RunCommand(ECommand::CompareEventRuns);
    ASSERT_EQ(m_prompter.Messages().size(), 1U);
    EXPECT_EQ(m_prompter.Messages()[0].caption, "Compare Runs");
    // The refused command creates no comparison window.
    EXPECT_EQ(m_window->Collector().Comparison(), nullptr);
}

// The titles of the run columns of a comparison, left to right.
std::vector<std::string> RunColumns(const CRunComparisonModel& model)
{
    // Only headers starting with "Run " are kept, so label and "vs Run N" difference columns drop
    // out.
    std::vector<std::string> titles;
    for (int column = 0; column < model.columnCount(); ++column) {
        const std::string title = model.headerData(column, Qt::Horizontal).toString().toStdString();
        if (title.starts_with("Run "))
            titles.push_back(title);
    }
    return titles;
}

// First row whose vertical header starts with label, by prefix; -1 when no row matches.
int RowOf(const CRunComparisonModel& model, const QString& label)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.headerData(row, Qt::Vertical).toString().startsWith(label))
            return row;
    }
    return -1;
}

TEST_F(CollectWindowTest, TheRunsOfAnEventAreComparedOrderedByAFigureAndOverlaid)
{
    const std::string event = m_dataRoot + "/Test Day";
    std::filesystem::create_directories(event);
    std::map<double, std::string> byElapsedTime;
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        SSynthOptions options;
        options.seconds = 10.0;
        options.seed = seed;
        int error = 0;
        const std::string run = "Run " + std::to_string(seed);
        ASSERT_TRUE(WriteRunlogixLogfile(event + "/" + run + " - Sat 02.15PM Test Day.log", options, error));
        // The elapsed time is re-synthesized from the same options, and the map orders runs by it,
        // so iterating the map gives quickest first.
        byElapsedTime[SynthesizeRunlogix(options).runTimes.et1320] = run;
    }
    // A file that is not a logfile still appears as a run, with a read error.
    m_folder.Write("My Runlogix/Test Day/Run 4 - Sat 03.00PM Test Day.log", "damaged");
    CDialogAnswer<CEventBrowser> answer([](CEventBrowser& browser) {
        // Selecting the event node itself, not a run, lets Compare take all its runs.
        browser.Tree().setCurrentItem(browser.Tree().Root()->child(0));
        browser.OnCompare();
    });
    m_window->Collector().RunCommand(ECommand::BrowseEvents);
    ASSERT_TRUE(answer.Answered());
    CRunComparisonWindow* comparison = m_window->Collector().Comparison();
    ASSERT_NE(comparison, nullptr);
    // Comparing runs asynchronously; the model is read only after it finishes.
    ProcessEventsUntil([&] { return !comparison->IsComparing(); });
    EXPECT_EQ(m_window->Collector().CurrentEvent().path, event);
    const CRunComparisonModel& model = comparison->Model();
    EXPECT_EQ(RunColumns(model), (std::vector<std::string>{"Run 1", "Run 2", "Run 3", "Run 4"}));
    EXPECT_EQ(model.index(0, 6).data().toString(), QStringLiteral("Error reading header."));

    // A click on the elapsed time puts the quickest run first; the damaged one has none and goes last.
    const int elapsed = RowOf(model, QStringLiteral("E.T. 1320 ft (s)"));
    ASSERT_GE(elapsed, 0);
    // Emitting the header signal stands in for a mouse click.
    Q_EMIT comparison->Table().verticalHeader()->sectionClicked(elapsed);
    std::vector<std::string> quickestFirst;
    for (const auto& [seconds, run] : byElapsedTime)
        quickestFirst.push_back(run);
    quickestFirst.push_back("Run 4");
    EXPECT_EQ(RunColumns(model), quickestFirst);
    // A second click on the same row reverses the order, putting the slowest run first.
    Q_EMIT comparison->Table().verticalHeader()->sectionClicked(elapsed);
    EXPECT_EQ(RunColumns(model).front(), byElapsedTime.rbegin()->second);

    // A reference run adds its column of differences to every run.
    comparison->ReferenceChoice().setCurrentIndex(1);
    EXPECT_EQ(model.columnCount(), 4 * 3);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("vs Run 1"));

    // A double click on the slowest run overlays it on the graph.
    Q_EMIT comparison->Table().doubleClicked(model.index(elapsed, 0));
    ProcessEventsUntil(
        [&] { return m_window->Documents().ActiveDocument() != nullptr && !m_window->Documents().IsLoading(); });
    ASSERT_NE(m_window->Documents().ActiveDocument(), nullptr);
    EXPECT_EQ(m_window->Documents().ActiveDocument()->GetPath(),
              event + "/" + byElapsedTime.rbegin()->second + " - Sat 02.15PM Test Day.log");

    // The table as shown goes to the clipboard and into a file.
    comparison->CopyTable();
    // The clipboard gets tab-separated text and the file comma-separated, both in the order shown.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(
        QString::fromStdString("Figure\t" + byElapsedTime.rbegin()->second + "\t")));
    ASSERT_TRUE(comparison->SaveTable(QString::fromStdString(m_folder.File("comparison.csv"))));
    EXPECT_TRUE(m_folder.Read("comparison.csv").starts_with("Figure," + byElapsedTime.rbegin()->second + ","));
}

} // namespace
} // namespace rlx::ui
