#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QLineEdit;
class QPlainTextEdit;

namespace rlx::ui {

// What the screenshot dialog was closed with.
struct SScreenshotRequest {
    enum class EAction { Save, WhiteBackground };

    EAction action = EAction::Save;
    QString name;
    QString notes;
};

// Asks for the screenshot's name and notes. "White Background" is offered while the graphs are drawn
// on black, for a picture that prints well.
class CScreenshotDialog final : public QDialog {
    Q_OBJECT

public:
    CScreenshotDialog(bool offerWhiteBackground, QWidget* parent = nullptr);

    // How the dialog was closed; nothing after "Cancel".
    std::optional<SScreenshotRequest> Request() const { return m_request; }

    QLineEdit& NameField() const { return *m_name; }
    QPlainTextEdit& NotesField() const { return *m_notes; }

private:
    void Close(SScreenshotRequest::EAction action);

    QLineEdit* m_name;
    QPlainTextEdit* m_notes;
    std::optional<SScreenshotRequest> m_request;
};

// Shows the dialog; nothing when it was cancelled.
[[nodiscard]] std::optional<SScreenshotRequest> AskForScreenshot(bool offerWhiteBackground, QWidget* parent);

} // namespace rlx::ui
