/*
 * Implements the zero, truncate, restore and delete-run edits. Each one is work handed to
 * WithLogfile, so the logfile opens before the edit and the exit status follows the edit's boolean
 * result. Times arrive in seconds and become ticks through SecondsToTicks, and output on success
 * is only the new value.
 */
#include "app/cli/cli_logfile.h"
#include "app/cli/commands.h"

#include "core/environment.h"
#include "core/logfile_type.h"
#include "core/text.h"
#include "logfile/logfile.h"
#include "platform/file.h"
#include "platform/prompter.h"

#include <ostream>

namespace rlx::cli {

int RunZero(const SZeroOptions& options, CLgvEnvironment& env, std::ostream& out)
{
    return WithLogfile(options.logfile, 0, env, [&](SCliLogfile& opened) {
        CLgvLogfile& logfile = *opened.logfile;
        // The type code is cast to ELogfileType so that KeepsZeroTime can be asked about this
        // type.
        if (!KeepsZeroTime(static_cast<ELogfileType>(logfile.GetTypeCode()))) {
            env.prompter.Message(Sprintf("This type of logfile keeps no zero time.\nrun %d, logfile %s",
                                         logfile.GetCurrentSession(), opened.document.GetPath().c_str()),
                                 "Zero Time", EIcon::Error);
            return false;
        }
        // A failed SetZero returns false with no message added here.
        if (!logfile.SetZero(SecondsToTicks(options.seconds)))
            return false;
        // The offset is read back from the logfile rather than echoed from the input.
        out << "zero offset: " << logfile.GetZeroOffset() << '\n';
        return true;
    });
}

int RunTruncate(const STruncateOptions& options, CLgvEnvironment& env, std::ostream& out)
{
    return WithLogfile(options.logfile, 0, env, [&](SCliLogfile& opened) {
        const std::int64_t ticks = SecondsToTicks(options.seconds);
        if (!opened.logfile->Truncate(ticks))
            return false;
        // The point is printed in the logfile's units through TicksToUnits, not as the seconds
        // that were given.
        out << "truncation point: " << opened.logfile->TicksToUnits(ticks) << '\n';
        return true;
    });
}

int RunRestore(const SRestoreOptions& options, CLgvEnvironment& env)
{
    // Nothing is printed; only the exit status tells the result.
    return WithLogfile(options.logfile, 0, env, [](SCliLogfile& opened) { return opened.logfile->RestoreTruncated(); });
}

int RunDeleteRun(const SDeleteRunOptions& options, CLgvEnvironment& env)
{
    // The run number both chooses which run opens and tells DeleteSession which run to delete.
    return WithLogfile(options.logfile, options.run, env, [&](SCliLogfile& opened) {
        // Types that keep several runs in one file take the run out of the file in place.
        CFile file;
        // A second handle is opened for read-write, because the one in SCliLogfile is read-only.
        if (!file.Open(opened.document.GetPath(), CFile::EMode::ReadWrite)) {
            env.prompter.Message(file.LastErrorText() + "\n" + file.Path(), "Delete Session", EIcon::Error);
            return false;
        }
        // A nonzero result from DeleteSession counts as success.
        return opened.logfile->DeleteSession(file, options.run) != 0;
    });
}

} // namespace rlx::cli
