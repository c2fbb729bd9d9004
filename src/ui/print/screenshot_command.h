#pragma once

#include "ui/print/screenshot_dialog.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace rlx {
struct CLgvEnvironment;
}

namespace rlx::ui {

class CMainWindowLink;

// The screenshot button: a captioned picture of the document window with the user's notes, saved as a
// bitmap file in the data folder's "Screenshots" folder and then shown in the file manager.
class CScreenshotCommand {
public:
    using Dialog = std::function<std::optional<SScreenshotRequest>(bool offerWhiteBackground, QWidget* parent)>;
    // Shows a saved file to the user.
    using Revealer = std::function<void(const QString& path)>;

    CScreenshotCommand(CLgvEnvironment& env, CMainWindowLink& window);

    // Replace the dialog and the file manager (tests).
    void SetDialog(Dialog dialog) { m_dialog = std::move(dialog); }
    void SetRevealer(Revealer revealer) { m_reveal = std::move(revealer); }

    // Asks for the name and notes, then saves the client area; a screenshot named by nobody takes the
    // logfile's file name.
    void Take(QWidget& clientArea, const QString& logfileFileName);

private:
    // The path saved, or nothing after the failure was told.
    std::optional<QString> Save(QWidget& clientArea, const SScreenshotRequest& request, const QString& logfileFileName);
    // The black background goes for the next screenshot, and comes back after it.
    void SwitchToWhiteBackground();
    void RestoreBlackBackground();

    CLgvEnvironment& m_env;
    CMainWindowLink& m_window;
    Dialog m_dialog;
    Revealer m_reveal;
    bool m_restoreBlackBackground = false;
};

} // namespace rlx::ui
