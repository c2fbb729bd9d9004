#pragma once

#include "core/open_request.h"
#include "ui/commands.h"
#include "ui/doc.h"
#include "ui/frame.h"
#include "ui/print/print_commands.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>
#include <vector>

namespace rlx {
class CLgvSettings;
struct CLgvEnvironment;
} // namespace rlx

namespace rlx::ui {

class CMainWindowLink;

// Makes the logfile documents and their one frame: every logfile opened while the frame lives joins it
// as an overlay, and closing the documents takes the frame away. It answers the application's open
// requests ("Reopen Logfile", "Close and Reopen all Logfiles") and routes the document commands to the
// active document, the frame and its time pane.
class CLgvDocTemplate final : public QObject, private CDocumentServices {
    Q_OBJECT

public:
    CLgvDocTemplate(CLgvEnvironment& env, CLgvSettings& settings, COpenRequestStack& requests, CMainWindowLink& window,
                    QObject* parent = nullptr);
    ~CLgvDocTemplate() override;

    // Opens a logfile at its last run instead of the logfiles shown now (the command line, a later start's
    // hand-over). A file that is no logfile leaves them shown.
    void OpenPath(const QString& path);
    // Opens a logfile at its last run on top of the ones shown now (File > Open, the recent files, drag
    // and drop).
    void OpenPathAsOverlay(const QString& path);
    // Opens run session (1, 2, ...) of a logfile on top of the ones shown now (a run chosen in a comparison).
    void OpenRunAsOverlay(const QString& path, int session);
    // True when a document, the frame or the time pane took the command.
    [[nodiscard]] bool HandleCommand(ECommand command);
    // Whether a document command can run now; none for a command that is not a document command.
    [[nodiscard]] std::optional<bool> IsCommandEnabled(ECommand command) const;

    CLgvFrame* Frame() const { return m_frame; }
    // The document opened last; null without one.
    CLgvDoc* ActiveDocument() const;
    const std::vector<CLgvDoc*>& Documents() const { return m_documents; }
    // While a run is being loaded.
    bool IsLoading() const;
    // While a run loads, is printed or saved as a screenshot, or a document command runs (their dialogs let
    // other events in), the documents stay as they are: opening and closing wait until it is done.
    [[nodiscard]] bool IsBusy() const;

    // Printing and screenshots, whose dialogs tests replace.
    CPrintCommands& PrintCommands() { return m_printCommands; }
    // Replace the file dialogs and the panes (tests).
    void SetFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    void SetPaneFactory(PaneFactory makePane) { m_makePane = std::move(makePane); }

Q_SIGNALS:
    // An opening has ended: the document whose run is now shown, or null when the logfile did not open.
    void OpeningFinished(rlx::ui::CLgvDoc* document);

private:
    // CDocumentServices
    CLgvEnvironment& Environment() override { return m_env; }
    CMainWindowLink& Window() override { return m_window; }
    COpenRequestStack& Requests() override { return m_requests; }
    CLgvFrame* DocumentFrame() override { return m_frame; }
    std::size_t DocumentCount() const override { return m_documents.size(); }
    void MarkOtherLogfilesBackground(const CLgvDoc& front) override;
    void CloseAllDocuments() override;
    void RequestOpen(const SOpenRequest& request) override;
    std::optional<QString> ChooseFile(const SFileChoice& choice) override;
    void OnRunLoaded(CLgvDoc& document, bool sessionOpened) override;

    void OnReopenLogfile();
    void CloseAndReopenAll();
    // Opens the file of a request taken off the stack as a new document.
    void OpenDocument(const SOpenRequest& request);
    void CloseDocument(CLgvDoc& document);
    // An opening has ended without a run: the status line says so and the signal goes out.
    void ReportFailedOpening(const std::string& path);
    void DestroyFrameWhenEmpty();
    // The steps after a run opened: automatic zero point, the Lapvault answer.
    void FinishOpening(CLgvDoc& document, bool overlay);
    void ApplyAutomaticZero(const CLgvDoc& document);
    void AnswerLapvault(const CLgvDoc& document);
    // Runs work for document. Whatever escapes it (the memory ran out, a library gave up) is told and
    // closes that document only; then none.
    template <class TWork> auto Guard(CLgvDoc& document, TWork work) -> std::optional<decltype(work())>;
    // Commands and requests that came while a run was loading run once it is done.
    void Defer(ECommand command);
    void RunDeferred();

    CLgvEnvironment& m_env;
    CLgvSettings& m_settings;
    COpenRequestStack& m_requests;
    CMainWindowLink& m_window;
    QPointer<CLgvFrame> m_frame;
    // The frame was made for the document being loaded and is not shown yet.
    bool m_frameIsNew = false;
    // A document command runs (it may show a dialog that lets other events in).
    bool m_documentCommandRunning = false;
    std::vector<CLgvDoc*> m_documents;
    std::vector<ECommand> m_deferredCommands;
    std::vector<SOpenRequest> m_deferredRequests;
    FileChooser m_chooseFile;
    PaneFactory m_makePane = MakeStandardPane;
    CPrintCommands m_printCommands;
};

} // namespace rlx::ui
