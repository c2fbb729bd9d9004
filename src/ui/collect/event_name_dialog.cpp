/*
 * A one-field form with OK and Cancel that starts at the given name. Name returns whatever text
 * the field holds; this dialog does no checking of its own.
 */
#include "ui/collect/event_name_dialog.h"

#include "ui/form_buttons.h"

#include <QFormLayout>
#include <QLineEdit>

namespace rlx::ui {

CEventNameDialog::CEventNameDialog(const QString& name, QWidget* parent)
    : QDialog(parent), m_name(new QLineEdit(name, this))
{
    setWindowTitle(tr("Event Name Dialog"));
    m_name->setMinimumWidth(280);
    auto* layout = new QFormLayout(this);
    layout->addRow(tr("Event Name:"), m_name);
    AddOkCancel(*this, *layout);
}

QString CEventNameDialog::Name() const
{
    return m_name->text();
}

} // namespace rlx::ui
