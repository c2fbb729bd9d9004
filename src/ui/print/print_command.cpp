/*
 * Both commands capture the client area into a print source first, then run the replaceable
 * dialogs: Print sets up the printer and then asks for the printout type, Preview asks for the
 * type and then shows the preview. A failed capture or any cancelled dialog ends the command
 * without printing. Each printout is drawn by PrintPrintout, with a progress dialog whose Cancel
 * makes its page callback return false.
 */
#include "ui/print/print_command.h"

#include "ui/doc_view.h"
#include "ui/print/capture.h"
#include "ui/print/printout_type_dialog.h"

#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>

namespace rlx::ui {

namespace {

bool RunPrintDialog(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void RunPreviewDialog(QPrinter& printer, QWidget* parent, const std::function<void(QPrinter&)>& print)
{
    QPrintPreviewDialog dialog(&printer, parent);
    // The preview emits paintRequested each time it needs its pages, and each time the whole
    // printout is drawn again on the printer it passes.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&print](QPrinter* shown) { print(*shown); });
    dialog.exec();
}

// A long numeric printout shows how far it got and can be stopped.
class CPrintProgressDialog {
public:
    explicit CPrintProgressDialog(QWidget* parent)
        : m_dialog(QObject::tr("Printing..."), QObject::tr("Cancel"), 0, 1, parent)
    {
        m_dialog.setWindowTitle(QObject::tr("Print"));
        // Window modality blocks input to the parent window only.
        m_dialog.setWindowModality(Qt::WindowModal);
    }

    bool Report(int page, int pages)
    {
        // value is page - 1, the pages already done: page 3 of 4 sets 2 of 4, shown as 50%.
        m_dialog.setMaximum(pages);
        m_dialog.setValue(page - 1);
        m_dialog.setLabelText(QObject::tr("Printing page %1 of %2...").arg(page).arg(pages));
        // Printing runs without returning to the event loop; processing events here is what lets a
        // click on Cancel set wasCanceled.
        QCoreApplication::processEvents();
        return !m_dialog.wasCanceled();
    }

private:
    QProgressDialog m_dialog;
};

void PrintShowingProgress(QPrinter& printer, const SPrintSource& source, EPrintout type, CPrompter& prompter,
                          QWidget* parent)
{
    // The progress dialog lives for the whole printout and closes when it returns.
    CPrintProgressDialog progress(parent);
    (void)PrintPrintout(printer, source, type, prompter,
                        [&progress](int page, int pages) { return progress.Report(page, pages); });
}

} // namespace

std::optional<SPrintSource> CapturePrintSource(const SPrintTarget& target, CPrompter& prompter)
{
    std::optional<QImage> picture = CaptureClientArea(target.clientArea, prompter);
    if (!picture)
        return std::nullopt;
    // Without a time pane the channels stay empty, the front logfile null and the view default.
    SPrintSource source{std::move(*picture), &target.logfile, target.banner, {}, nullptr, {}};
    if (target.timePane != nullptr) {
        source.channels = target.timePane->ZoneChannels();
        source.front = target.timePane->FrontLogfile();
        source.view = target.timePane->GetView();
    }
    return source;
}

CPrintCommand::CPrintCommand(CPrompter& prompter, std::function<QWidget*()> dialogParent)
    : m_prompter(prompter),
      m_dialogParent(std::move(dialogParent)), m_dialogs{RunPrintDialog, AskPrintoutType, RunPreviewDialog}
{
}

void CPrintCommand::Print(const SPrintTarget& target)
{
    // Capture comes first, so a failed capture ends the command before any dialog opens.
    const std::optional<SPrintSource> source = CapturePrintSource(target, m_prompter);
    if (!source)
        return;
    QWidget* parent = m_dialogParent();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(target.documentName);
    if (!m_dialogs.setUpPrinter(printer, parent))
        return;
    // The type is asked after the printer, so cancelling either prints nothing.
    const std::optional<EPrintout> type = m_dialogs.choosePrintout(parent);
    if (!type)
        return;
    PrintShowingProgress(printer, *source, *type, m_prompter, parent);
}

void CPrintCommand::Preview(const SPrintTarget& target)
{
    const std::optional<SPrintSource> source = CapturePrintSource(target, m_prompter);
    if (!source)
        return;
    QWidget* parent = m_dialogParent();
    const std::optional<EPrintout> type = m_dialogs.choosePrintout(parent);
    if (!type)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(target.documentName);
    // source and type are captured by reference; that holds because preview returns only once the
    // preview is closed.
    m_dialogs.preview(printer, parent,
                      [&](QPrinter& shown) { PrintShowingProgress(shown, *source, *type, m_prompter, parent); });
}

} // namespace rlx::ui
