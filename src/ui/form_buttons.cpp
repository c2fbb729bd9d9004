/*
 * Adds an OK/Cancel button row, parented to the dialog, as the form's last row; OK calls the
 * dialog's accept and Cancel its reject.
 */
#include "ui/form_buttons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>

namespace rlx::ui {

void AddOkCancel(QDialog& dialog, QFormLayout& form)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form.addRow(buttons);
}

} // namespace rlx::ui
