/*
 * Takes back the truncation of a logfile's run. The command prompter is reset after the open, so
 * that ErrorTold reports only errors told from then on, and the exit status follows that.
 */
#include "app/cli/cli_logfile.h"
#include "app/cli/command_prompter.h"
#include "app/cli/commands.h"

namespace rlx::cli {

int RunRestore(const SRestoreOptions& options, CLgvEnvironment& env)
{
    SCommandEnvironment command(env);
    const std::unique_ptr<SCliLogfile> opened =
        OpenCliLogfile(options.logfile, 0, EDefaultRun::TypeDefault, command.env);
    if (!opened)
        return kExitFailed;
    command.prompter.Reset();
    opened->logfile->RestoreTruncated();
    return command.prompter.ErrorTold() ? kExitFailed : kExitOk;
}

} // namespace rlx::cli
