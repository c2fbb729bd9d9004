#pragma once

#include <QMainWindow>

namespace rlx {
struct CLgvEnvironment;
}

namespace rlx::ui {

// The viewer's main window. For now it opens a logfile far enough to tell its type and runs.
class CMainWindow final : public QMainWindow {
    Q_OBJECT

public:
    explicit CMainWindow(CLgvEnvironment& env, QWidget* parent = nullptr);

    void OpenLogfile(const QString& path);

private:
    void CreateMenus();
    void OnFileOpen();

    CLgvEnvironment& m_env;
};

} // namespace rlx::ui
