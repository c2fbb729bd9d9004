// runlogix: the logfile viewer.
#include "core/app_config.h"
#include "core/environment.h"
#include "core/ini_file.h"
#include "platform/paths.h"
#include "ui/main_window.h"
#include "ui/qt_prompter.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Runlogix"));
    QApplication::setApplicationVersion(QString::fromUtf8(rlx::kProgramVersion));

    rlx::CIniFile ini(rlx::SettingsFilePath());
    rlx::ui::CQtPrompter prompter;
    rlx::CLgvSwitches switches;
    rlx::CLgvSettings settings(ini);
    if (!rlx::GetConfig(ini, prompter, switches, settings))
        return 1;

    rlx::CLgvEnvironment env{prompter, ini, switches};
    rlx::ui::CMainWindow window(env);
    prompter.SetParent(&window, window.statusBar());
    window.showMaximized();

    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        window.OpenLogfile(arguments.at(1));
    return QApplication::exec();
}
