#include "app/cli/answering_prompter.h"
#include "app/cli/commands.h"

#include "collect/card_copy.h"
#include "collect/collect_context.h"
#include "core/environment.h"
#include "core/ini_file.h"
#include "platform/file_system.h"
#include "platform/paths.h"

#include <filesystem>
#include <ostream>

namespace rlx::cli {

int RunImport(const SImportOptions& options, CLgvEnvironment& env, std::ostream& out, std::ostream& err)
{
    // A card that can not be written asks whether to try deleting again; a script can not pull the card
    // out and in, so it stops there instead of asking for ever.
    CAnsweringPrompter prompter(env.prompter, EAnswer::Cancel);
    CPosixFileSystem files;
    SCollectContext context{files, prompter, env.settings, DataFolder()};
    SCurrentEvent event = LoadCurrentEvent(env.settings);
    const std::string eventName = options.event.empty() ? event.description : options.event;
    if (eventName.empty()) {
        err << "runlogix-cli: no current event: name one with --event NAME\n";
        return kExitUsage;
    }
    if (const std::optional<std::string> problem = EventNameProblem(eventName)) {
        err << "runlogix-cli: " << *problem << '\n';
        return kExitUsage;
    }
    const EventChooser chooseEvent = [&]() -> std::optional<SEventChoice> {
        return SEventChoice{eventName, !std::filesystem::is_directory(context.dataRoot + "/" + eventName)};
    };
    const SCardCopyResult result =
        ActualDownloadCopycard(context, event, options.folder, ECopyCaller::Command, chooseEvent);
    for (const std::string& path : result.recordings)
        out << path << '\n';
    return result.failed ? kExitFailed : kExitOk;
}

} // namespace rlx::cli
