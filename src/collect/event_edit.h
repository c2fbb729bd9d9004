#pragma once

#include <optional>
#include <string>

namespace rlx {

class CFileSystem;
class CPrompter;
struct SEventItem;

// The event browser's changes to event folders and logfiles. Each asks what the user must confirm,
// reports a failure with the system's error and changes the item only when the file step succeeded.

// Deletes a logfile after asking; true when it is gone.
[[nodiscard]] bool DeleteLogfileItem(CFileSystem& files, CPrompter& prompter, const SEventItem& item);

// Deletes an event folder with everything in it after asking twice. A symbolic link inside goes, never
// what it points to; an event folder that is itself a link loses only the link.
[[nodiscard]] bool DeleteEventItem(CFileSystem& files, CPrompter& prompter, const SEventItem& item);

// Gives a logfile that fits the naming convention a new run number and comment. A name that is taken
// already is never replaced: the comment gains " [2]" up to " [9]" until a name is free.
[[nodiscard]] bool RenameRunItem(CFileSystem& files, CPrompter& prompter, SEventItem& item, int runNumber,
                                 const std::string& comment);

// The name a dash event shows after the "$" of its folder name (empty without one).
[[nodiscard]] std::string DashEventUserName(const std::string& folderName);

// Renames a dash event's folder to carry the user's name after a "$"; false after the message when the
// name is refused or the rename failed.
[[nodiscard]] bool RenameDashEventItem(CFileSystem& files, CPrompter& prompter, SEventItem& item,
                                       const std::string& userName);

} // namespace rlx
