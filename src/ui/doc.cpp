#include "ui/doc.h"

#include "channels/channel_continuous.h"
#include "core/environment.h"
#include "core/failure_message.h"
#include "core/logfile_navigation.h"
#include "core/run_commands.h"
#include "formats/logfile_factory.h"
#include "logfile/document_open.h"
#include "logfile/launch_position.h"
#include "logfile/logfile.h"
#include "logfile/logfile_capabilities.h"
#include "logfile/logfile_file_commands.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "platform/prompter.h"
#include "ui/doc_view.h"
#include "ui/document_dialogs.h"
#include "ui/frame.h"
#include "ui/main_window_link.h"
#include "ui/open_run_dialog.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <array>
#include <filesystem>

namespace rlx::ui {

namespace {

std::string FolderOf(const std::string& path)
{
    return std::filesystem::path(path).parent_path().string();
}

} // namespace

std::string ToStdPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

QString ToQPath(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::optional<QString> ChooseLogfileWithDialog(QWidget* parent, const SFileChoice& choice)
{
    QFileDialog dialog(parent, choice.title, choice.folder, QStringLiteral("Veltrix or Chronova logfile (*.log)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("log"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !choice.confirmOverwrite);
    dialog.selectFile(choice.fileName.isEmpty() ? QStringLiteral("*.log") : choice.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

bool CLgvDoc::Handles(ECommand command)
{
    static constexpr std::array kCommands{ECommand::FirstRun,        ECommand::NextRun,       ECommand::PreviousRun,
                                          ECommand::LastRun,         ECommand::OpenRun,       ECommand::DeleteRun,
                                          ECommand::DeleteLogfile,   ECommand::RenameLogfile, ECommand::LogfileNotes,
                                          ECommand::RunNotes,        ECommand::Export,        ECommand::RepairTimeShift,
                                          ECommand::RestoreTimeShift};
    return std::find(kCommands.begin(), kCommands.end(), command) != kCommands.end();
}

CLgvDoc::CLgvDoc(CDocumentServices& services, QObject* parent)
    : QObject(parent), m_services(services), m_holder(services.Environment(), MakeLogfile)
{
    connect(&m_loader, &CRunLoader::Finished, this, &CLgvDoc::OnLoadFinished);
}

CLgvDoc::~CLgvDoc()
{
    // The loading thread reads this document's members: it must be done before any of them goes.
    m_loader.Abandon();
    Close();
}

bool CLgvDoc::Open(const QString& path, std::optional<SOpenRequest> request)
{
    SetPathName(QFileInfo(path).absoluteFilePath());
    if (!RecognizeType())
        return false;
    m_services.Window().AddRecentFile(Path());
    // The logfile is open: it is the document's from now on.
    m_logfile = m_holder.TakeLogfile();
    NoteOpenedLogfileType(m_services.Environment(), m_logfile->GetTypeCode());
    ProvideRunChooser();
    StartLoading(std::move(request));
    return true;
}

bool CLgvDoc::RecognizeType()
{
    CFile archive;
    return OpenDocumentFile(archive, GetPath(), m_services.Environment().prompter) &&
           m_holder.OpenFromArchive(this, archive) != nullptr;
}

void CLgvDoc::StartLoading(std::optional<SOpenRequest> request)
{
    m_request = std::move(request);
    m_loader.Start([this] { LoadRun(); });
}

void CLgvDoc::LoadRun()
{
    try {
        LoadRequestedRun();
    } catch (...) {
        // What is left of the run goes at once, so that the memory it held is there for the message.
        m_loadedSession = 0;
        m_pyramids = {};
        m_logfile->CloseSession();
        {
            const std::lock_guard lock(m_mutex);
            m_registered.clear();
        }
        m_loadFailure = DescribeCurrentException(GetPath());
    }
}

void CLgvDoc::LoadRequestedRun()
{
    CFile file;
    if (!OpenDocumentFile(file, GetPath(), m_services.Environment().prompter))
        return;
    m_logfile->CountSessions(file);
    m_loadedSession = OpenRequestedSession(*m_logfile, file, m_request ? &*m_request : nullptr);
    if (m_loadedSession == 0)
        return;
    RepeatRememberedRepair(*m_logfile);
    bool found = false;
    const std::int32_t launch = FindLaunchPosition(*m_logfile, found);
    if (found)
        m_launchPosition = launch;
    BuildPyramids();
}

void CLgvDoc::BuildPyramids()
{
    std::vector<SRegisteredChannel> registeredChannels;
    {
        const std::lock_guard lock(m_mutex);
        registeredChannels = m_registered;
    }
    m_pyramids = {};
    for (const SRegisteredChannel& registered : registeredChannels) {
        // A cancelled load stops here; the traces left without build theirs when first drawn.
        if (!m_logfile->ShouldContinue())
            return;
        if (const auto* continuous = dynamic_cast<const CLgvChannelContinuous*>(registered.channel))
            m_pyramids.Add(*continuous);
    }
}

void CLgvDoc::OnLoadFinished()
{
    bool opened = m_loadedSession != 0;
    if (opened) {
        try {
            m_sessionOpen = 1;
            m_services.Window().SetDocumentTitle(Title());
            ShowRunInViews();
        } catch (...) {
            // The views could not take the run (the memory ran out): it opens as a run that did not load.
            m_loadFailure = DescribeCurrentException(GetPath());
            opened = false;
        }
    }
    if (m_loadFailure) {
        m_services.Environment().prompter.Message(m_loadFailure->text, m_loadFailure->caption, EIcon::Error);
        m_loadFailure.reset();
    }
    m_pyramids = {};
    const bool viewRestored = ApplyTakenRequest(opened ? m_request : std::nullopt);
    // Posted only now that the time pane holds the run, so that it runs after the rest of the opening
    // (the automatic zero point among it) whatever the length of the run. A reopened view is kept.
    if (opened && !viewRestored)
        m_services.Window().PostCommand(ECommand::AutoZoom);
    m_services.OnRunLoaded(*this, opened);
}

void CLgvDoc::ShowRunInViews()
{
    CLgvFrame* frame = m_services.DocumentFrame();
    if (frame == nullptr)
        return;
    std::vector<SRegisteredChannel> registeredChannels;
    {
        const std::lock_guard lock(m_mutex);
        registeredChannels = m_registered;
    }
    // Set first: the views that took the logfile give it back on closing, also when a later one failed.
    m_shownInViews = true;
    for (CDocView* view : frame->Views()) {
        view->AddLogfile(*m_logfile);
        for (const SRegisteredChannel& registered : registeredChannels)
            view->RegisterChannel(*m_logfile, *registered.channel, registered.shortTitle);
        view->AdoptPyramids(*m_logfile, m_pyramids);
    }
    frame->UpdateAllViews(EUpdateHint::Everything);
}

bool CLgvDoc::ApplyTakenRequest(const std::optional<SOpenRequest>& request)
{
    if (!m_services.Requests().Empty()) {
        // The next requested logfile opens once this one is done.
        m_services.Window().PostCommand(ECommand::ReopenLogfile);
        return false;
    }
    CLgvFrame* frame = m_services.DocumentFrame();
    if (!request || !request->HasSavedView() || frame == nullptr || frame->TimePane() == nullptr)
        return false;
    frame->TimePane()->ApplyView({request->viewStart, request->viewWidth, request->cursor});
    return true;
}

void CLgvDoc::Close()
{
    CLgvFrame* frame = m_services.DocumentFrame();
    if (m_shownInViews && frame != nullptr) {
        for (CDocView* view : frame->Views())
            view->RemoveLogfile(*m_logfile);
    }
    m_shownInViews = false;
    // The logfile is closed.
    m_logfile.reset();
    m_sessionOpen = 0;
    const std::lock_guard lock(m_mutex);
    m_registered.clear();
}

QString CLgvDoc::Path() const
{
    return ToQPath(GetPath());
}

QString CLgvDoc::Title() const
{
    return ToQPath(GetTitle());
}

void CLgvDoc::SetPathName(const QString& path)
{
    const std::lock_guard lock(m_mutex);
    m_path = ToStdPath(path);
    m_title = ToStdPath(QFileInfo(path).fileName());
}

void CLgvDoc::RunOnGuiThread(std::function<void()> work)
{
    if (QThread::currentThread() == thread())
        work();
    else
        QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

// ---- The logfile's link to its document -----------------------------------------------------------

void CLgvDoc::OnSessionOpen()
{
    // Called on the loading thread, before the views have the run: the window title, the automatic zoom
    // and the views' update follow once the loading has finished (OnLoadFinished).
    const std::lock_guard lock(m_mutex);
    m_title = SessionTitle(m_title, m_logfile->GetTypeCode(), m_logfile->GetCurrentSession());
}

void CLgvDoc::PostCloseDocument()
{
    RunOnGuiThread([this] { m_services.Window().PostCommand(ECommand::CloseLogfiles); });
}

void CLgvDoc::PostReopenAllLogfiles()
{
    RunOnGuiThread([this] { m_services.Window().PostCommand(ECommand::ReopenAllLogfiles); });
}

void CLgvDoc::MarkAllLogfilesBackground()
{
    RunOnGuiThread([this] { m_services.MarkOtherLogfilesBackground(*this); });
}

std::string CLgvDoc::GetPath() const
{
    const std::lock_guard lock(m_mutex);
    return m_path;
}

std::string CLgvDoc::GetTitle() const
{
    const std::lock_guard lock(m_mutex);
    return m_title;
}

void CLgvDoc::RegisterChannel(CLgvChannel& channel, std::string_view shortTitle)
{
    // Channels come while the run opens, on the loading thread; the views get them once it is open.
    const std::lock_guard lock(m_mutex);
    m_registered.push_back({&channel, std::string(shortTitle)});
}

// ---- Commands ---------------------------------------------------------------------------------------

bool CLgvDoc::HandleCommand(ECommand command)
{
    if (!m_logfile || !Handles(command))
        return false;
    switch (command) {
    case ECommand::FirstRun:
        OnRunCommand(EOpenMode::FirstRun);
        break;
    case ECommand::NextRun:
        OnRunCommand(EOpenMode::NextRun);
        break;
    case ECommand::PreviousRun:
        OnRunCommand(EOpenMode::PreviousRun);
        break;
    case ECommand::LastRun:
        OnRunCommand(EOpenMode::LastRun);
        break;
    case ECommand::OpenRun:
        OnRunCommand(EOpenMode::OpenRunAsked);
        break;
    case ECommand::DeleteRun:
        OnDeleteRun();
        break;
    case ECommand::DeleteLogfile:
        OnDeleteLogfile();
        break;
    case ECommand::RenameLogfile:
        OnRenameLogfile();
        break;
    case ECommand::LogfileNotes:
        RunDialog(EDocumentDialog::LogfileNotes);
        break;
    case ECommand::RunNotes:
        RunDialog(EDocumentDialog::RunNotes);
        break;
    case ECommand::Export:
        RunDialog(EDocumentDialog::Export);
        break;
    case ECommand::RepairTimeShift:
        OnRepairTimeShift();
        break;
    case ECommand::RestoreTimeShift:
        OnRestoreTimeShift();
        break;
    default:
        break;
    }
    return true;
}

void CLgvDoc::RunDialog(EDocumentDialog dialog)
{
    RunDocumentDialog(dialog, *this, m_services.Environment().prompter, m_services.Window().DialogParent());
}

void CLgvDoc::OnRunCommand(EOpenMode mode)
{
    const ERunCommandRoute route =
        RouteRunCommand(mode, m_services.DocumentCount(), m_logfile->GetTypeCode(), m_services.Environment().prompter);
    switch (route) {
    case ERunCommandRoute::Refused:
        return;
    case ERunCommandRoute::NavigateLogfiles:
        NavigateLogfiles(mode);
        return;
    case ERunCommandRoute::RequestOpen:
        m_services.RequestOpen({mode, m_logfile->GetCurrentSession(), GetPath(), false});
        return;
    }
}

void CLgvDoc::NavigateLogfiles(EOpenMode mode)
{
    const std::string current = GetPath();
    const std::string folder = FolderOf(current);
    const std::set<std::string> hidden = HiddenFileNames(folder);
    const std::string target = FindNeighbourLogfile(
        current, mode, ListFileNames(folder), [&hidden](const std::string& name) { return hidden.contains(name); },
        m_services.Environment().prompter);
    // This document closes first; the target opens as a document of its own.
    m_services.CloseAllDocuments();
    m_services.RequestOpen({EOpenMode::FirstRun, 0, target, false});
}

void CLgvDoc::OnDeleteRun()
{
    // What follows a deletion, the logfile's type asks for through the document.
    if (m_sessionOpen != 0)
        (void)DeleteRun(*m_logfile, GetPath(), m_services.Environment().prompter);
}

void CLgvDoc::OnDeleteLogfile()
{
    const std::optional<QString> chosen =
        m_services.ChooseFile({QStringLiteral("Delete Logfile"), ToQPath(FolderOf(GetPath())), false, {}});
    if (!chosen)
        return;
    // The user was told when the file could not be deleted; nothing else depends on it.
    (void)DeleteLogfile(ToStdPath(QFileInfo(*chosen).absoluteFilePath()), GetPath(), m_services.Environment().prompter,
                        [this] { PostCloseDocument(); });
}

void CLgvDoc::OnRenameLogfile()
{
    const std::optional<QString> chosen =
        m_services.ChooseFile({QStringLiteral("Rename Logfile"), ToQPath(FolderOf(GetPath())), true, {}});
    if (!chosen)
        return;
    const QString newPath = QFileInfo(*chosen).absoluteFilePath();
    if (!RenameLogfile(GetPath(), ToStdPath(newPath), m_services.Environment().prompter))
        return;
    // The document takes the new name, as a newly named document: its title becomes the file name.
    SetPathName(newPath);
    m_services.Window().AddRecentFile(newPath);
    m_services.Window().SetDocumentTitle(Title());
}

void CLgvDoc::OnRepairTimeShift()
{
    CLgvTimeShiftRepair* repair = m_logfile->GetTimeShiftRepair();
    if (repair == nullptr || repair->IsTimeShiftRepaired() || !repair->RepairTimeShift())
        return;
    if (CLgvFrame* frame = m_services.DocumentFrame())
        frame->UpdateAllViews(EUpdateHint::Everything);
}

void CLgvDoc::OnRestoreTimeShift()
{
    CLgvTimeShiftRepair* repair = m_logfile->GetTimeShiftRepair();
    if (repair == nullptr || !repair->IsTimeShiftRepaired())
        return;
    // The channels move back in any case; a failed write was told and leaves the repair remembered.
    (void)repair->RestoreTimeShift();
    if (CLgvFrame* frame = m_services.DocumentFrame())
        frame->UpdateAllViews(EUpdateHint::Everything);
}

void CLgvDoc::ProvideRunChooser()
{
    CLgvRunChoice* choice = m_logfile->GetRunChoice();
    if (choice == nullptr)
        return;
    // Asked from the loading thread: the dialog runs on the GUI thread while the loader waits.
    choice->SetRunChooser([this](std::int32_t lastRun) {
        std::optional<std::int32_t> chosen;
        const auto ask = [&] { chosen = AskRunNumber(lastRun, m_services.Window().DialogParent()); };
        if (QThread::currentThread() == thread())
            ask();
        else
            QMetaObject::invokeMethod(this, ask, Qt::BlockingQueuedConnection);
        return chosen;
    });
}

} // namespace rlx::ui
