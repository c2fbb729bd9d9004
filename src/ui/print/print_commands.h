#pragma once

#include "ui/commands.h"
#include "ui/print/print_command.h"
#include "ui/print/screenshot_command.h"

namespace rlx {
struct CLgvEnvironment;
}

namespace rlx::ui {

class CLgvDoc;
class CLgvFrame;
class CMainWindowLink;

// The document frame, its time pane and the active document's logfile, with the document's title (the
// logfile and its run) for the banner.
[[nodiscard]] SPrintTarget PrintTargetOf(CLgvFrame& frame, const CLgvDoc& document);

// The commands that take a run off the screen: "Print", "Print Preview" and the screenshot button, for
// the document window and its active document.
class CPrintCommands {
public:
    CPrintCommands(CLgvEnvironment& env, CMainWindowLink& window);

    [[nodiscard]] static bool Handles(ECommand command);
    void Run(ECommand command, CLgvFrame& frame, const CLgvDoc& document);
    // While a command runs; its dialogs and progress let other events in meanwhile.
    bool IsRunning() const { return m_running; }

    CPrintCommand& Printing() { return m_print; }
    CScreenshotCommand& Screenshots() { return m_screenshot; }

private:
    CPrintCommand m_print;
    CScreenshotCommand m_screenshot;
    bool m_running = false;
};

} // namespace rlx::ui
