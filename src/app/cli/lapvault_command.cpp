/*
 * Answers a Lapvault request about a logfile. The exchange paths come from the settings and the
 * home folder, --request and --answer-dir replace them, and the opened logfile goes to
 * AnswerLapvaultRequest, whose outcome picks the message and the exit status.
 */
#include "app/cli/cli_logfile.h"
#include "app/cli/commands.h"

#include "core/environment.h"
#include "export/lapvault.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "platform/prompter.h"

#include <ostream>

namespace rlx::cli {

int RunLapvault(const SLapvaultOptions& options, CLgvEnvironment& env, std::ostream& out)
{
    SLapvaultExchange exchange = ReadLapvaultExchange(env.settings, HomeFolder());
    if (!options.request.empty())
        exchange.requestFile = options.request;
    if (!options.answerDir.empty())
        exchange.answerFolder = options.answerDir;
    const std::unique_ptr<SCliLogfile> opened = OpenCliLogfile(options.logfile, 0, EDefaultRun::TypeDefault, env);
    if (!opened)
        return kExitFailed;
    const SLapvaultResult result =
        AnswerLapvaultRequest(*opened->logfile, opened->document.GetPath(), exchange, env.prompter);
    // Only Answered succeeds and prints the answer file's path; every other outcome ends with the
    // failure status.
    switch (result.outcome) {
    case ELapvaultOutcome::Answered:
        out << result.answerPath << '\n';
        return kExitOk;
    case ELapvaultOutcome::NoRequest:
        env.prompter.Message("No request to answer in " + exchange.requestFile, "lapvault", EIcon::Error);
        return kExitFailed;
    case ELapvaultOutcome::NotWritten:
        env.prompter.Message(SystemErrorText(result.error) + "\n" + result.answerPath, "lapvault", EIcon::Error);
        return kExitFailed;
    // Refused gets no message here and falls through to the failure status below.
    case ELapvaultOutcome::Refused:
        break;
    }
    // Reached by Refused and by any outcome value not listed in the switch.
    return kExitFailed;
}

} // namespace rlx::cli
