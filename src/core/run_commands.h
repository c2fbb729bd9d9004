#pragma once

#include "core/open_request.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace rlx {

class CPrompter;

// Where a run command ("First Run" ... "Open Run") of a document leads.
enum class ERunCommandRoute {
    Refused,          // runs are overlaid: the user was told, nothing happens
    NavigateLogfiles, // a Runlogix logfile is one run: the command moves to another logfile of the folder
    RequestOpen,      // the logfile is opened again with the command's mode
};

// The caption of a run command's messages: "First Run", "Next Run", "Previous Run", "Last Run" or "Open Run".
[[nodiscard]] std::string_view RunCommandCaption(EOpenMode mode);

// Decides a run command of mode (FirstRun to OpenRunAsked) for a document of typeCode whose frame shows
// documentsInFrame documents. Changing runs is refused while runs are overlaid.
[[nodiscard]] ERunCommandRoute RouteRunCommand(EOpenMode mode, std::size_t documentsInFrame, std::int32_t typeCode,
                                               CPrompter& prompter);

} // namespace rlx
