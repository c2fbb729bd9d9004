#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace rlx {

// The event a download's runs belong to, as the event step of the download leaves it.
struct SDownloadEvent {
    std::string description; // the event's name, also its folder's name
    std::string folder;      // where its logfiles are kept; empty when there is none yet
    bool chosen = false;     // the user named or chose it during this download
};

// The name the save window suggests for a downloaded logfile: for an event the user chose, the time of
// the download ("2024-05-04 PM0215 ") and the event's name, else the event's name alone; then " - " and
// the run's description when there is one. A slash, which would name a folder, becomes a hyphen.
[[nodiscard]] std::string SuggestedDownloadName(const SDownloadEvent& event, const std::tm& localTime,
                                                std::string_view runDescription);

} // namespace rlx
