/*
 * Connects the main window to collection work. RunCommand dispatches the collection commands.
 * Inserted media queue in m_pendingMedia and go one at a time to rlx::OnMediaInserted, which calls
 * back through the CMediaArrivalHost overrides. Card copies all pass through CopyCard: it closes
 * open logfiles, then runs ActualDownloadCopycard on a worker thread inside a nested event loop.
 * The event choice and progress are sent back to the window thread, and m_copying holds off
 * commands and media handling until the copy returns. The current event m_event is shared by
 * copies, overlays, comparisons and descriptions, and MakeCurrentEvent writes it to the settings.
 */
#include "ui/collect/collect_controller.h"

#include "core/environment.h"
#include "core/ini_file.h"
#include "core/settings_write.h"
#include "platform/clock.h"
#include "platform/media_source.h"
#include "platform/paths.h"
#include "platform/prompter.h"
#include "ui/collect/copy_event_browser.h"
#include "ui/collect/event_browser.h"
#include "ui/collect/event_description_dialog.h"
#include "ui/collect/media_watcher.h"
#include "ui/collect/run_description_dialog.h"
#include "ui/collect/sd_card_setup.h"
#include "ui/compare/run_comparison_window.h"
#include "ui/doc_template.h"
#include "ui/qt_text.h"

#include <QApplication>
#include <QEventLoop>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace rlx::ui {

namespace {

// Handles tests membership in this list; RunCommand's switch has a case for each of these seven
// commands.
constexpr std::array kCollectCommands{
    ECommand::CopyFromSdCard, ECommand::SdCardSetupWizard,  ECommand::EventDescription, ECommand::BrowseEvents,
    ECommand::OverlayAll,     ECommand::OverlayLastTwoRuns, ECommand::CompareEventRuns};

} // namespace

// The progress bar and the Cancel button are children of the window, and the attention timer is a
// child of the controller.
CCollectController::CCollectController(CLgvEnvironment& env, QMainWindow& window, CLgvDocTemplate& documents,
                                       SWindowHooks hooks)
    : QObject(&window), m_env(env), m_window(window), m_documents(documents),
      m_hooks(std::move(hooks)), m_context{m_files, env.prompter, env.settings, DataFolder()},
      m_event(LoadCurrentEvent(env.settings)), m_progress(new QProgressBar(&window)),
      m_cancel(new QPushButton(tr("Cancel"), &window)), m_attentionTimer(new QTimer(this))
{
    // Both widgets stay in the status bar for the controller's life and are only shown while
    // RunOffTheWindow runs.
    m_window.statusBar()->addPermanentWidget(m_progress);
    m_window.statusBar()->addPermanentWidget(m_cancel);
    m_progress->hide();
    m_cancel->hide();
    connect(m_cancel, &QPushButton::clicked, this, &CCollectController::CancelCopy);
    m_attentionTimer->setSingleShot(true);
    // The single-shot timer calls StartAttention again with the last interval, and that call
    // restarts the timer. Attention therefore repeats every m_attentionMs for as long as m_busy
    // stays true.
    connect(m_attentionTimer, &QTimer::timeout, this, [this] { StartAttention(m_attentionMs); });
}

CCollectController::~CCollectController() = default;

bool CCollectController::Handles(ECommand command)
{
    return std::find(kCollectCommands.begin(), kCollectCommands.end(), command) != kCollectCommands.end();
}

bool CCollectController::IsEnabled(ECommand /*command*/) const
{
    return !m_copying;
}

