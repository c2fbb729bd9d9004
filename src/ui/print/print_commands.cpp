/*
 * Routes the print commands of the document window: the screenshot goes to the screenshot command
 * with the document's file name, Print and Print Preview go to the print command with a target
 * built from the frame and the document. A flag is raised while any of them runs, since their
 * dialogs let other events in.
 */
#include "ui/print/print_commands.h"

#include "core/environment.h"
#include "logfile/logfile.h"
#include "ui/doc.h"
#include "ui/frame.h"
#include "ui/main_window_link.h"

#include <QFileInfo>
#include <QScopedValueRollback>

namespace rlx::ui {

SPrintTarget PrintTargetOf(CLgvFrame& frame, const CLgvDoc& document)
{
    // The document's title names the logfile and its run.
    return {frame, frame.TimePane(), *document.GetLogfile(), document.Title(),
            QFileInfo(document.Path()).completeBaseName()};
}

CPrintCommands::CPrintCommands(CLgvEnvironment& env, CMainWindowLink& window)
    : m_print(env.prompter, [&window] { return window.DialogParent(); }), m_screenshot(env, window)
{
}

bool CPrintCommands::Handles(ECommand command)
{
    return command == ECommand::Print || command == ECommand::PrintPreview || command == ECommand::Screenshot;
}

void CPrintCommands::Run(ECommand command, CLgvFrame& frame, const CLgvDoc& document)
{
    // The rollback restores the previous value on every return, so a Run entered from events
    // inside another leaves the flag raised until the outer one ends.
    const QScopedValueRollback running(m_running, true);
    if (command == ECommand::Screenshot) {
        m_screenshot.Take(frame, QFileInfo(document.Path()).fileName());
        return;
    }
    const SPrintTarget target = PrintTargetOf(frame, document);
    if (command == ECommand::PrintPreview)
        m_print.Preview(target);
    else
        m_print.Print(target);
}

} // namespace rlx::ui
