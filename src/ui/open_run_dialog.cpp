/*
 * A modal dialog with one spin box of run numbers and OK and Cancel; AskRunNumber runs it and
 * gives the chosen number only when it was accepted.
 */
#include "ui/open_run_dialog.h"

#include "ui/form_buttons.h"

#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

namespace rlx::ui {

COpenRunDialog::COpenRunDialog(std::int32_t lastRun, QWidget* parent) : QDialog(parent), m_run(new QSpinBox(this))
{
    setWindowTitle(tr("Open Run"));
    // The max keeps the range from being empty: a lastRun of 0 gives the range 1 to 1, and
    // setValue below clamps the value to 1.
    m_run->setRange(1, std::max(lastRun, 1));
    m_run->setValue(lastRun);
    // Typing then replaces the offered number.
    m_run->selectAll();
    auto* layout = new QFormLayout(this);
    layout->addRow(tr("Run No."), m_run);
    layout->addRow(new QLabel(tr("(Last run in logfile shown initially)"), this));
    AddOkCancel(*this, *layout);
}

std::int32_t COpenRunDialog::Run() const
{
    return m_run->value();
}

std::optional<std::int32_t> AskRunNumber(std::int32_t lastRun, QWidget* parent)
{
    COpenRunDialog dialog(lastRun, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Run();
}

} // namespace rlx::ui
