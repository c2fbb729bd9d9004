/*
 * Opens a logfile read-only for a command and leaves exactly one run open. OpenCliLogfile opens
 * the file, lets a CLgvLogfileHolder recognise the type and build its logfile, opens a run through
 * OpenRun, then repeats a remembered repair. SCliLogfile owns the document link, the open file and
 * the logfile together, so the file stays open while the logfile reads from it. WithLogfile wraps
 * this for commands that only need the open run, turning the work's result into an exit status.
 */
#include "app/cli/cli_logfile.h"

#include "app/cli/commands.h"

#include "core/environment.h"
#include "core/ticks.h"
#include "formats/logfile_factory.h"
#include "logfile/document_open.h"
#include "logfile/logfile_holder.h"
#include "platform/prompter.h"

#include <cmath>

namespace rlx::cli {

namespace {

std::int32_t OpenRun(CLgvLogfile& logfile, CFile& file, int run, EDefaultRun defaultRun)
{
    // Sessions are counted first so that GoToSession and GetSessionCount below have a count to
    // work from.
    logfile.CountSessions(file);
    if (run >= 1)
        return logfile.GoToSession(file, run - 1, EStep::Forward, "This Run");
    if (defaultRun == EDefaultRun::Last)
        return logfile.GoToSession(file, logfile.GetSessionCount() + 1, EStep::Backward, "Last Run");
    return logfile.OpenRun(file);
}

} // namespace

std::unique_ptr<SCliLogfile> OpenCliLogfile(const std::string& path, int run, EDefaultRun defaultRun,
                                            CLgvEnvironment& env)
{
    auto opened = std::make_unique<SCliLogfile>(path);
    // The path comes from the document link, not from the argument as typed; on failure the error
    // text and that path are told and null is returned.
    if (!opened->file.Open(opened->document.GetPath(), CFile::EMode::Read)) {
        env.prompter.Message(opened->file.LastErrorText() + "\n" + opened->document.GetPath(), "runlogix-cli",
                             EIcon::Error);
        return nullptr;
    }
    CLgvLogfileHolder holder(env, MakeLogfile);
    // A null result is returned without a message of its own here, since the holder tells the
    // problem.
    if (holder.OpenFromArchive(&opened->document, opened->file) == nullptr)
        return nullptr;
    // The logfile moves out of the holder into opened, which now owns it next to the file it
    // reads.
    opened->logfile = holder.TakeLogfile();
    // OpenRun returns 0 when no run opened.
    if (OpenRun(*opened->logfile, opened->file, run, defaultRun) == 0)
        return nullptr;
    RepeatRememberedRepair(*opened->logfile);
    return opened;
}

int WithLogfile(const std::string& path, int run, CLgvEnvironment& env,
                const std::function<bool(SCliLogfile& opened)>& work)
{
    const std::unique_ptr<SCliLogfile> opened = OpenCliLogfile(path, run, EDefaultRun::TypeDefault, env);
    // work runs only when the logfile opened; either failure gives kExitFailed.
    return opened && work(*opened) ? kExitOk : kExitFailed;
}

std::int64_t SecondsToTicks(double seconds)
{
    // Rounds to the nearest tick, with halves going away from zero, instead of truncating: 1.5
    // seconds becomes llround(1.5 × kTicksPerSecond).
    return std::llround(seconds * static_cast<double>(kTicksPerSecond));
}

} // namespace rlx::cli
