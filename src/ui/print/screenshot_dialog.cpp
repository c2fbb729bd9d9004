/*
 * Builds the screenshot dialog from a name field, a notes box and Ok/Cancel, plus a White
 * Background button when asked for one. Ok and White Background both go through Close, which
 * copies the two fields into a request carrying its action and then accepts. AskForScreenshot
 * returns that request only for an accepted dialog, so Cancel or closing the window yields
 * nothing.
 */
#include "ui/print/screenshot_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rlx::ui {

namespace {

constexpr int kDialogWidth = 520;
constexpr int kNotesLines = 6;

} // namespace

CScreenshotDialog::CScreenshotDialog(bool offerWhiteBackground, QWidget* parent)
    : QDialog(parent), m_name(new QLineEdit(this)), m_notes(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("Screenshot"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    if (offerWhiteBackground) {
        QPushButton* white = buttons->addButton(QStringLiteral("White Background"), QDialogButtonBox::ActionRole);
        white->setToolTip(QStringLiteral("Draw the graphs on white, then take the screenshot again"));
        // An ActionRole button neither accepts nor rejects by itself, so it is connected to Close
        // with the white-background action.
        connect(white, &QPushButton::clicked, this, [this] { Close(SScreenshotRequest::EAction::WhiteBackground); });
    }
    // Ok reaches Close through the box's accepted signal instead of accepting directly, so the
    // request is filled before the dialog ends.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Close(SScreenshotRequest::EAction::Save); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* notesLabel = new QLabel(QStringLiteral("Notes"), this);
    notesLabel->setBuddy(m_notes);
    // Tab moves on to the buttons instead of typing a tab into the notes.
    m_notes->setTabChangesFocus(true);
    // The notes box is at least six lines of its own font tall.
    m_notes->setMinimumHeight(m_notes->fontMetrics().lineSpacing() * kNotesLines);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Please enter a name for the screenshot you are saving"), this));
    layout->addWidget(m_name);
    layout->addWidget(notesLabel);
    layout->addWidget(m_notes);
    layout->addWidget(buttons);
    resize(kDialogWidth, sizeHint().height());
}

void CScreenshotDialog::Close(SScreenshotRequest::EAction action)
{
    m_request = SScreenshotRequest{action, m_name->text(), m_notes->toPlainText()};
    accept();
}

std::optional<SScreenshotRequest> AskForScreenshot(bool offerWhiteBackground, QWidget* parent)
{
    CScreenshotDialog dialog(offerWhiteBackground, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.Request() : std::nullopt;
}

} // namespace rlx::ui
