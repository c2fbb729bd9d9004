#include "app/cli/cli_logfile.h"
#include "app/cli/command_prompter.h"
#include "app/cli/commands.h"

#include "formats/runlogix/runlogix_logfile.h"
#include "platform/clock.h"

namespace rlx::cli {

int RunConfigFile(const SConfigFileOptions& options, CLgvEnvironment& env)
{
    SCommandEnvironment command(env);
    const std::unique_ptr<SCliLogfile> opened =
        OpenCliLogfile(options.logfile, 0, EDefaultRun::TypeDefault, command.env);
    if (!opened)
        return kExitFailed;
    auto* runlogix = dynamic_cast<CLgvRunlogixLogfile*>(opened->logfile.get());
    if (runlogix == nullptr) {
        command.prompter.Message("Program Error: Not dealing with Runlogix logfile.", "Save Runlogix Config File",
                                 EIcon::Error);
        return kExitFailed;
    }
    // The one question is whether to set the hardware clock; the option answers it.
    command.prompter.AnswerQuestionsWith(options.setClock ? EAnswer::Yes : EAnswer::No);
    const CSystemClock clock;
    return runlogix->WriteConfigurationFile(EConfigWriteMode::NewFile, options.output, options.factoryReset, clock)
               ? kExitOk
               : kExitFailed;
}

} // namespace rlx::cli
