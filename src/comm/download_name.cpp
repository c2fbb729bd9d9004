#include "comm/download_name.h"

#include "core/text.h"

#include <algorithm>

namespace rlx {

std::string SuggestedDownloadName(const SDownloadEvent& event, const std::tm& localTime,
                                  std::string_view runDescription)
{
    std::string name;
    if (event.chosen) {
        // Spelt out rather than left to the locale, which may have no AM and PM.
        const int hour12 = (localTime.tm_hour + 11) % 12 + 1;
        name = Sprintf("%04d-%02d-%02d %s%02d%02d ", localTime.tm_year + 1900, localTime.tm_mon + 1, localTime.tm_mday,
                       localTime.tm_hour < 12 ? "AM" : "PM", hour12, localTime.tm_min);
    }
    name += event.description;
    if (!runDescription.empty()) {
        name += " - ";
        name += runDescription;
    }
    std::replace(name.begin(), name.end(), '/', '-');
    return name;
}

} // namespace rlx
