#pragma once

#include "ui/commands.h"

#include <optional>

namespace rlx {
struct CLgvEnvironment;
}

namespace rlx::ui {

class CLgvDoc;
class CMainWindowLink;

// The main window's commands for the older hardware: "Calibration/Configuration" with a Veltrix or
// Chronova logfile (or none) in front, which copies configurations, and the download port's settings.
class CLegacyHardwareCommands {
public:
    CLegacyHardwareCommands(CLgvEnvironment& env, CMainWindowLink& window) : m_env(env), m_window(window) {}

    // Runs command when it is one of these for the active document (null without one); false otherwise.
    [[nodiscard]] bool Handle(ECommand command, CLgvDoc* active);
    // Whether command can run now; none for a command that is not one of these.
    [[nodiscard]] std::optional<bool> IsEnabled(ECommand command, const CLgvDoc* active) const;

private:
    void CopyConfiguration(CLgvDoc* active);
    void ConfigurePort(const CLgvDoc* active);

    CLgvEnvironment& m_env;
    CMainWindowLink& m_window;
};

} // namespace rlx::ui
