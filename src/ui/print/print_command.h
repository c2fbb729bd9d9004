#pragma once

#include "ui/print/printout.h"

#include <QString>

#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace rlx {
class CLgvLogfile;
class CPrompter;
} // namespace rlx

namespace rlx::ui {

class CTimePane;

// What is printed: the window's client area, the time pane, and the active document's logfile with
// the banner that names it.
struct SPrintTarget {
    QWidget& clientArea;
    CTimePane* timePane = nullptr;
    CLgvLogfile& logfile;
    QString banner;
    // What print queues, PDF readers and the suggested PDF file call the printout.
    QString documentName;
};

// The client area captured and what the printouts read; nothing after a failed capture was told.
[[nodiscard]] std::optional<SPrintSource> CapturePrintSource(const SPrintTarget& target, CPrompter& prompter);

// "Print" and "Print Preview": the printer's dialog, "Select Printout Type" and the printout.
class CPrintCommand {
public:
    // The dialogs of printing, each replaceable (tests).
    struct SDialogs {
        // Chooses the printer, the pages and the paper; false when the user cancelled.
        std::function<bool(QPrinter& printer, QWidget* parent)> setUpPrinter;
        std::function<std::optional<EPrintout>(QWidget* parent)> choosePrintout;
        // Shows the pages that print draws on the printer it is given, until the user closes the preview.
        std::function<void(QPrinter& printer, QWidget* parent, const std::function<void(QPrinter&)>& print)> preview;
    };

    CPrintCommand(CPrompter& prompter, std::function<QWidget*()> dialogParent);

    void SetDialogs(SDialogs dialogs) { m_dialogs = std::move(dialogs); }

    void Print(const SPrintTarget& target);
    void Preview(const SPrintTarget& target);

private:
    CPrompter& m_prompter;
    std::function<QWidget*()> m_dialogParent;
    SDialogs m_dialogs;
};

} // namespace rlx::ui