void CCollectController::RunCommand(ECommand command)
{
    // Commands are disabled during a copy, and a call that still arrives through the nested event
    // loop of RunOffTheWindow is ignored too.
    if (m_copying)
        return;
    switch (command) {
    case ECommand::CopyFromSdCard:
        CopyCard(CardFolder(m_env.settings), ECopyCaller::Command);
        break;
    case ECommand::SdCardSetupWizard:
        RunSetupWizard();
        break;
    case ECommand::EventDescription:
        EnterEventDescription();
        break;
    case ECommand::BrowseEvents:
        BrowseEvents();
        break;
    case ECommand::OverlayAll:
        // SIZE_MAX as the limit keeps every run of the event.
        OverlayEventRuns(SIZE_MAX);
        break;
    case ECommand::OverlayLastTwoRuns:
        OverlayEventRuns(2);
        break;
    case ECommand::CompareEventRuns:
        if (m_event.path.empty())
            m_env.prompter.Message("There is no current event to compare the runs of.\n\nOpen a run of the event, or "
                                   "choose the event in the event browser and click Compare Runs.",
                                   "Compare Runs", EIcon::Warning);
        else
            CompareRuns(m_event.path);
        break;
    default:
        break;
    }
    // Media inserted while the command's dialog was open are handled once the command returns.
    HandleWaitingMedia();
}

void CCollectController::WatchMedia(CMediaSource& source)
{
    m_media = &source;
    // Replacing the watcher also drops the old watcher's connection.
    delete m_watcher;
    // A mount-table source gets the watcher's mount-table constructor, and any other source gets
    // the generic one.
    auto* mountTable = dynamic_cast<CMountTableWatcher*>(&source);
    m_watcher = mountTable != nullptr ? new CMediaWatcher(*mountTable, this) : new CMediaWatcher(source, this);
    connect(m_watcher, &CMediaWatcher::MediaInserted, this, &CCollectController::OnMediaInserted);
}

// ---- Inserted media ------------------------------------------------------------------------------------

void CCollectController::OnMediaInserted(const QString& folder)
{
    // The folder always joins the queue first, so the order of insertion is kept even when
    // handling has to wait.
    m_pendingMedia.append(folder);
    HandleWaitingMedia();
}

void CCollectController::HandleWaitingMedia()
{
    // Two cards at once, or one inserted while the last is handled or copied: one after the other. The
    // open wizard is the exception: it waits for the card.
    if (m_copying || (m_handlingMedia && m_wizard == nullptr))
        return;
    // The flag is saved and restored, so a nested call made while the wizard is open does not
    // clear it for the outer loop.
    const bool outer = std::exchange(m_handlingMedia, true);
    // Media queued during a copy stay in m_pendingMedia; the outer loop goes on with them once
    // CopyCard has returned and m_copying is false again.
    while (!m_pendingMedia.isEmpty() && !m_copying)
        rlx::OnMediaInserted(m_context, *this, m_pendingMedia.takeFirst().toStdString());
    m_handlingMedia = outer;
}

void CCollectController::SendCardFound()
{
    if (m_wizard)
        m_wizard->OnCardFound();
}

bool CCollectController::IsPropertySheetOpen() const
{
    // With no hook given, the property sheet counts as closed.
    return m_hooks.propertySheetOpen && m_hooks.propertySheetOpen();
}

