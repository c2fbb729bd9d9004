/*
 * Writes the default run's Runlogix configuration as a new configuration file at the output path,
 * or the factory-reset file when asked, using the system clock. WithLogfile opens the logfile and
 * turns the write's result into the exit status.
 */
#include "app/cli/answering_prompter.h"
#include "app/cli/cli_logfile.h"
#include "app/cli/commands.h"

#include "core/environment.h"
#include "formats/runlogix/config_file.h"
#include "logfile/logfile.h"
#include "logfile/logfile_capabilities.h"
#include "platform/clock.h"

namespace rlx::cli {

int RunConfigFile(const SConfigFileOptions& options, CLgvEnvironment& env)
{
    return WithLogfile(options.logfile, 0, env, [&](SCliLogfile& opened) {
        CLgvConfigurationHolder* holder = opened.logfile->GetConfigurationHolder();
        // Only a Runlogix logfile has a configuration holder.
        if (holder == nullptr) {
            env.prompter.Message("Program Error: Not dealing with Runlogix logfile.", "Save Runlogix Config File",
                                 EIcon::Error);
            return false;
        }
        // The one question is whether to set the hardware clock; the option answers it.
        CAnsweringPrompter prompter(env.prompter, options.setClock ? EAnswer::Yes : EAnswer::No);
        const CSystemClock clock;
        return WriteNewConfigurationFile(holder->Configuration(), options.output, options.factoryReset, prompter,
                                         clock);
    });
}

} // namespace rlx::cli
