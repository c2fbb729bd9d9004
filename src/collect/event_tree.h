#pragma once

#include "collect/run_name.h"

#include <string>
#include <vector>

namespace rlx {

class CFileSystem;

// One entry of the event browser: an event folder with its events and logfiles, or a logfile.
struct SEventItem {
    bool isLogfile = false;
    // The folder the item lives in (for an event: the folder itself).
    std::string folder;
    // The logfile's file name, or the event folder's name.
    std::string name;
    // What the browser shows: the logfile's name read back, or the event's name.
    std::string text;
    std::string sortKey;
    SRunName run;
    // A dash display's event, a subfolder of the dash events.
    bool isDashEvent = false;
    // The event the copy files new runs under.
    bool isCurrentEvent = false;
    std::vector<SEventItem> children;

    [[nodiscard]] std::string Path() const { return isLogfile ? folder + "/" + name : folder; }
};

// The events under the data folder, each with its events and logfiles, every level sorted by sort key.
// Symbolic links are not followed, and the depth is bounded, so a loop in the folders ends.
[[nodiscard]] std::vector<SEventItem> ListEvents(CFileSystem& files, const std::string& dataRoot,
                                                 const std::string& currentEventPath);

// Puts items in the browser's order again after one was renamed.
void SortEventItems(std::vector<SEventItem>& items);

} // namespace rlx
