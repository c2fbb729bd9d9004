/*
 * Keeps the documents shown in one frame and the frame itself, and routes commands to them. An
 * open request goes onto the request stack and a posted ReopenLogfile pops it into OpenDocument,
 * which makes the document (and a frame when there is none) and starts its loading. OnRunLoaded
 * then shows a new frame, applies the automatic zero and the Lapvault answer, or closes the
 * document when no run opened. While a run loads, a print runs or a document command runs, open
 * requests and reopen/close commands wait in deferred lists that RunDeferred replays. Guard turns
 * an exception from any of this into a message and closes the document concerned.
 */
#include "ui/doc_template.h"

#include "core/environment.h"
#include "core/failure_message.h"
#include "core/text.h"
#include "export/lapvault.h"
#include "formats/logfile_factory.h"
#include "logfile/document_open.h"
#include "logfile/logfile.h"
#include "logfile/logfile_capabilities.h"
#include "platform/paths.h"
#include "platform/prompter.h"
#include "ui/main_window_link.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace rlx::ui {

namespace {

// The commands of the time graph, which go to the time pane whichever pane has the focus.
constexpr std::array kTimePaneCommands{ECommand::AutoZoom,         ECommand::ZoomWholeRun,     ECommand::ZoomIn,
                                       ECommand::ZoomOut,          ECommand::Refresh,          ECommand::SetZeroTime,
                                       ECommand::TruncateAtCursor, ECommand::RestoreTruncated, ECommand::TemporaryShift,
                                       ECommand::HighlightTick};

// Linear search over the ten time-graph commands; a command absent from the list goes on to the
// print and document checks in HandleCommand.
bool IsTimePaneCommand(ECommand command)
{
    return std::find(kTimePaneCommands.begin(), kTimePaneCommands.end(), command) != kTimePaneCommands.end();
}

} // namespace

// The default chooser asks the window for its dialog parent on each call, not once at
// construction.
CLgvDocTemplate::CLgvDocTemplate(CLgvEnvironment& env, CLgvSettings& settings, COpenRequestStack& requests,
                                 CMainWindowLink& window, QObject* parent)
    : QObject(parent), m_env(env), m_settings(settings), m_requests(requests), m_window(window),
      m_chooseFile(
          [this](const SFileChoice& choice) { return ChooseLogfileWithDialog(m_window.DialogParent(), choice); }),
      m_printCommands(env, window)
{
}

// Documents are made with this template as parent in OpenDocument, so their direct children
// include closed ones whose deleteLater has not run yet.
CLgvDocTemplate::~CLgvDocTemplate()
{
    // Documents reach this template until they are gone, closed ones waiting for deletion included.
    for (CLgvDoc* document : findChildren<CLgvDoc*>(QString(), Qt::FindDirectChildrenOnly))
        delete document;
    m_documents.clear();
    delete m_frame.data();
}

void CLgvDocTemplate::OpenPath(const QString& path)
{
    // Not kept: the documents already shown close first, once the file proves to be a logfile.
    RequestOpen({EOpenMode::LastRun, 0, ToStdPath(QFileInfo(path).absoluteFilePath()), false});
}

void CLgvDocTemplate::OpenPathAsOverlay(const QString& path)
{
    // Kept: the new run is added to the documents already shown.
    RequestOpen({EOpenMode::LastRun, 0, ToStdPath(QFileInfo(path).absoluteFilePath()), true});
}

void CLgvDocTemplate::OpenRunAsOverlay(const QString& path, int session)
{
    RequestOpen({EOpenMode::ThisRun, session, ToStdPath(QFileInfo(path).absoluteFilePath()), true});
}

CLgvDoc* CLgvDocTemplate::ActiveDocument() const
{
    // The newest document is the active one; null when none is open.
    return m_documents.empty() ? nullptr : m_documents.back();
}

bool CLgvDocTemplate::IsLoading() const
{
    return std::any_of(m_documents.begin(), m_documents.end(),
                       [](const CLgvDoc* document) { return document->IsLoading(); });
}

bool CLgvDocTemplate::IsBusy() const
{
    // Busy covers three cases: any document still loading, a print command running, or a document
    // command inside its dialog.
    return IsLoading() || m_printCommands.IsRunning() || m_documentCommandRunning;
}

