#pragma once

class QDialog;
class QFormLayout;

namespace rlx::ui {

// Ends a small dialog's form with OK (the dialog's accept, which may check the fields) and Cancel.
void AddOkCancel(QDialog& dialog, QFormLayout& form);

} // namespace rlx::ui
