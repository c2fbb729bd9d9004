#include "app/cli/cli_logfile.h"
#include "app/cli/command_prompter.h"
#include "app/cli/commands.h"

#include "platform/file.h"

namespace rlx::cli {

int RunDeleteRun(const SDeleteRunOptions& options, CLgvEnvironment& env)
{
    SCommandEnvironment command(env);
    const std::unique_ptr<SCliLogfile> opened =
        OpenCliLogfile(options.logfile, options.run, EDefaultRun::TypeDefault, command.env);
    if (!opened)
        return kExitFailed;
    // Types that keep several runs in one file take the run out of the file in place.
    CFile file;
    if (!file.Open(opened->document.GetPath(), CFile::EMode::ReadWrite)) {
        command.prompter.Message(file.LastErrorText() + "\n" + file.Path(), "Delete Session", EIcon::Error);
        return kExitFailed;
    }
    command.prompter.Reset();
    (void)opened->logfile->DeleteSession(file, options.run);
    return command.prompter.ErrorTold() ? kExitFailed : kExitOk;
}

} // namespace rlx::cli