bool CLgvDocTemplate::HandleCommand(ECommand command)
{
    switch (command) {
    case ECommand::ReopenLogfile:
    case ECommand::ReopenAllLogfiles:
    case ECommand::CloseLogfiles:
        // While busy, these three commands wait in the deferred list and are posted again by
        // RunDeferred.
        if (IsBusy())
            Defer(command);
        else if (command == ECommand::ReopenLogfile)
            OnReopenLogfile();
        else if (command == ECommand::ReopenAllLogfiles)
            CloseAndReopenAll();
        else
            CloseAllDocuments();
        return true;
    default:
        break;
    }
    CLgvDoc* active = ActiveDocument();
    if (IsTimePaneCommand(command)) {
        CTimePane* timePane = m_frame ? m_frame->TimePane() : nullptr;
        // A failure that threw counts as handled, because Guard has already reported it and closed
        // the document.
        return timePane != nullptr && active != nullptr &&
               Guard(*active, [&] { return timePane->OnTimeCommand(command); }).value_or(true);
    }
    // Print commands are claimed even when they cannot run now (busy or no logfile), so no other
    // handler sees them.
    if (CPrintCommands::Handles(command) && active != nullptr && m_frame) {
        if (!IsBusy() && active->GetLogfile() != nullptr) {
            (void)Guard(*active, [&] {
                m_printCommands.Run(command, *m_frame, *active);
                return true;
            });
            // Whatever was deferred during the print goes on now that it is done.
            RunDeferred();
        }
        return true;
    }
    if (active == nullptr || !CLgvDoc::Handles(command))
        return false;
    // The menus show these disabled while a run loads; a shortcut pressed meanwhile does nothing.
    if (IsBusy())
        return true;
    // Export and notes dialogs hold the logfile while they let other events in: an opening handed over
    // meanwhile waits until the command is done.
    m_documentCommandRunning = true;
    // value_or(true) for the same reason as the time-pane commands: a thrown failure was already
    // reported.
    const bool handled = Guard(*active, [&] { return active->HandleCommand(command); }).value_or(true);
    m_documentCommandRunning = false;
    RunDeferred();
    return handled;
}

// Wraps the result so callers can tell a thrown failure (nullopt) from the work's own false.
template <class TWork> auto CLgvDocTemplate::Guard(CLgvDoc& document, TWork work) -> std::optional<decltype(work())>
{
    try {
        return work();
    } catch (...) {
        const SFailureMessage message = DescribeCurrentException(document.GetPath());
        m_env.prompter.Message(message.text, message.caption, EIcon::Error);
        // The work may have closed the document already.
        if (std::find(m_documents.begin(), m_documents.end(), &document) != m_documents.end())
            CloseDocument(document);
        return std::nullopt;
    }
}

std::optional<bool> CLgvDocTemplate::IsCommandEnabled(ECommand command) const
{
    const CLgvDoc* active = ActiveDocument();
    CLgvLogfile* logfile = active ? active->GetLogfile() : nullptr;
    const bool ready = logfile != nullptr && !IsBusy();
    // Always enabled: it only pops the next pending request, and while busy it is deferred.
    if (command == ECommand::ReopenLogfile)
        return true;
    if (command == ECommand::ReopenAllLogfiles || command == ECommand::CloseLogfiles)
        return ready;
    if (IsTimePaneCommand(command))
        return logfile != nullptr && m_frame && m_frame->TimePane() != nullptr;
    if (CPrintCommands::Handles(command))
        return ready && m_frame;
    // Nullopt leaves the command to the caller's other handlers.
    if (!CLgvDoc::Handles(command))
        return std::nullopt;
    const CLgvTimeShiftRepair* repair = logfile ? logfile->GetTimeShiftRepair() : nullptr;
    switch (command) {
    case ECommand::DeleteRun:
        return ready && active->IsSessionOpen();
    case ECommand::RepairTimeShift:
        return ready && repair != nullptr && !repair->IsTimeShiftRepaired();
    case ECommand::RestoreTimeShift:
        return ready && repair != nullptr && repair->IsTimeShiftRepaired();
    default:
        return ready;
    }
}

