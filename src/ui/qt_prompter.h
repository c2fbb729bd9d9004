#pragma once

#include "platform/prompter.h"

#include <QPointer>

#include <memory>

class QObject;
class QStatusBar;
class QWidget;

namespace rlx::ui {

class COpenRunWindow;

// The viewer's prompter: message boxes, questions, the status bar, the wait cursor and the "Open Run"
// window. It may be called from the thread that loads a run: questions and messages are then carried to
// the GUI thread and the loader waits for the answer; status texts and the windows follow without
// waiting.
class CQtPrompter final : public CPrompter {
public:
    // Must be made on the GUI thread.
    explicit CQtPrompter(QWidget* parent = nullptr);
    ~CQtPrompter() override;
    CQtPrompter(const CQtPrompter&) = delete;
    CQtPrompter& operator=(const CQtPrompter&) = delete;

    void SetParent(QWidget* parent, QStatusBar* statusBar);
    // Without anybody in front of the program (a picture rendered for a script), messages go to stderr as
    // "caption: text" and questions take their default answer.
    void SetInteractive(bool interactive);

    void Message(std::string_view text, std::string_view caption, EIcon icon) override;
    EAnswer Ask(std::string_view text, std::string_view caption, EButtons buttons, EAnswer defaultAnswer,
                EIcon icon) override;
    void Status(std::string_view text) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void ShowOpenRunWindow(std::function<void()> onCancel) override;
    void CloseOpenRunWindow() override;
    void Debug(std::string_view line) override;

    // The "Open Run" window while it is shown; null otherwise.
    COpenRunWindow* OpenRunWindow() const;

private:
    bool OnGuiThread() const;
    // Runs work on the GUI thread: at once when called there, otherwise queued, waiting for it when asked.
    void RunOnGuiThread(const std::function<void()>& work, bool wait);

    std::unique_ptr<QObject> m_guiContext;
    QPointer<QWidget> m_parent;
    QPointer<QStatusBar> m_statusBar;
    QPointer<COpenRunWindow> m_openRunWindow;
    bool m_interactive = true;
};

} // namespace rlx::ui
