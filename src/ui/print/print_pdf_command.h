#pragma once

#include "ui/print/printout.h"

#include <QSize>
#include <QString>
#include <QStringList>

namespace rlx {
class CPrompter;
}

namespace rlx::ui {

class CLgvDocTemplate;

// Opens the logfiles as the window would show them at size (the second and later ones overlaid) and
// prints the printout into a PDF file, as printing to a PDF printer does. Made for scripts: a process exit
// code results, 0 when the file was written; problems go to stderr.
[[nodiscard]] int RunPrintPdfCommand(CLgvDocTemplate& documents, const QStringList& logfiles, const QString& outputPdf,
                                     QSize size, EPrintout type, CPrompter& prompter);

} // namespace rlx::ui
