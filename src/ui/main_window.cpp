#include "ui/main_window.h"

#include "core/environment.h"
#include "core/logfile_probe.h"
#include "core/logfile_type.h"
#include "formats/logfile_factory.h"
#include "platform/paths.h"

#include <QAction>
#include <QFileDialog>
#include <QMenuBar>
#include <QStatusBar>

namespace rlx::ui {

CMainWindow::CMainWindow(CLgvEnvironment& env, QWidget* parent) : QMainWindow(parent), m_env(env)
{
    setWindowTitle(QStringLiteral("Runlogix"));
    CreateMenus();
    statusBar()->showMessage(tr("Ready"));
}

void CMainWindow::CreateMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* open = file->addAction(tr("&Open..."), this, &CMainWindow::OnFileOpen);
    open->setShortcut(QKeySequence::Open);
    open->setStatusTip(tr("Open a logfile"));
    file->addSeparator();
    QAction* quit = file->addAction(tr("E&xit"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);
}

void CMainWindow::OnFileOpen()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Open Logfile"), QString::fromStdString(DataFolder()),
                                                      tr("Logfiles (*.log *.LOG);;All files (*)"));
    if (!path.isEmpty())
        OpenLogfile(path);
}

void CMainWindow::OpenLogfile(const QString& path)
{
    const SLogfileProbe probe = ProbeLogfile(path.toStdString(), m_env, MakeLogfile);
    if (!probe.type) {
        statusBar()->showMessage(tr("Not a logfile this program can read: %1").arg(path));
        return;
    }
    const QString type =
        QStringLiteral("%1 (%2)").arg(QString::fromUtf8(TypeKey(*probe.type).data())).arg(TypeCode(*probe.type));
    const QString runs = probe.sessionCount ? QString::number(*probe.sessionCount) : tr("not yet readable");
    statusBar()->showMessage(tr("%1 - type %2, runs: %3").arg(path, type, runs));
}

} // namespace rlx::ui
