/*
 * Writes a run as comma-separated text. It probes the type first and refuses an output that is the
 * logfile itself. It then opens the requested run, or the last one when none is given, and writes
 * it either to standard output or through a CReplacingFile committed only after a complete export.
 */
#include "app/cli/cli_logfile.h"
#include "app/cli/commands.h"

#include "core/environment.h"
#include "core/text.h"
#include "export/csv_export.h"
#include "formats/logfile_factory.h"
#include "logfile/logfile_probe.h"
#include "platform/paths.h"
#include "platform/prompter.h"
#include "platform/replacing_file.h"

#include <ostream>

namespace rlx::cli {

int RunExport(const SExportOptions& options, CLgvEnvironment& env, std::ostream& out)
{
    // The probe tells an unrecognised file before any open is attempted.
    if (!ProbeLogfile(options.logfile, env, MakeLogfile).type)
        return kExitFailed;
    // Refused before the logfile is opened.
    if (!options.output.empty() && IsSameFile(options.output, options.logfile)) {
        env.prompter.Message(Sprintf("The export file can not be the logfile itself:\n%s\nPlease choose another name.",
                                     options.output.c_str()),
                             "Export Error", EIcon::Error);
        return kExitFailed;
    }
    // EDefaultRun::Last makes run 0 open the last run rather than the type's default run.
    const std::unique_ptr<SCliLogfile> opened = OpenCliLogfile(options.logfile, options.run, EDefaultRun::Last, env);
    if (!opened)
        return kExitFailed;
    if (options.output.empty())
        return ExportRun(*opened->logfile, opened->document.GetPath(), out) ? kExitOk : kExitFailed;
    // Written beside the export file and put in its place once complete: a failed or killed export
    // leaves the previous one as it was.
    CReplacingFile file(env.fileSteps);
    if (file.Create(options.output)) {
        CReplacingFileBuffer buffer(file);
        std::ostream stream(&buffer);
        if (ExportRun(*opened->logfile, opened->document.GetPath(), stream) && file.Commit())
            return kExitOk;
    }
    // Reached when Create, the export or Commit failed; the message uses the replacing file's
    // error text.
    env.prompter.Message(file.LastErrorText() + "\n" + options.output, "Export Error", EIcon::Error);
    return kExitFailed;
}

} // namespace rlx::cli