void CCollectController::StartAttention(int intervalMs)
{
    m_attentionMs = intervalMs;
    // When not busy, the interval is still stored, but nothing is shown and the timer is not
    // restarted, which ends the repetition.
    if (!m_busy)
        return;
    // The minimized flag is cleared and maximized is set, so a minimized window comes back at full
    // size.
    m_window.setWindowState((m_window.windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    m_window.raise();
    m_window.activateWindow();
    QApplication::beep();
    m_attentionTimer->start(intervalMs);
}

bool CCollectController::ChooseEventForCopy()
{
    // The browser lambda is used only when SmartGetEventDescription needs a choice from the user;
    // the chosen event is kept in m_event.
    return SmartGetEventDescription(m_context, m_event, [this] { return ChooseEventWithBrowser(); });
}

std::optional<SCurrentEvent> CCollectController::ChooseEvent()
{
    if (!ChooseEventForCopy())
        return std::nullopt;
    return m_event;
}

std::string CCollectController::AskRunDescription()
{
    return ui::AskRunDescription(m_env.prompter, &m_window).value_or(std::string());
}

void CCollectController::CopyFromMedia(const std::string& folder)
{
    CopyCard(folder, ECopyCaller::MediaInserted);
}

void CCollectController::CopyDashLogfiles(const std::string& folder)
{
    CopyCard(folder, ECopyCaller::DeviceArrival);
}

void CCollectController::RunSetupWizard()
{
    // The lambda reads m_media each time the wizard asks for it, so a source set later is still
    // seen; with no source there are no removable roots.
    const auto removableRoots = [this] {
        return m_media != nullptr ? m_media->RemovableMounts() : std::vector<std::string>{};
    };
    CSDCardSetup wizard(m_files, m_env.settings, m_env.prompter, m_cardSearch, removableRoots, &m_window);
    // m_wizard points at this stack object only while exec runs and is cleared as soon as exec
    // returns.
    m_wizard = &wizard;
    wizard.exec();
    m_wizard = nullptr;
}

// ---- Copying -------------------------------------------------------------------------------------------

std::optional<SEventChoice> CCollectController::ChooseEventWithBrowser()
{
    // The browser is modal and runs on the window thread; the local time supplies the date prefix
    // and the test for a recent event.
    CCopyEventBrowser browser(m_files, m_env.prompter, m_context.dataRoot, m_event, CSystemClock().LocalTime(),
                              &m_window);
    browser.exec();
    return browser.Choice();
}

void CCollectController::CopyCard(const std::string& folder, ECopyCaller caller)
{
    // The active logfile may be one the copy renames or replaces the neighbours of.
    (void)m_documents.HandleCommand(ECommand::CloseLogfiles);
    // The worker thread calls this. The blocking queued call runs the browser on the window thread
    // and holds the worker until it returns, so choice, a local on the worker's stack, stays
    // valid. Qt deadlocks if a blocking queued call is made from the receiver's own thread.
    const EventChooser chooseEvent = [this] {
        std::optional<SEventChoice> choice;
        QMetaObject::invokeMethod(
            this, [this, &choice] { choice = ChooseEventWithBrowser(); }, Qt::BlockingQueuedConnection);
        return choice;
    };
    // Progress is queued without blocking, so the worker never waits for the window. Cancel only
    // sets an atomic flag, which the copy reads through the second function.
    const SCopyControl control{[this](int done, int total) {
                                   QMetaObject::invokeMethod(
                                       this, [this, done, total] { ShowProgress(done, total); }, Qt::QueuedConnection);
                               },
                               [this] { return m_cancelRequested.load(); }};
    SCardCopyResult result;
    // The lambda captures result and the locals above by reference; they outlive the thread
    // because RunOffTheWindow waits for it to end.
    RunOffTheWindow([&] { result = ActualDownloadCopycard(m_context, m_event, folder, caller, chooseEvent, control); });
    // Only the last recording is opened.
    if (!result.recordings.empty())
        m_documents.OpenPath(QString::fromStdString(result.recordings.back()));
    Q_EMIT CopyFinished();
}

void CCollectController::RunOffTheWindow(const std::function<void()>& work)
{
    m_copying = true;
    m_cancelRequested = false;
    // A range of 0 to 0 makes the bar show as busy without a total until the first progress report
    // arrives.
    ShowProgress(0, 0);
    m_progress->show();
    m_cancel->show();
    // The nested loop keeps the window repainting and lets Cancel and the worker's queued calls
    // run; the thread's finished signal ends the loop.
    QEventLoop loop;
    const std::unique_ptr<QThread> thread(QThread::create(work));
    connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();
    // wait ensures the thread has fully ended before the unique_ptr deletes it.
    thread->wait();
    m_progress->hide();
    m_cancel->hide();
    m_copying = false;
}

void CCollectController::ShowProgress(int done, int total)
{
    m_progress->setRange(0, total);
    m_progress->setValue(done);
}

// ---- Events --------------------------------------------------------------------------------------------

void CCollectController::BrowseEvents()
{
    CEventBrowser browser(m_files, m_env.prompter, m_context.dataRoot, m_event.path, &m_window);
    browser.exec();
    switch (browser.Choice()) {
    case CEventBrowser::EChoice::Cancel:
        return;
    case CEventBrowser::EChoice::BrowseComputer:
        if (m_hooks.openWithFileDialog)
            m_hooks.openWithFileDialog();
        return;
    case CEventBrowser::EChoice::Compare:
        // For Compare the chosen path is the event folder itself, while for Open and Overlay it is
        // a logfile, and the logfile's folder becomes the current event.
        MakeCurrentEvent(browser.ChosenPath());
        CompareRuns(browser.ChosenPath());
        return;
    case CEventBrowser::EChoice::Open:
    case CEventBrowser::EChoice::Overlay:
        break;
    }
    const std::string& path = browser.ChosenPath();
    // For example, data/Spring/run3 makes data/Spring the current event. A path with no '/' gives
    // npos, and substr then keeps the whole path.
    MakeCurrentEvent(path.substr(0, path.rfind('/')));
    if (browser.Choice() == CEventBrowser::EChoice::Open)
        m_documents.OpenPath(QString::fromStdString(path));
    else
        m_documents.OpenPathAsOverlay(QString::fromStdString(path));
}

void CCollectController::MakeCurrentEvent(const std::string& folder)
{
    m_event.path = folder;
    // For example, data/Spring gives the description Spring. With no '/', npos plus one wraps to 0
    // and the whole folder name is kept.
    m_event.description = folder.substr(folder.rfind('/') + 1);
    (void)WriteSetting(m_env.settings, m_env.prompter, "global", "eventdescription", m_event.description);
    (void)WriteSetting(m_env.settings, m_env.prompter, "global", "eventpath", m_event.path);
}

void CCollectController::EnterEventDescription()
{
    CEventDescriptionDialog dialog(m_env.prompter, ToQString(m_event.description),
                                   m_env.settings.GetInt("global", "usetimestamp", 1) != 0, &m_window);
    if (dialog.exec() == QDialog::Accepted)
        (void)rlx::EnterEventDescription(m_context, m_event, dialog.Description().toStdString(), dialog.StartingRun(),
                                         dialog.UseTimeStamp(), CSystemClock());
}

void CCollectController::OverlayEventRuns(std::size_t most)
{
    // An empty path means no event has been made current yet, neither from settings nor from an
    // opened run.
    if (m_event.path.empty()) {
        m_env.prompter.Message("Current event path missing, open log file to use this feature in future", "Overlay",
                               EIcon::Warning);
        return;
    }
    std::vector<std::string> runs = EventLogfileList(m_files, m_event.path);
    if (runs.empty()) {
        m_env.prompter.Message("No logfiles found in the current event\n" + m_event.path, "Overlay",
                               EIcon::Information);
        return;
    }
    // Only the first entries are kept, up to most: for OverlayLastTwoRuns that is two, or one if
    // the event holds a single logfile.
    runs.resize(std::min(most, runs.size()));
    // The newest run opens last, so that it is the one in front.
    std::reverse(runs.begin(), runs.end());
    // The first run opens as the plain document, and each of the rest is laid over it.
    m_documents.OpenPath(QString::fromStdString(runs.front()));
    for (std::size_t i = 1; i < runs.size(); ++i)
        m_documents.OpenPathAsOverlay(QString::fromStdString(runs[i]));
}

CRunComparisonWindow* CCollectController::Comparison() const
{
    return m_comparison;
}

void CCollectController::CompareRuns(const std::string& folder)
{
    // Each comparison reads the event as it is now; one shown before stays as it was.
    auto* window = new CRunComparisonWindow(
        m_env, folder, EventLogfileList(m_files, folder),
        [this](const std::string& path, int session) {
            // Choosing a run in the comparison opens that session of it as an overlay on the main
            // window's documents.
            m_documents.OpenRunAsOverlay(QString::fromStdString(path), session);
        },
        &m_window);
    // The window deletes itself when closed; m_comparison is a QPointer, so Comparison returns
    // null once the window is gone.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    m_comparison = window;
}

} // namespace rlx::ui
