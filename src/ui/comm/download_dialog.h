#pragma once

#include "comm/download.h"
#include "ui/comm/qt_serial_port.h"

#include <QDialog>
#include <QTimer>

#include <memory>

class QLabel;
class QProgressBar;

namespace rlx {
struct CLgvEnvironment;
}

namespace rlx::ui {

// "Download from Hardware": runs one transfer with the hardware (a logfile download, a configuration
// download or an upload of changes) and shows how it goes, a status line above a progress bar. The
// transfer runs whenever the port has bytes and on its own deadlines, so the window stays responsive;
// Cancel gives up. Accepted when the transfer completed.
class CDownloadDialog final : public QDialog, private CDownloadView {
    Q_OBJECT

public:
    CDownloadDialog(CLgvEnvironment& env, SDownloadJob job, QWidget* parent = nullptr);
    ~CDownloadDialog() override;

    // Runs the transfer to its end; true when it completed.
    [[nodiscard]] static bool Run(CLgvEnvironment& env, SDownloadJob job, QWidget* parent);

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // CDownloadView
    void ShowStatus(std::string_view text) override;
    void ShowProgress(int percent) override;

    void Service();
    void Finish();

    CQtSerialPort m_port;
    std::unique_ptr<CDownload> m_download;
    QTimer m_timer;
    QLabel* m_status = nullptr;
    QProgressBar* m_progress = nullptr;
    bool m_started = false;
    bool m_servicing = false;
};

} // namespace rlx::ui
