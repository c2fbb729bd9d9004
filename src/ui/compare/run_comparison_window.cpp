/*
 * Shows a window comparing the runs of an event's logfiles. It summarises them on a worker thread,
 * then hands the result to a CRunComparisonModel. The constructor wires up the table, the
 * reference choice and the buttons, then calls Start, which disables the reference, Copy and Save
 * controls and launches the thread. The worker fills m_runs and posts progress to the GUI thread;
 * when the thread finishes, Finish moves m_runs into the model and re-enables the controls. Both
 * threads read m_stop: Cancel and closing set it, and StopAndWait also detaches and joins the
 * thread before the window goes away.
 */
#include "ui/compare/run_comparison_window.h"

#include "analysis/run_comparison.h"
#include "core/text.h"
#include "platform/prompter.h"
#include "platform/replacing_file.h"
#include "ui/compare/run_comparison_model.h"
#include "ui/qt_text.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>

#include <filesystem>
#include <span>

namespace rlx::ui {

namespace {

constexpr const char* kCaption = "Compare Runs";

std::string FolderName(const std::string& folder)
{
    return std::filesystem::path(folder).filename().string();
}

} // namespace

CRunComparisonWindow::CRunComparisonWindow(CLgvEnvironment& env, const std::string& eventFolder,
                                           std::vector<std::string> logfiles, FOverlay overlay, QWidget* parent)
    : QWidget(parent, Qt::Window), m_env(env),
      m_switches(env.switches), m_workerEnv{env.prompter, env.settings, m_switches}, m_eventFolder(eventFolder),
      m_overlay(std::move(overlay)), m_model(new CRunComparisonModel(this)), m_table(new QTableView(this)),
      m_reference(new QComboBox(this)), m_copy(new QPushButton(tr("Copy"), this)),
      m_save(new QPushButton(tr("Save as CSV..."), this)), m_progress(new QProgressBar(this)),
      m_cancel(new QPushButton(tr("Cancel"), this)), m_status(new QLabel(this))
{
    setWindowTitle(tr("Compare Runs - %1").arg(ToQString(FolderName(eventFolder))));
    m_table->setModel(m_model);
    m_table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->verticalHeader()->setSectionsClickable(true);
    m_table->verticalHeader()->setToolTip(tr("Click a figure to order the runs by it"));
    // Clicking a row heading reorders the runs by that row's figure. The model ignores a click on
    // the problem row.
    connect(m_table->verticalHeader(), &QHeaderView::sectionClicked, m_model, &CRunComparisonModel::SortRunsBy);
    connect(m_table, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { OverlayColumn(index.column()); });
    connect(m_table->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            &CRunComparisonWindow::OverlayColumn);
    connect(m_reference, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Entry 0 is None, and entry n is run n - 1 in run-number order, matching the order in
        // which FillReferenceChoice adds them.
        m_model->SetReference(index > 0 ? std::optional<std::size_t>(static_cast<std::size_t>(index - 1))
                                        : std::nullopt);
    });
    connect(m_copy, &QPushButton::clicked, this, &CRunComparisonWindow::CopyTable);
    connect(m_save, &QPushButton::clicked, this, &CRunComparisonWindow::SaveWithDialog);
    connect(m_cancel, &QPushButton::clicked, this, &CRunComparisonWindow::Cancel);

    auto* tools = new QHBoxLayout;
    tools->addWidget(new QLabel(tr("Reference run:"), this));
    tools->addWidget(m_reference);
    tools->addStretch();
    tools->addWidget(m_copy);
    tools->addWidget(m_save);
    auto* progress = new QHBoxLayout;
    progress->addWidget(m_status, 1);
    progress->addWidget(m_progress);
    progress->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(m_table, 1);
    layout->addLayout(progress);
    resize(900, 640);
    Start(std::move(logfiles));
}

CRunComparisonWindow::~CRunComparisonWindow()
{
    StopAndWait();
}

void CRunComparisonWindow::Start(std::vector<std::string> logfiles)
{
    m_logfileCount = static_cast<int>(logfiles.size());
    // These controls stay disabled until Finish, because the model has no runs to reference, copy
    // or save while the worker is running.
    for (QWidget* waiting : std::initializer_list<QWidget*>{m_reference, m_copy, m_save})
        waiting->setEnabled(false);
    m_status->setText(tr("Comparing the runs of %1 logfiles...").arg(m_logfileCount));
    ShowProgress(0, m_logfileCount);
    m_worker.reset(QThread::create([this, logfiles = std::move(logfiles)] {
        SSummaryControl control;
        // This callback runs on the worker thread, so it queues ShowProgress onto this window's
        // thread instead of touching the widgets directly.
        control.progress = [this](int done, int total) {
            QMetaObject::invokeMethod(
                this, [this, done, total] { ShowProgress(done, total); }, Qt::QueuedConnection);
        };
        // The summariser polls this. It turns true after Cancel, a close, or StopAndWait.
        control.stopRequested = [this] { return m_stop.load(); };
        // m_runs is written here on the worker thread. Finish reads it only after waiting on that
        // thread.
        m_runs = SummarizeLogfiles(logfiles, m_workerEnv, control);
    }));
    // The finished signal is emitted from the worker thread, so the connection queues Finish to
    // run on this window's thread.
    connect(m_worker.get(), &QThread::finished, this, &CRunComparisonWindow::Finish);
    m_worker->start();
}

