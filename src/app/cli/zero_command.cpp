/*
 * Opens a logfile, sets its zero at the given seconds and prints the resulting zero offset. An
 * error told to the prompter during SetZero makes the exit code a failure.
 */
#include "app/cli/cli_logfile.h"
#include "app/cli/command_prompter.h"
#include "app/cli/commands.h"

#include <ostream>

namespace rlx::cli {

int RunZero(const SZeroOptions& options, CLgvEnvironment& env, std::ostream& out)
{
    SCommandEnvironment command(env);
    const std::unique_ptr<SCliLogfile> opened =
        OpenCliLogfile(options.logfile, 0, EDefaultRun::TypeDefault, command.env);
    if (!opened)
        return kExitFailed;
    // Reset after opening, so that ErrorTold reports only what SetZero told.
    command.prompter.Reset();
    opened->logfile->SetZero(SecondsToTicks(options.seconds));
    if (command.prompter.ErrorTold())
        return kExitFailed;
    out << "zero offset: " << opened->logfile->GetZeroOffset() << '\n';
    return kExitOk;
}

} // namespace rlx::cli