// ---- Opening and closing ------------------------------------------------------------------------------

void CLgvDocTemplate::RequestOpen(const SOpenRequest& request)
{
    // Deferred requests are replayed in order by RunDeferred.
    if (IsBusy()) {
        m_deferredRequests.push_back(request);
        return;
    }
    // Overlay requests skip this check; replacing requests close the shown documents only after
    // the new path is known to be readable.
    if (!request.keepActiveDocument && !m_documents.empty()) {
        // The runs shown make way only for a file that is a logfile: one that is not leaves them shown.
        if (!IsReadableLogfile(request.path, m_env, MakeLogfile)) {
            ReportFailedOpening(request.path);
            return;
        }
        CloseAllDocuments();
    }
    // The opening happens when the posted command arrives, after the current command has returned.
    m_requests.Push(request);
    m_window.PostCommand(ECommand::ReopenLogfile);
}

void CLgvDocTemplate::OnReopenLogfile()
{
    // Taken off at once: a logfile that fails to open must not come back with every later request.
    const COpenRequestStack::STaken taken = m_requests.Pop();
    if (taken.request)
        OpenDocument(*taken.request);
}

void CLgvDocTemplate::OpenDocument(const SOpenRequest& request)
{
    auto* document = new CLgvDoc(*this, this);
    // A frame made for this document stays hidden until its run has loaded; OnRunLoaded reads this
    // flag to tell a first document from an overlay.
    m_frameIsNew = m_frame == nullptr;
    if (m_frameIsNew)
        m_frame = new CLgvFrame(m_env, m_settings, m_window, m_makePane);
    m_documents.push_back(document);
    // Nullopt means Open threw and Guard closed the document already; false means no logfile,
    // closed here; true means loading started and OnRunLoaded follows.
    const std::optional<bool> opened = Guard(*document, [&] { return document->Open(ToQPath(request.path), request); });
    if (opened.value_or(false))
        return;
    if (opened)
        CloseDocument(*document);
    ReportFailedOpening(request.path);
    // Next request in line, so one failed file does not stall the queue.
    if (!m_requests.Empty())
        m_window.PostCommand(ECommand::ReopenLogfile);
}

void CLgvDocTemplate::ReportFailedOpening(const std::string& path)
{
    // The status line must not go on saying that a logfile loaded.
    m_env.prompter.Status(Sprintf("Logfile not opened: %s", path.c_str()));
    // A null document tells listeners that the opening failed.
    Q_EMIT OpeningFinished(nullptr);
}

void CLgvDocTemplate::OnRunLoaded(CLgvDoc& document, bool sessionOpened)
{
    // Read before m_frameIsNew is cleared below.
    const bool overlay = !m_frameIsNew;
    if (!sessionOpened) {
        // No half-made window: without a run the document goes, and a frame made for it too.
        const std::string path = document.GetPath();
        CloseDocument(document);
        ReportFailedOpening(path);
        RunDeferred();
        return;
    }
    if (m_frameIsNew) {
        m_frameIsNew = false;
        m_window.ShowFrame(m_frame);
        m_frame->UpdateAllViews(EUpdateHint::Everything);
    }
    const std::string path = document.GetPath();
    const auto finish = [&] {
        FinishOpening(document, overlay);
        return true;
    };
    // Guard yields true whenever FinishOpening did not throw.
    if (Guard(document, finish)) {
        Q_EMIT OpeningFinished(&document);
    } else {
        // The throw skipped FinishOpening's own closing of this window.
        m_env.prompter.CloseOpenRunWindow();
        ReportFailedOpening(path);
    }
    RunDeferred();
}

void CLgvDocTemplate::FinishOpening(CLgvDoc& document, bool overlay)
{
    CPrompter& prompter = m_env.prompter;
    prompter.ShowOpenRunWindow({});
    {
        const CWaitCursor waitCursor(prompter);
        // Only the first document of a frame moves the zero point; overlays keep the shown one.
        if (!overlay)
            ApplyAutomaticZero(document);
        AnswerLapvault(document);
    }
    prompter.CloseOpenRunWindow();
}

