/*
 * Runs one hardware transfer inside a modal window and shows its status and percentage. The window
 * owns a Qt serial port opened on the settings' USB adapter device and a CDownload that reports
 * back through ShowStatus and ShowProgress. The transfer starts on the first show. A single-shot
 * timer, the port's readyRead and a resource error each call Service, which steps the transfer and
 * re-arms the timer for its next deadline. Once the transfer stops running, Finish closes it and
 * ends the window: accepted only when it completed.
 */
#include "ui/comm/download_dialog.h"

#include "core/environment.h"
#include "core/ini_file.h"
#include "ui/qt_text.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace rlx::ui {

namespace {

// Cap on the timer's wait. The transfer is stepped at least this often, even when its own deadline
// is later.
constexpr int kLongestWaitMs = 100;
constexpr int kDialogWidth = 420;

} // namespace

CDownloadDialog::CDownloadDialog(CLgvEnvironment& env, SDownloadJob job, QWidget* parent)
    : QDialog(parent), m_port(ToQString(env.settings.GetString("communications", "usbadapterdevice", "")))
{
    setWindowTitle(QStringLiteral("Download from Hardware"));
    setMinimumWidth(kDialogWidth);
    m_status = new QLabel(this);
    m_progress = new QProgressBar(this);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setFormat(QStringLiteral("%p%"));
    m_progress->setTextVisible(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDownloadDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_status);
    layout->addWidget(m_progress);
    layout->addWidget(buttons);

    CDownloadView& view = *this;
    // The port and the view are members of this window, so they outlive the transfer that holds
    // them.
    m_download = std::make_unique<CDownload>(m_port, env, view, std::move(job));
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CDownloadDialog::Service);
    connect(&m_port.Port(), &QSerialPort::readyRead, this, &CDownloadDialog::Service);
    connect(&m_port.Port(), &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        // A pulled adapter raises ResourceError; servicing then lets Read report the failure, so
        // the transfer ends instead of waiting for bytes.
        if (error == QSerialPort::ResourceError)
            Service();
    });
}

CDownloadDialog::~CDownloadDialog() = default;

bool CDownloadDialog::Run(CLgvEnvironment& env, SDownloadJob job, QWidget* parent)
{
    CDownloadDialog dialog(env, std::move(job), parent);
    // The window ends only through Finish, so Accepted here means the transfer's result was
    // Completed.
    return dialog.exec() == QDialog::Accepted;
}

void CDownloadDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Starts only on the first show, so showing the window again never restarts the transfer.
    if (m_started)
        return;
    m_started = true;
    m_download->Start();
    // Zero delay runs the first Service as soon as the event loop turns, after the window is on
    // screen.
    m_timer.start(0);
}

void CDownloadDialog::Service()
{
    // A question the transfer asks runs its own event loop; the transfer goes on once it is answered.
    if (m_servicing) {
        // Re-arming the timer retries after the nested loop returns, so a readyRead that arrived
        // during the question is not lost.
        m_timer.start(kLongestWaitMs);
        return;
    }
    m_servicing = true;
    m_download->Service();
    m_servicing = false;
    if (m_download->Result() != CDownload::EResult::Running) {
        Finish();
        return;
    }
    // Rounded up so the timer never fires before the deadline. For example, a deadline 250 ms off
    // gives 100, and one already past gives a negative count that becomes 0.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(m_download->NextDue() - CDownload::TClock::now());
    m_timer.start(std::clamp(static_cast<int>(wait.count()), 0, kLongestWaitMs));
}

void CDownloadDialog::Finish()
{
    // Stopped first, so no queued timeout steps a transfer that is being closed.
    m_timer.stop();
    const bool completed = m_download->Result() == CDownload::EResult::Completed;
    m_download->Close();
    done(completed ? QDialog::Accepted : QDialog::Rejected);
}

void CDownloadDialog::reject()
{
    // Cancel or Escape while running cancels first. Reaching here after completion still accepts,
    // because Finish reads the result.
    if (m_download->Result() == CDownload::EResult::Running)
        m_download->Cancel();
    Finish();
}

void CDownloadDialog::ShowStatus(std::string_view text)
{
    m_status->setText(ToQString(text));
}

void CDownloadDialog::ShowProgress(int percent)
{
    m_progress->setValue(percent);
}

} // namespace rlx::ui
