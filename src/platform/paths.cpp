#include "platform/paths.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <sys/stat.h>
#include <system_error>

namespace rlx {

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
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
        if (line.rfind(kKey, 0) != 0 || line.size() < kKey.size() + 1 || line.back() != '"')
            continue;
        std::string value = line.substr(kKey.size(), line.size() - kKey.size() - 1);
        if (value.rfind("$HOME", 0) == 0)
            value = HomeFolder() + value.substr(5);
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
    return (program.parent_path().parent_path() / "share" / "runlogix").string();
}

std::string FirstExisting(std::initializer_list<std::string> candidates)
{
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
    if (overridden && *overridden)
        return overridden;
    return DocumentsFolder() + "/My Runlogix";
}

std::string SettingsFilePath()
{
    return DataFolder() + "/Runlogix.ini";
}

std::string BundledSettingsPath()
{
    return FirstExisting({RUNLOGIX_SOURCE_DATA_DIR "/Runlogix.ini", InstalledDataFolder() + "/Runlogix.ini"});
}

bool CopyFileNoOverwrite(const std::string& source, const std::string& target)
{
    std::error_code error;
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
    return std::filesystem::is_directory(path, error);
}

} // namespace rlx
