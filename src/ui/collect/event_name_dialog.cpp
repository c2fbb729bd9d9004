#include "ui/collect/event_name_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace rlx::ui {

CEventNameDialog::CEventNameDialog(const QString& name, QWidget* parent)
    : QDialog(parent), m_name(new QLineEdit(name, this))
{
    setWindowTitle(tr("Event Name Dialog"));
    m_name->setMinimumWidth(280);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow(tr("Event Name:"), m_name);
    layout->addRow(buttons);
}

QString CEventNameDialog::Name() const
{
    return m_name->text();
}

} // namespace rlx::ui
