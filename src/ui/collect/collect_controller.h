#pragma once

#include "collect/card_copy.h"
#include "collect/collect_context.h"
#include "collect/event_choice.h"
#include "collect/media_arrival.h"
#include "collect/sd_card_wizard.h"
#include "platform/file_system.h"
#include "ui/comm/download_event_steps.h"
#include "ui/commands.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>

class QMainWindow;
class QProgressBar;
class QPushButton;
class QTimer;

namespace rlx {
class CMediaSource;
struct CLgvEnvironment;
} // namespace rlx

namespace rlx::ui {

class CLgvDocTemplate;
class CMediaWatcher;
class CRunComparisonWindow;
class CSDCardSetup;

// Brings runs from SD cards and USB drives into events and opens them: the Download menu's commands,
// the event browsers, the overlays of the current event and the handling of inserted media. Copies run
// off the window's thread, so that it keeps answering, with a progress bar and Cancel in the status bar.
// A download from the older hardware asks it for its event as a copy does.
class CCollectController final : public QObject, public CDownloadEventSteps, private CMediaArrivalHost {
    Q_OBJECT

public:
    // What the controller needs of the main window besides its status bar.
    struct SWindowHooks {
        std::function<bool()> propertySheetOpen;
        std::function<void()> openWithFileDialog;
    };

    CCollectController(CLgvEnvironment& env, QMainWindow& window, CLgvDocTemplate& documents, SWindowHooks hooks);
    ~CCollectController() override;

    [[nodiscard]] static bool Handles(ECommand command);
    // Collection commands wait while a copy runs.
    [[nodiscard]] bool IsEnabled(ECommand command) const;
    void RunCommand(ECommand command);

    // Watches source for inserted media from now on.
    void WatchMedia(CMediaSource& source);
    [[nodiscard]] CMediaWatcher* MediaWatcher() const { return m_watcher; }
    void OnMediaInserted(const QString& folder);

    [[nodiscard]] bool IsCopying() const { return m_copying; }
    void CancelCopy() { m_cancelRequested = true; }
    [[nodiscard]] const SCurrentEvent& CurrentEvent() const { return m_event; }
    // The comparison window opened last, while it is open.
    [[nodiscard]] CRunComparisonWindow* Comparison() const;

    // CDownloadEventSteps
    [[nodiscard]] std::optional<SCurrentEvent> ChooseEvent() override;
    // A description cancelled is none: the run is still offered under its event's name.
    [[nodiscard]] std::string AskRunDescription() override;

Q_SIGNALS:
    // A copy has ended (its last recording is being opened).
    void CopyFinished();

private:
    // CMediaArrivalHost
    bool IsWizardOpen() const override { return m_wizard != nullptr; }
    void SendCardFound() override;
    bool IsPropertySheetOpen() const override;
    void SetBusy(bool busy) override { m_busy = busy; }
    void StartAttention(int intervalMs) override;
    bool ChooseEventForCopy() override;
    void CopyFromMedia(const std::string& folder) override;
    void CopyDashLogfiles(const std::string& folder) override;
    void RunSetupWizard() override;

    [[nodiscard]] std::optional<SEventChoice> ChooseEventWithBrowser();
    void CopyCard(const std::string& folder, ECopyCaller caller);
    // Runs work on a thread of its own while the window goes on answering; the progress bar shows.
    void RunOffTheWindow(const std::function<void()>& work);
    void ShowProgress(int done, int total);
    void BrowseEvents();
    // The event folder becomes the current event, as when one of its runs is opened.
    void MakeCurrentEvent(const std::string& folder);
    void EnterEventDescription();
    // Shows the runs of the event folder side by side in a window of their own.
    void CompareRuns(const std::string& folder);
    void OverlayEventRuns(std::size_t most);
    void HandleWaitingMedia();

    CLgvEnvironment& m_env;
    QMainWindow& m_window;
    CLgvDocTemplate& m_documents;
    SWindowHooks m_hooks;
    CPosixFileSystem m_files;
    SCollectContext m_context;
    SCurrentEvent m_event;
    CCardSearch m_cardSearch;
    CMediaSource* m_media = nullptr;
    CMediaWatcher* m_watcher = nullptr;
    // The wizard while it is open.
    CSDCardSetup* m_wizard = nullptr;
    QPointer<CRunComparisonWindow> m_comparison;
    QProgressBar* m_progress;
    QPushButton* m_cancel;
    QTimer* m_attentionTimer;
    int m_attentionMs = 0;
    bool m_busy = false;
    bool m_copying = false;
    std::atomic<bool> m_cancelRequested = false;
    // Media inserted while earlier media are being handled wait their turn.
    QStringList m_pendingMedia;
    bool m_handlingMedia = false;
};

} // namespace rlx::ui
