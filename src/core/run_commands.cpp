/*
 * Names the run commands for their messages and decides whether a command is refused, moves to
 * another Runlogix logfile or reopens the logfile. A refusal is reported through the prompter
 * before the route is returned.
 */
#include "core/run_commands.h"

#include "core/logfile_type.h"
#include "platform/prompter.h"

namespace rlx {

std::string_view RunCommandCaption(EOpenMode mode)
{
    switch (mode) {
    case EOpenMode::FirstRun:
        return "First Run";
    case EOpenMode::NextRun:
        return "Next Run";
    case EOpenMode::PreviousRun:
        return "Previous Run";
    case EOpenMode::LastRun:
        return "Last Run";
    case EOpenMode::OpenRun:
    // These modes share the generic caption; the return after the switch covers them and any value
    // outside the enum.
    case EOpenMode::OpenRunAsked:
    case EOpenMode::ThisRun:
        break;
    }
    return "Open Run";
}

ERunCommandRoute RouteRunCommand(EOpenMode mode, std::size_t documentsInFrame, std::int32_t typeCode,
                                 CPrompter& prompter)
{
    // Two or more documents in the frame means runs are overlaid, so the message is shown and no
    // other route is taken.
    if (documentsInFrame >= 2) {
        prompter.Message("Can't change runs with multiple runs overlaid.\nPlease close logfiles and then open desired "
                         "run.",
                         RunCommandCaption(mode), EIcon::Error);
        return ERunCommandRoute::Refused;
    }
    const bool movesBetweenLogfiles = mode == EOpenMode::FirstRun || mode == EOpenMode::NextRun ||
                                      mode == EOpenMode::PreviousRun || mode == EOpenMode::LastRun;
    if (typeCode == TypeCode(ELogfileType::Runlogix) && movesBetweenLogfiles)
        return ERunCommandRoute::NavigateLogfiles;
    return ERunCommandRoute::RequestOpen;
}

} // namespace rlx
