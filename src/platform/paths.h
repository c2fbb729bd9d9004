#pragma once

#include <set>
#include <string>
#include <vector>

namespace rlx {

// The user's home folder: $HOME, else /tmp.
std::string HomeFolder();

// The user's documents folder: XDG_DOCUMENTS_DIR from the user-dirs file, else $HOME/Documents.
std::string DocumentsFolder();

// The program's data folder: $RUNLOGIX_HOME when set, else the documents folder + "/My Runlogix".
std::string DataFolder();

// The program's cache folder: $XDG_CACHE_HOME/runlogix, else ~/.cache/runlogix. Not made here.
std::string CacheFolder();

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

// The names of the files in a folder, in the order the file system lists them; empty when the folder
// can not be read.
[[nodiscard]] std::vector<std::string> ListFileNames(const std::string& folder);

// The names a folder's ".hidden" file lists, one per line: the file managers' way of hiding files
// without renaming them, so that logfile names keep the naming convention.
[[nodiscard]] std::set<std::string> HiddenFileNames(const std::string& folder);

// Deletes a file (never a folder); false with errno kept on failure.
[[nodiscard]] bool DeleteFile(const std::string& path);

// Renames a file, replacing a file of the new name; false with errno kept on failure.
[[nodiscard]] bool RenameFile(const std::string& oldPath, const std::string& newPath);

// True when both name the same existing file (links included); for names of no existing file, when
// the names are equal.
[[nodiscard]] bool IsSameFile(const std::string& a, const std::string& b);

} // namespace rlx
