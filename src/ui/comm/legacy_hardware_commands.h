#pragma once

#include "ui/commands.h"
#include "ui/doc.h"

#include <QString>

#include <functional>
#include <optional>

namespace rlx {
struct CLgvEnvironment;
struct SCurrentEvent;
} // namespace rlx

namespace rlx::ui {

class CDownloadEventSteps;
class CMainWindowLink;

// The main window's commands for the older hardware: the download of its logfiles, "Calibration/
// Configuration" with a Veltrix or Chronova logfile (or none) in front, which copies configurations, and
// the download port's settings.
class CLegacyHardwareCommands {
public:
    using LogfileOpener = std::function<void(const QString& path)>;

    // events: the download's event steps; chooseFile: the save window for a downloaded logfile; open:
    // opens a downloaded logfile as the document.
    CLegacyHardwareCommands(CLgvEnvironment& env, CMainWindowLink& window, CDownloadEventSteps& events,
                            FileChooser chooseFile, LogfileOpener open)
        : m_env(env), m_window(window), m_events(events), m_chooseFile(std::move(chooseFile)), m_open(std::move(open))
    {
    }

    // Runs command when it is one of these for the active document (null without one); false otherwise.
    [[nodiscard]] bool Handle(ECommand command, CLgvDoc* active);
    // Whether command can run now; none for a command that is not one of these.
    [[nodiscard]] std::optional<bool> IsEnabled(ECommand command, const CLgvDoc* active) const;

private:
    void DownloadLogfile(const CLgvDoc* active);
    // Where the user keeps the downloaded logfile; none when the save window was cancelled.
    [[nodiscard]] std::optional<std::string> ChooseDownloadTarget(const SCurrentEvent& event);
    void CopyConfiguration(CLgvDoc* active);
    void ConfigurePort(const CLgvDoc* active);

    CLgvEnvironment& m_env;
    CMainWindowLink& m_window;
    CDownloadEventSteps& m_events;
    FileChooser m_chooseFile;
    LogfileOpener m_open;
};

} // namespace rlx::ui
