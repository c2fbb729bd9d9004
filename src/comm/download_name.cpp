#include "comm/download_name.h"

#include "core/text.h"

#include <algorithm>

namespace rlx {

std::string SuggestedDownloadName(std::string_view eventDescription, bool eventChosen, const SLocalTime& now,
                                  std::string_view runDescription)
{
    std::string name;
    if (eventChosen) {
        // Spelt out rather than left to the locale, which may have no AM and PM.
        const int hour12 = (now.hour + 11) % 12 + 1;
        name = Sprintf("%04d-%02d-%02d %s%02d%02d ", now.year, now.month, now.day, now.hour < 12 ? "AM" : "PM", hour12,
                       now.minute);
    }
    name += eventDescription;
    if (!runDescription.empty()) {
        name += " - ";
        name += runDescription;
    }
    std::replace(name.begin(), name.end(), '/', '-');
    return name;
}

} // namespace rlx
