#pragma once

#include "platform/prompter.h"

#include <QPointer>

class QStatusBar;
class QWidget;

namespace rlx::ui {

// The viewer's prompter: message boxes, questions, the status bar and the wait cursor.
class CQtPrompter final : public CPrompter {
public:
    explicit CQtPrompter(QWidget* parent = nullptr);

    void SetParent(QWidget* parent, QStatusBar* statusBar);

    void Message(std::string_view text, std::string_view caption, EIcon icon) override;
    EAnswer Ask(std::string_view text, std::string_view caption, EButtons buttons, EAnswer defaultAnswer,
                EIcon icon) override;
    void Status(std::string_view text) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void ShowOpenRunWindow(std::function<void()> onCancel) override;
    void CloseOpenRunWindow() override;
    void Debug(std::string_view line) override;

private:
    QPointer<QWidget> m_parent;
    QPointer<QStatusBar> m_statusBar;
};

} // namespace rlx::ui
