#pragma once

#include "ui/doc_view.h"

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

class QPrinter;

namespace rlx {
class CLgvChannel;
class CLgvLogfile;
class CPrompter;
} // namespace rlx

namespace rlx::ui {

// The two printouts "Select Printout Type" offers.
enum class EPrintout { Graphics, Numeric };

// What a printout is made of.
struct SPrintSource {
    // The window's client area as it was captured when printing began.
    QImage picture;
    // The active document's logfile: its notes head every printout.
    CLgvLogfile* logfile = nullptr;
    // What the banner at the top of every page says on the left.
    QString banner;
    // The numeric printout's columns, rows and stretch of time: the time pane's.
    std::vector<CLgvChannel*> channels;
    CLgvLogfile* front = nullptr;
    STimeView view;
};

// Told before each page is printed; false stops the printout.
using PrintProgress = std::function<bool(int page, int pages)>;

// Prints the notes page and then the picture (graphics) or the pages of sample rows (numeric). Whatever
// can go wrong is found before the first page is begun; false after it was told (or the progress
// stopped the printout, which is then aborted).
[[nodiscard]] bool PrintPrintout(QPrinter& printer, const SPrintSource& source, EPrintout type, CPrompter& prompter,
                                 const PrintProgress& progress = {});

} // namespace rlx::ui
