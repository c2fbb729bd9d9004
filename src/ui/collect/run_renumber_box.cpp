/*
 * A popup form with OK and Cancel for a run's number and comment. It starts from the given values,
 * with the number clamped into 1 to kHighestEditedRunNumber; for example, 0 shows as 1.
 */
#include "ui/collect/run_renumber_box.h"

#include "collect/run_name.h"
#include "ui/form_buttons.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

namespace rlx::ui {

CRunRenumberBox::CRunRenumberBox(int runNumber, const QString& comment, QWidget* parent)
    : QDialog(parent, Qt::Popup), m_run(new QSpinBox(this)), m_comment(new QLineEdit(comment, this))
{
    m_run->setRange(1, kHighestEditedRunNumber);
    m_run->setValue(std::clamp(runNumber, 1, kHighestEditedRunNumber));
    m_comment->setMaxLength(static_cast<int>(kLongestRunComment));
    m_comment->setMinimumWidth(240);
    auto* layout = new QFormLayout(this);
    layout->addRow(tr("Run"), m_run);
    layout->addRow(tr("Comment"), m_comment);
    AddOkCancel(*this, *layout);
    // Focus starts in the comment field, so typing goes there first.
    m_comment->setFocus();
}

int CRunRenumberBox::RunNumber() const
{
    return m_run->value();
}

QString CRunRenumberBox::Comment() const
{
    return m_comment->text();
}

} // namespace rlx::ui
