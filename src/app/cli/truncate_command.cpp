/*
 * Opens a logfile, truncates it at the given seconds and prints the truncation point in the
 * logfile's units. Any error the command's prompter was told during Truncate turns the run into a
 * failure.
 */
#include "app/cli/cli_logfile.h"
#include "app/cli/command_prompter.h"
#include "app/cli/commands.h"

#include <ostream>

namespace rlx::cli {

int RunTruncate(const STruncateOptions& options, CLgvEnvironment& env, std::ostream& out)
{
    SCommandEnvironment command(env);
    const std::unique_ptr<SCliLogfile> opened =
        OpenCliLogfile(options.logfile, 0, EDefaultRun::TypeDefault, command.env);
    if (!opened)
        return kExitFailed;
    // Reset after opening, so that only errors told during Truncate count toward ErrorTold.
    command.prompter.Reset();
    const std::int64_t ticks = SecondsToTicks(options.seconds);
    opened->logfile->Truncate(ticks);
    if (command.prompter.ErrorTold())
        return kExitFailed;
    out << "truncation point: " << opened->logfile->TicksToUnits(ticks) << '\n';
    return kExitOk;
}

} // namespace rlx::cli
