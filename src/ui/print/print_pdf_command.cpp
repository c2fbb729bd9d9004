/*
 * Prints logfiles into a PDF file without user interaction. It opens the logfiles through
 * OpenForScript, captures the print source from the opened frame and the active document, then
 * points a high-resolution PDF printer at the output file and hands it to PrintPrintout. A step
 * that fails ends the run with a nonzero exit code.
 */
#include "ui/print/print_pdf_command.h"

#include "ui/doc_template.h"
#include "ui/print/print_command.h"
#include "ui/print/print_commands.h"
#include "ui/render_command.h"

#include <QPrinter>

#include <cstdio>
#include <variant>

namespace rlx::ui {

namespace {

constexpr int kExitFailed = 1;

} // namespace

int RunPrintPdfCommand(CLgvDocTemplate& documents, const QStringList& logfiles, const QString& outputPdf, QSize size,
                       EPrintout type, CPrompter& prompter)
{
    const std::variant<CLgvFrame*, int> opened =
        OpenForScript(documents, logfiles, size, QStringLiteral("--print-pdf"));
    // When OpenForScript hands back an exit code instead of a frame, that code is returned
    // unchanged.
    if (const int* exitCode = std::get_if<int>(&opened))
        return *exitCode;
    const SPrintTarget target = PrintTargetOf(*std::get<CLgvFrame*>(opened), *documents.ActiveDocument());
    const std::optional<SPrintSource> source = CapturePrintSource(target, prompter);
    if (!source)
        return kExitFailed;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(target.documentName);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(outputPdf);
    if (!PrintPrintout(printer, *source, type, prompter)) {
        std::fprintf(stderr, "Could not print into %s\n", outputPdf.toLocal8Bit().constData());
        return kExitFailed;
    }
    return 0;
}

} // namespace rlx::ui