void CLgvDocTemplate::ApplyAutomaticZero(const CLgvDoc& document)
{
    const CLgvLogfile& logfile = *document.GetLogfile();
    if (const std::optional<std::int32_t> launch = document.LaunchPosition()) {
        CTimePane* timePane = m_frame ? m_frame->TimePane() : nullptr;
        // Only a later launch moves the zero: launch 500 with zero offset 200 shifts it to
        // UnitsToTicks(500); launch 150 leaves it.
        if (*launch > logfile.GetZeroOffset() && timePane != nullptr)
            timePane->ShiftZeroToTime(logfile.UnitsToTicks(*launch));
        return;
    }
    // The hint appears only when no launch position was found and no zero is set.
    if (logfile.GetZeroOffset() == 0)
        m_env.prompter.Status("Attempts to automatically zero your logfile were unsuccessful. Please zero the logfile "
                              "manually by locating the first driveshaft movement under 10 and hitting the Z key on "
                              "the keyboard.\r\nReason:Failed to find proper value for DrvShaft or Transbrake");
}

void CLgvDocTemplate::AnswerLapvault(const CLgvDoc& document)
{
    (void)AnswerLapvaultRequest(*document.GetLogfile(), document.GetPath(),
                                ReadLapvaultExchange(m_env.settings, HomeFolder()), m_env.prompter);
}

void CLgvDocTemplate::CloseAllDocuments()
{
    // From the back, so the active document and title change step by step as each one goes.
    while (!m_documents.empty())
        CloseDocument(*m_documents.back());
}

void CLgvDocTemplate::CloseDocument(CLgvDoc& document)
{
    // Leaves the views before it is taken off the list.
    document.Close();
    std::erase(m_documents, &document);
    // It may be closing from one of its own commands.
    document.deleteLater();
    DestroyFrameWhenEmpty();
    const CLgvDoc* active = ActiveDocument();
    m_window.SetDocumentTitle(active ? active->Title() : QString());
}

void CLgvDocTemplate::DestroyFrameWhenEmpty()
{
    if (!m_documents.empty() || !m_frame)
        return;
    // A frame never shown was never given to the window, so the window is told only about a shown
    // one.
    const bool shown = !m_frameIsNew;
    m_frameIsNew = false;
    delete m_frame.data();
    if (shown)
        m_window.ShowFrame(nullptr);
}

void CLgvDocTemplate::CloseAndReopenAll()
{
    if (m_documents.empty())
        return;
    // Every logfile comes back with the same view; the last one shown opens first.
    const STimeView view = m_frame && m_frame->TimePane() ? m_frame->TimePane()->GetView() : STimeView{};
    for (const CLgvDoc* document : m_documents) {
        // Documents without a logfile are left out.
        if (const CLgvLogfile* logfile = document->GetLogfile())
            m_requests.Push({EOpenMode::ThisRun, logfile->GetCurrentSession(), document->GetPath(), false, view.start,
                             view.width, view.cursor});
    }
    CloseAllDocuments();
    // One post starts the chain: each opened document posts the next ReopenLogfile while requests
    // remain.
    m_window.PostCommand(ECommand::ReopenLogfile);
}

void CLgvDocTemplate::MarkOtherLogfilesBackground(const CLgvDoc& front)
{
    for (CLgvDoc* document : m_documents) {
        if (document != &front && document->GetLogfile() != nullptr)
            document->GetLogfile()->MarkBackground();
    }
}

std::optional<QString> CLgvDocTemplate::ChooseFile(const SFileChoice& choice)
{
    // With no chooser set, the answer is the same as a cancelled dialog.
    return m_chooseFile ? m_chooseFile(choice) : std::nullopt;
}

void CLgvDocTemplate::Defer(ECommand command)
{
    m_deferredCommands.push_back(command);
}

void CLgvDocTemplate::RunDeferred()
{
    // Swapped out first, so requests that defer again while still busy go to fresh lists, not the
    // ones being walked.
    const std::vector<SOpenRequest> requests = std::exchange(m_deferredRequests, {});
    const std::vector<ECommand> commands = std::exchange(m_deferredCommands, {});
    for (const SOpenRequest& request : requests)
        RequestOpen(request);
    // Commands are posted after every request has been replayed.
    for (const ECommand command : commands)
        m_window.PostCommand(command);
}

} // namespace rlx::ui
