/*
 * Offers the two printouts as action buttons beside Cancel. The pressed button records its choice
 * and accepts the dialog, and AskPrintoutType turns an accepted run into that choice and any other
 * ending into nothing.
 */
#include "ui/print/printout_type_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rlx::ui {

namespace {

constexpr int kDialogWidth = 480;

} // namespace

CPrintoutTypeDialog::CPrintoutTypeDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Select Printout Type"));
    auto* hint = new QLabel(QStringLiteral("Hint: Print in LANDSCAPE mode for a larger printout, or adjust overall "
                                           "window size and shape on screen to adjust printed size and shape."),
                            this);
    hint->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* graphics = buttons->addButton(QStringLiteral("Print &Graphics Screen"), QDialogButtonBox::ActionRole);
    QPushButton* numeric = buttons->addButton(QStringLiteral("Print &Numeric Samples"), QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    // Enter picks the graphics printout.
    graphics->setDefault(true);
    // ActionRole buttons neither accept nor reject on their own, so each one is wired to Choose,
    // which does both the recording and the accepting.
    connect(graphics, &QPushButton::clicked, this, [this] { Choose(EPrintout::Graphics); });
    connect(numeric, &QPushButton::clicked, this, [this] { Choose(EPrintout::Numeric); });
    // Only Cancel has the reject role, so besides closing the window it is the one way out without
    // a choice.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(buttons);
    // The width is fixed and the height follows the layout, so the wrapped hint decides how tall
    // the dialog is.
    resize(kDialogWidth, sizeHint().height());
}

void CPrintoutTypeDialog::Choose(EPrintout printout)
{
    // Stored before accept() so that Chosen() already holds it when exec() returns.
    m_chosen = printout;
    accept();
}

std::optional<EPrintout> AskPrintoutType(QWidget* parent)
{
    CPrintoutTypeDialog dialog(parent);
    return dialog.exec() == QDialog::Accepted ? dialog.Chosen() : std::nullopt;
}

} // namespace rlx::ui
