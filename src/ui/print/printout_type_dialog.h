#pragma once

#include "ui/print/printout.h"

#include <QDialog>

#include <optional>

namespace rlx::ui {

// "Select Printout Type": the graphics screen or the numeric samples, with the hint on getting a
// larger printout.
class CPrintoutTypeDialog final : public QDialog {
    Q_OBJECT

public:
    explicit CPrintoutTypeDialog(QWidget* parent = nullptr);

    // The printout of the button pressed; nothing after "Cancel".
    std::optional<EPrintout> Chosen() const { return m_chosen; }

private:
    void Choose(EPrintout printout);

    std::optional<EPrintout> m_chosen;
};

// Shows the dialog; nothing when it was cancelled.
[[nodiscard]] std::optional<EPrintout> AskPrintoutType(QWidget* parent);

} // namespace rlx::ui
