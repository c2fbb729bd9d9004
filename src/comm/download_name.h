#pragma once

#include "platform/clock.h"

#include <string>
#include <string_view>

namespace rlx {

// The name the save window suggests for a downloaded logfile: for an event the user chose, the time of
// the download ("2024-05-04 PM0215 ") and the event's name, else the event's name alone; then " - " and
// the run's description when there is one. A slash, which would name a folder, becomes a hyphen.
[[nodiscard]] std::string SuggestedDownloadName(std::string_view eventDescription, bool eventChosen,
                                                const SLocalTime& now, std::string_view runDescription);

} // namespace rlx
