/*
 * Asks for the words that go into a downloaded run's logfile name. The field is capped at
 * kLongestRunComment characters, and OK is refused, with the problem shown, while
 * RunDescriptionProblem finds fault with the text. AskRunDescription runs the dialog modally and
 * turns Cancel into no value.
 */
#include "ui/collect/run_description_dialog.h"

#include "collect/run_name.h"
#include "platform/prompter.h"
#include "ui/form_buttons.h"

#include <QFormLayout>
#include <QLineEdit>

namespace rlx::ui {

CRunDescriptionDialog::CRunDescriptionDialog(CPrompter& prompter, QWidget* parent)
    : QDialog(parent), m_prompter(prompter), m_description(new QLineEdit(this))
{
    setWindowTitle(tr("Run Description"));
    // As long as a run's comment: the name around it still fits in a file name.
    m_description->setMaxLength(static_cast<int>(kLongestRunComment));
    m_description->setMinimumWidth(320);
    auto* layout = new QFormLayout(this);
    layout->addRow(tr("Run Description:"), m_description);
    AddOkCancel(*this, *layout);
}

QString CRunDescriptionDialog::Description() const
{
    return m_description->text();
}

void CRunDescriptionDialog::accept()
{
    // On a problem the dialog stays open, so exec returns Accepted only for a description that
    // passes the check.
    if (const std::optional<std::string> problem = RunDescriptionProblem(Description().toStdString())) {
        m_prompter.Message(*problem, "Run Description", EIcon::Warning);
        return;
    }
    QDialog::accept();
}

std::optional<std::string> AskRunDescription(CPrompter& prompter, QWidget* parent)
{
    CRunDescriptionDialog dialog(prompter, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Description().toStdString();
}

} // namespace rlx::ui
