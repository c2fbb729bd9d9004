#include "app/cli/cli_logfile.h"
#include "app/cli/commands.h"

#include "core/app_config.h"
#include "core/environment.h"
#include "formats/logfile_factory.h"
#include "formats/runlogix/autodump.h"
#include "logfile/logfile_probe.h"

#include "platform/prompter.h"

#include <filesystem>
#include <optional>
#include <ostream>

namespace rlx::cli {

int RunDump(const SDumpOptions& options, CLgvEnvironment& env, std::ostream& out)
{
    const std::optional<ELogfileType> type = ProbeLogfile(options.logfile, env, MakeLogfile).type;
    if (!type)
        return kExitFailed;
    if (*type != ELogfileType::Runlogix) {
        env.prompter.Message("Only Runlogix logfiles hold CAN records to dump.", "runlogix-cli", EIcon::Error);
        return kExitFailed;
    }
    // Whether a trace was written shows in the file itself: an old one must not pass for it.
    const std::string dumpPath = AutodumpPathOf(CFileDocLink(options.logfile).GetPath());
    std::error_code ignored;
    std::filesystem::remove(dumpPath, ignored);
    // The trace is written while the run is decoded, which the autodump switch asks for.
    CLgvSwitches switches = env.switches;
    switches.autoDump = 1;
    CLgvEnvironment dumping{env.prompter, env.settings, switches};
    const std::unique_ptr<SCliLogfile> opened = OpenCliLogfile(options.logfile, 0, EDefaultRun::TypeDefault, dumping);
    if (!opened)
        return kExitFailed;
    if (!std::filesystem::exists(dumpPath, ignored))
        return kExitFailed;
    out << dumpPath << '\n';
    return kExitOk;
}

} // namespace rlx::cli
