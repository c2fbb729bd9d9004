#pragma once

#include "core/failure_message.h"
#include "core/document_dialogs.h"
#include "core/open_request.h"
#include "logfile/doc_link.h"
#include "logfile/logfile_holder.h"
#include "ui/commands.h"
#include "ui/graph/trace_pyramid.h"
#include "ui/run_loader.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace rlx {
class CLgvChannel;
class CLgvLogfile;
struct CLgvEnvironment;
} // namespace rlx

namespace rlx::ui {

class CLgvDoc;
class CLgvFrame;
class CMainWindowLink;

// Paths cross between Qt and the domain in the file system's own encoding.
[[nodiscard]] std::string ToStdPath(const QString& path);
[[nodiscard]] QString ToQPath(const std::string& path);

// What a file dialog of the file commands asks for.
struct SFileChoice {
    QString title;
    QString folder;
    bool confirmOverwrite = false;
    QString fileName; // offered to the user; empty: none
};

// Asks the user for a logfile path with a save-style file dialog; none when the user cancels. Tests
// replace the dialog with a function of their own.
using FileChooser = std::function<std::optional<QString>(const SFileChoice& choice)>;

// The file dialog of the file commands: "*.log" files of the given folder.
[[nodiscard]] std::optional<QString> ChooseLogfileWithDialog(QWidget* parent, const SFileChoice& choice);

// What a document needs from the template that made it and from the application around it.
class CDocumentServices {
public:
    virtual ~CDocumentServices() = default;

    virtual CLgvEnvironment& Environment() = 0;
    virtual CMainWindowLink& Window() = 0;
    virtual COpenRequestStack& Requests() = 0;
    // The frame the document is shown in; null once it is gone.
    virtual CLgvFrame* DocumentFrame() = 0;
    // How many documents the frame shows: two or more are overlaid runs.
    virtual std::size_t DocumentCount() const = 0;
    // Every other document's logfile goes to the background, behind front's.
    virtual void MarkOtherLogfilesBackground(const CLgvDoc& front) = 0;
    // The platform's close command: every document of the frame closes (their views are shared).
    virtual void CloseAllDocuments() = 0;
    // The application opens a logfile as the request says.
    virtual void RequestOpen(const SOpenRequest& request) = 0;
    [[nodiscard]] virtual std::optional<QString> ChooseFile(const SFileChoice& choice) = 0;
    // The loading a document started has ended, its run opened or not.
    virtual void OnRunLoaded(CLgvDoc& document, bool sessionOpened) = 0;
};

// The document of one opened logfile file: it recognises the file's type, opens one run of it as the
// pending open request says (off the GUI thread), hands the run's channels to the views of its frame once
// the run is open, and carries the run and file commands.
class CLgvDoc final : public QObject, public CLgvDocLink {
    Q_OBJECT

public:
    CLgvDoc(CDocumentServices& services, QObject* parent = nullptr);
    ~CLgvDoc() override;

    // Recognises the file's type and starts loading the run the request asks for (the type's own choice
    // without one). False, after the message, when the file is no logfile this program reads; then
    // nothing is loading.
    [[nodiscard]] bool Open(const QString& path, std::optional<SOpenRequest> request);
    // Leaves the views and deletes the logfile. Not while loading; once closed it stays closed.
    void Close();
    bool IsLoading() const { return m_loader.IsRunning(); }
    bool IsSessionOpen() const { return m_sessionOpen != 0; }
    CLgvLogfile* GetLogfile() const { return m_logfile.get(); }
    QString Path() const;
    QString Title() const;
    // Where the automatic zero point of the open run lies, in logfile units; none when it was not found.
    std::optional<std::int32_t> LaunchPosition() const { return m_launchPosition; }

    // The commands a document carries out: run and file commands, notes, export, time-shift repair.
    [[nodiscard]] static bool Handles(ECommand command);
    // Carries out one of those; false for any other command.
    [[nodiscard]] bool HandleCommand(ECommand command);

    // CLgvDocLink, called by the logfile, also from the loading thread.
    void OnSessionOpen() override;
    void PostCloseDocument() override;
    void PostReopenAllLogfiles() override;
    void MarkAllLogfilesBackground() override;
    std::string GetPath() const override;
    std::string GetTitle() const override;
    void RegisterChannel(CLgvChannel& channel, std::string_view shortTitle) override;

private:
    struct SRegisteredChannel {
        CLgvChannel* channel;
        std::string shortTitle;
    };

    // Reads the file's header and makes the logfile of its type.
    bool RecognizeType();
    void StartLoading(std::optional<SOpenRequest> request);
    // The loading thread's part: the document file is opened, the sessions counted and one opened. What
    // escapes it (the memory ran out) leaves no run and the message why.
    void LoadRun();
    void LoadRequestedRun();
    // Still on the loading thread: the pyramids of the run's continuous channels, so that the first
    // paint of the time graph does not build them on the GUI thread.
    void BuildPyramids();
    void OnLoadFinished();
    void ShowRunInViews();
    // After the opening: the next requested logfile follows, or the last one gets the view its request
    // saved. True when a saved view was applied.
    bool ApplyTakenRequest(const std::optional<SOpenRequest>& request);
    void RunOnGuiThread(std::function<void()> work);
    // Sets path and title as a newly named document does: the title is the file name.
    void SetPathName(const QString& path);

    // The notes and export dialogs of the logfile's type.
    void RunDialog(EDocumentDialog dialog);
    void OnRunCommand(EOpenMode mode);
    void NavigateLogfiles(EOpenMode mode);
    void OnDeleteRun();
    void OnDeleteLogfile();
    void OnRenameLogfile();
    void OnRepairTimeShift();
    void OnRestoreTimeShift();
    // Lets a legacy logfile ask which run "Open Run" opens.
    void ProvideRunChooser();

    CDocumentServices& m_services;
    CLgvLogfileHolder m_holder;
    std::unique_ptr<CLgvLogfile> m_logfile;
    std::int32_t m_sessionOpen = 0;
    bool m_shownInViews = false;
    CRunLoader m_loader;
    // The request the run opens by; then what the loading thread found, read once it has finished.
    std::optional<SOpenRequest> m_request;
    std::int32_t m_loadedSession = 0;
    std::optional<SFailureMessage> m_loadFailure;
    std::optional<std::int32_t> m_launchPosition;
    // Built by the loading thread, handed to the views with the channels and dropped then.
    CTracePyramidSet m_pyramids;
    // Path, title and the channels to hand on are asked for by the loading thread too.
    mutable std::mutex m_mutex;
    std::string m_path;
    std::string m_title;
    std::vector<SRegisteredChannel> m_registered;
};

} // namespace rlx::ui
