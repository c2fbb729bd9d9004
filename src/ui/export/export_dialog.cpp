/*
 * Runs a CSV export as a modal dialog driven by queued steps. Run gets the target file through
 * m_chooseFile, a save QFileDialog unless replaced. It then starts the CCsvExportJob, queues the
 * first Step and enters exec. Each Step advances the job once, refreshes the label and bar, emits
 * StepShown, and queues the next step or ends. The flag m_running ties Step, End and reject
 * together: End clears it and closes the dialog, and reject while it is set finishes the job
 * early. The subclasses only supply the caption and the file filter.
 */
#include "ui/export/export_dialog.h"

#include "platform/prompter.h"
#include "ui/doc.h"
#include "ui/export/export_progress_bar.h"
#include "ui/qt_text.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rlx::ui {

namespace {

constexpr const char* kCancelledCaption = "Export Cancelled";

// A save-mode dialog that adds "csv" when the typed name has no suffix; cancel or an empty
// selection gives none, otherwise the first selected file.
std::optional<QString> ChooseExportFile(QWidget* parent, const QString& caption, const QString& fileType,
                                        const QString& suggested)
{
    QFileDialog dialog(parent, caption, suggested, fileType);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    // The save dialog asks before replacing a file; the folder must exist.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

// The logfile's own name with ".csv", beside it.
QString SuggestedExportFile(const std::string& logfilePath)
{
    // completeBaseName drops only the last suffix, so "run.2.log" suggests "run.2.csv" in the same
    // folder.
    const QFileInfo logfile(ToQPath(logfilePath));
    return logfile.dir().filePath(logfile.completeBaseName() + QStringLiteral(".csv"));
}

} // namespace

// The default chooser captures this, so the save dialog is parented to the export dialog;
// SetSaveChooser may replace it before Run. Label, bar and button get the dialog as parent through
// the layout and the button box.
CExportDialog::CExportDialog(const SExportKind& kind, CLgvLogfile& logfile, const std::string& logfilePath,
                             CPrompter& prompter, QWidget* parent)
    : QDialog(parent), m_logfilePath(logfilePath), m_prompter(prompter), m_fileType(QString::fromUtf8(kind.fileType)),
      m_job(logfile, logfilePath, prompter), m_status(new QLabel), m_progress(new CExportProgressBar),
      m_cancel(new QPushButton(QStringLiteral("Cancel"))),
      m_chooseFile([this](const QString& caption, const QString& fileType, const QString& suggested) {
          return ChooseExportFile(this, caption, fileType, suggested);
      })
{
    setWindowTitle(QString::fromUtf8(kind.caption));
    m_status->setWordWrap(true);
    m_status->setMinimumWidth(420);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(m_cancel, QDialogButtonBox::RejectRole);
    // Cancel, Escape and the window's close button all end up in the overridden reject.
    connect(buttons, &QDialogButtonBox::rejected, this, &CExportDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_status);
    layout->addWidget(m_progress);
    layout->addWidget(buttons);
}

CExportDialog::EEnd CExportDialog::Run()
{
    // The file dialog's caption is this dialog's window title.
    const std::optional<QString> chosen = m_chooseFile(windowTitle(), m_fileType, SuggestedExportFile(m_logfilePath));
    if (!chosen) {
        m_prompter.Message("Export has been Cancelled!", kCancelledCaption, EIcon::Error);
        return EEnd::NoFileChosen;
    }
    // A job that does not start returns Failed before the dialog is ever shown.
    if (!m_job.Start(ToStdPath(*chosen)))
        return EEnd::Failed;
    // Set before the first step is queued, since Step ignores any call made while this is false.
    m_running = true;
    ShowProgress();
    // The step is queued, so it runs inside exec's event loop; exec returns only once End has
    // accepted or rejected, and m_end then holds the ending.
    PostStep();
    exec();
    return m_end;
}

void CExportDialog::PostStep()
{
    // A queued call waits in the event loop, so paint events and a Cancel click are handled
    // between steps.
    QMetaObject::invokeMethod(this, &CExportDialog::Step, Qt::QueuedConnection);
}

void CExportDialog::Step()
{
    // A step posted before Cancel finds the export over.
    if (!m_running)
        return;
    // One job step per call; the label and bar show the job's new state before the signal carries
    // its percent.
    const CCsvExportJob::EStep step = m_job.Step();
    ShowProgress();
    Q_EMIT StepShown(m_job.Percent());
    switch (step) {
    case CCsvExportJob::EStep::More:
        PostStep();
        return;
    case CCsvExportJob::EStep::Complete:
        End(EEnd::Complete);
        return;
    case CCsvExportJob::EStep::Failed:
        End(EEnd::Failed);
        return;
    }
}

void CExportDialog::ShowProgress()
{
    m_status->setText(ToQPath(m_job.StatusText()));
    m_progress->SetPercent(m_job.Percent());
}

void CExportDialog::End(EEnd end)
{
    // Cleared first, so a step still queued returns at once.
    m_running = false;
    m_end = end;
    if (end == EEnd::Complete)
        QDialog::accept();
    else
        QDialog::reject();
}

void CExportDialog::reject()
{
    // When not running, this is an ordinary close, as after End; a running export is finished
    // early instead, and when Finish reports the file closed the user is told where the partial
    // rows are.
    if (!m_running) {
        QDialog::reject();
        return;
    }
    const bool closed = m_job.Finish();
    if (closed)
        m_prompter.Message("Export has been Cancelled!\n\nThe rows exported so far are kept in\n" + m_job.ExportPath(),
                           kCancelledCaption, EIcon::Information);
    End(EEnd::Stopped);
}

// Each export subclass fixes only the caption and the save dialog's file filter.
CRunlogixExport::CRunlogixExport(CLgvLogfile& logfile, const std::string& logfilePath, CPrompter& prompter,
                                 QWidget* parent)
    : CExportDialog({"Export Runlogix Logfile", "Runlogix Export File (*.csv)"}, logfile, logfilePath, prompter, parent)
{
}

CVeltrixExport::CVeltrixExport(CLgvLogfile& logfile, const std::string& logfilePath, CPrompter& prompter,
                               QWidget* parent)
    : CExportDialog({"Export Veltrix Logfile", "Veltrix Export File (*.csv)"}, logfile, logfilePath, prompter, parent)
{
}

CProDragExport::CProDragExport(CLgvLogfile& logfile, const std::string& logfilePath, CPrompter& prompter,
                               QWidget* parent)
    : CExportDialog({"Export Chronova Zav Iror Logfile", "Veltrix or Chronova Export File (*.csv)"}, logfile,
                    logfilePath, prompter, parent)
{
}

CDragExport::CDragExport(CLgvLogfile& logfile, const std::string& logfilePath, CPrompter& prompter, QWidget* parent)
    : CExportDialog({"Export Chronova Sportsman Drag Logfile", "Veltrix or Chronova Export File (*.csv)"}, logfile,
                    logfilePath, prompter, parent)
{
}

} // namespace rlx::ui
