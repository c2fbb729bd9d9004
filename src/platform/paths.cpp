/*
 * Works out where the program keeps its files from the environment, the user's folder settings and
 * the program's own location, falling back to folders under the home folder. Alongside, it offers
 * small file helpers that answer true or false and leave the cause in errno where the standard
 * library reports one.
 */
#include "platform/paths.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace rlx {

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    // An unset or empty HOME gives "/tmp".
    return home && *home ? home : "/tmp";
}

namespace {

// Reads XDG_DOCUMENTS_DIR="$HOME/Documents" from the user-dirs file, if the user has one.
std::string DocumentsFolderFromUserDirs()
{
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const std::string configFolder = configHome && *configHome ? configHome : HomeFolder() + "/.config";
    std::ifstream in(configFolder + "/user-dirs.dirs");
    std::string line;
    constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=\"";
    while (std::getline(in, line)) {
        // Only lines of the form XDG_DOCUMENTS_DIR="..." count; the size check keeps a line
        // holding just the key and its opening quote from reading that quote as the closing one.
        if (line.rfind(kKey, 0) != 0 || line.size() < kKey.size() + 1 || line.back() != '"')
            continue;
        std::string value = line.substr(kKey.size(), line.size() - kKey.size() - 1);
        if (value.rfind("$HOME", 0) == 0)
            value = HomeFolder() + value.substr(5);
        // Relative values and values naming the home folder itself are passed over, which leaves
        // the default "Documents" folder.
        if (!value.empty() && value.front() == '/' && value != HomeFolder() && value != HomeFolder() + "/")
            return value;
    }
    return {};
}

// An installed program finds its data beside its own folder: <prefix>/bin/.. + /share/runlogix.
std::string InstalledDataFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    // Example: a program at "/usr/bin/runlogix" gives "/usr/share/runlogix"; an unreadable link
    // gives an empty string.
    return (program.parent_path().parent_path() / "share" / "runlogix").string();
}

std::string FirstExisting(std::initializer_list<std::string> candidates)
{
    // Candidates are tried in the order given; an empty string comes back when none exists.
    for (const std::string& candidate : candidates) {
        if (FileExists(candidate))
            return candidate;
    }
    return {};
}

} // namespace

bool FileExists(const std::string& path)
{
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file counts; folders do not.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string DocumentsFolder()
{
    std::string documents = DocumentsFolderFromUserDirs();
    return documents.empty() ? HomeFolder() + "/Documents" : documents;
}

std::string DataFolder()
{
    const char* overridden = std::getenv("RUNLOGIX_HOME");
    // A non-empty RUNLOGIX_HOME replaces the whole documents-based location.
    if (overridden && *overridden)
        return overridden;
    return DocumentsFolder() + "/My Runlogix";
}

std::string CacheFolder()
{
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    const std::string base = cacheHome && *cacheHome ? cacheHome : HomeFolder() + "/.cache";
    return base + "/runlogix";
}

std::string SettingsFilePath()
{
    return DataFolder() + "/Runlogix.ini";
}

std::string BundledSettingsPath()
{
    // The settings in the source tree are preferred over the installed copy.
    return FirstExisting({RUNLOGIX_SOURCE_DATA_DIR "/Runlogix.ini", InstalledDataFolder() + "/Runlogix.ini"});
}

bool CopyFileNoOverwrite(const std::string& source, const std::string& target)
{
    std::error_code error;
    // With no copy options, an existing target makes the copy fail instead of overwriting it.
    const bool copied = std::filesystem::copy_file(source, target, std::filesystem::copy_options::none, error);
    if (error)
        errno = error.value();
    return copied;
}

bool MakeFolders(const std::string& path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error)
        errno = error.value();
    // True whenever the folder exists afterwards, also when it was there already.
    return std::filesystem::is_directory(path, error);
}

std::vector<std::string> ListFileNames(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    // Iteration stops at its first error, keeping the names found until then; only regular files
    // are listed, and the type check follows symbolic links.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code typeError;
        if (entry->is_regular_file(typeError))
            names.push_back(entry->path().filename().string());
    }
    return names;
}

std::set<std::string> HiddenFileNames(const std::string& folder)
{
    std::set<std::string> names;
    std::ifstream in(std::filesystem::path(folder) / ".hidden");
    std::string line;
    while (std::getline(in, line)) {
        // A trailing carriage return is stripped and blank lines are skipped; a missing ".hidden"
        // file gives no names.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            names.insert(line);
    }
    return names;
}

bool DeleteFile(const std::string& path)
{
    return ::unlink(path.c_str()) == 0;
}

bool RenameFile(const std::string& oldPath, const std::string& newPath)
{
    return std::rename(oldPath.c_str(), newPath.c_str()) == 0;
}

bool IsSameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    const bool same = std::filesystem::equivalent(a, b, error);
    // When the comparison fails, for example because a path does not exist, the two strings are
    // compared as written.
    return error ? a == b : same;
}

} // namespace rlx
