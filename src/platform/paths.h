#pragma once

#include <string>

namespace rlx {

// The user's home folder: $HOME, else /tmp.
std::string HomeFolder();

// The user's documents folder: XDG_DOCUMENTS_DIR from the user-dirs file, else $HOME/Documents.
std::string DocumentsFolder();

// The program's data folder: $RUNLOGIX_HOME when set, else the documents folder + "/My Runlogix".
std::string DataFolder();

// The settings file in the data folder.
std::string SettingsFilePath();

// The settings file that comes with the program (the build tree's data folder, else the installed one);
// empty when neither exists.
std::string BundledSettingsPath();

bool FileExists(const std::string& path);

// Copies a file without overwriting the target; false (errno kept) when it exists or the copy fails.
[[nodiscard]] bool CopyFileNoOverwrite(const std::string& source, const std::string& target);

// Creates a folder and its parents; true when it exists afterwards.
[[nodiscard]] bool MakeFolders(const std::string& path);

} // namespace rlx