void CRunComparisonWindow::ShowProgress(int done, int total)
{
    m_progress->setRange(0, total);
    m_progress->setValue(done);
}

void CRunComparisonWindow::Cancel()
{
    m_stop = true;
    m_cancel->setEnabled(false);
}

void CRunComparisonWindow::StopAndWait()
{
    if (!m_worker)
        return;
    m_stop = true;
    // Disconnecting first stops Finish from being queued onto a window that is being destroyed.
    m_worker->disconnect(this);
    m_worker->wait();
    m_worker.reset();
}

void CRunComparisonWindow::Finish()
{
    // finished can be delivered before the thread has fully ended, so waiting here ensures the
    // thread is done before it is destroyed.
    m_worker->wait();
    m_worker.reset();
    const int compared = static_cast<int>(m_runs.size());
    m_model->SetRuns(std::move(m_runs));
    // A moved-from vector is left valid but unspecified, and clear makes it empty again.
    m_runs.clear();
    FillReferenceChoice();
    m_progress->hide();
    m_cancel->hide();
    for (QWidget* ready : std::initializer_list<QWidget*>{m_reference, m_copy, m_save})
        ready->setEnabled(true);
    // If m_stop is set, a cancel or close ended the summary early, so compared can be fewer than
    // the number of logfiles.
    if (m_stop)
        m_status->setText(tr("Cancelled: %1 runs compared.").arg(compared));
    else if (m_logfileCount == 0)
        m_status->setText(tr("This event holds no logfiles."));
    else
        m_status->setText(tr("Click a figure to order the runs by it. Double-click a run to overlay it on the graph."));
    Q_EMIT ComparisonFinished();
}

void CRunComparisonWindow::FillReferenceChoice()
{
    // Blocks currentIndexChanged while the list is refilled, so clearing it and adding items does
    // not call SetReference.
    const QSignalBlocker blocker(m_reference);
    m_reference->clear();
    m_reference->addItem(tr("None"));
    for (const SSummarizedRun& run : m_model->Comparison().Runs())
        m_reference->addItem(FromSystemText(run.Title()));
}

void CRunComparisonWindow::OverlayColumn(int column)
{
    if (column < 0 || column >= m_model->columnCount())
        return;
    // RunOfColumn maps a run's value column and its difference columns to the same run, so a
    // double-click anywhere on a run overlays that run.
    const SSummarizedRun& run = m_model->Comparison().Runs()[m_model->RunOfColumn(column)];
    if (!run.summary) {
        m_status->setText(tr("%1 did not open: %2").arg(ToQString(run.Title()), ToQString(run.problem)));
        return;
    }
    m_overlay(run.path, run.session);
    m_status->setText(tr("%1 is overlaid on the graph.").arg(ToQString(run.Title())));
}

void CRunComparisonWindow::CopyTable() const
{
    QGuiApplication::clipboard()->setText(ToQString(DelimitedText(m_model->ShownGrid(), '\t')));
}

bool CRunComparisonWindow::SaveTable(const QString& path)
{
    const std::string text = DelimitedText(m_model->ShownGrid(), ',');
    CReplacingFile file;
    const auto bytes = std::as_bytes(std::span(text));
    // The && chain stops at the first step that fails, so Commit is reached only after Create and
    // Write succeed.
    const bool saved = file.Create(path.toStdString()) &&
                       file.Write({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}) && file.Commit();
    if (!saved)
        m_env.prompter.Message(Sprintf("Error %d saving the comparison\n%s\n%s", file.LastError(),
                                       file.LastErrorText().c_str(), path.toStdString().c_str()),
                               kCaption, EIcon::Error);
    return saved;
}

void CRunComparisonWindow::SaveWithDialog()
{
    // For example, an event folder /data/E1 suggests /data/E1/E1 comparison.csv.
    const QString suggested = ToQString(m_eventFolder + "/" + FolderName(m_eventFolder) + " comparison.csv");
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Save Comparison"), suggested, tr("Comma-separated text (*.csv)"));
    if (!path.isEmpty())
        (void)SaveTable(path);
}

void CRunComparisonWindow::closeEvent(QCloseEvent* event)
{
    // Closing only requests a stop. The thread is joined later, by StopAndWait in the destructor.
    Cancel();
    QWidget::closeEvent(event);
}

} // namespace rlx::ui
