#pragma once

#include "collect/event_choice.h"

#include <functional>
#include <string>
#include <vector>

namespace rlx {

struct SCollectContext;

// Who started a copy: the menu or toolbar command (the event is asked inside the copy), the
// media-inserted handler (it asked for the event already) or the arrival of a USB drive (only a dash
// display's folder is collected).
enum class ECopyCaller { Command, MediaInserted, DeviceArrival };

// How the one who started a copy follows it: files done of all, and whether to stop before the next
// file. Either may be empty.
struct SCopyControl {
    std::function<void(int done, int total)> progress;
    std::function<bool()> cancelled;
};

struct SCardCopyResult {
    // The paths of the recordings copied, in the order they were copied.
    std::vector<std::string> recordings;
    // The user stopped the copy before its last file.
    bool cancelled = false;
    // A step failed and told the user why: a logfile could not be copied for good (it stays on the card), a
    // copy could not be read to check it for a recording, or the event or its folder could not be made. A card
    // that keeps files already copied is only warned of.
    bool failed = false;
};

// Copies the logfiles of mediaFolder (a mount point, usually "communications"/"sdcardpath")
// into the current event folder under the naming convention, sets aside copies that hold no recording
// (hidden, " -x- " in their name) and deletes from the card each file whose copy was verified. A folder
// that holds a dash display's logfiles is collected instead. The caller opens the last recording.
[[nodiscard]] SCardCopyResult ActualDownloadCopycard(SCollectContext& context, SCurrentEvent& event,
                                                     const std::string& mediaFolder, ECopyCaller caller,
                                                     const EventChooser& chooseEvent, const SCopyControl& control = {});

// True when the folder holds a file named like a card's logfile ("RUNLGX*.LOG").
[[nodiscard]] bool CardHasLogfiles(CFileSystem& files, const std::string& folder);

// A folder's path ending with "/", as card folders are kept; empty stays empty.
[[nodiscard]] std::string FolderWithSlash(std::string folder);

// The card folder the settings name, ending with "/".
[[nodiscard]] std::string CardFolder(const CIniFile& settings);

} // namespace rlx
