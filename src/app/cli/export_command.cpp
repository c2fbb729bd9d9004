#include "app/cli/cli_logfile.h"
#include "app/cli/commands.h"

#include "core/environment.h"
#include "export/csv_export.h"
#include "formats/logfile_factory.h"
#include "logfile/logfile_probe.h"
#include "platform/file.h"
#include "platform/prompter.h"

#include <cerrno>
#include <fstream>
#include <ostream>

namespace rlx::cli {

int RunExport(const SExportOptions& options, CLgvEnvironment& env, std::ostream& out)
{
    if (!ProbeLogfile(options.logfile, env, MakeLogfile).type)
        return kExitFailed;
    const std::unique_ptr<SCliLogfile> opened = OpenCliLogfile(options.logfile, options.run, EDefaultRun::Last, env);
    if (!opened)
        return kExitFailed;
    if (options.output.empty())
        return ExportRun(*opened->logfile, opened->document.GetPath(), out) ? kExitOk : kExitFailed;
    std::ofstream file(options.output, std::ios::binary | std::ios::trunc);
    if (file && ExportRun(*opened->logfile, opened->document.GetPath(), file))
        return kExitOk;
    const int error = errno;
    env.prompter.Message(SystemErrorText(error) + "\n" + options.output, "Export Error", EIcon::Error);
    return kExitFailed;
}

} // namespace rlx::cli
