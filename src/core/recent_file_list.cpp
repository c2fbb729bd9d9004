#include "core/recent_file_list.h"

#include "core/ini_file.h"
#include "core/settings_write.h"

#include <algorithm>

namespace rlx {

namespace {

std::string EntryKey(std::size_t index)
{
    return "File" + std::to_string(index + 1);
}

} // namespace

std::vector<std::string> ReadRecentFiles(const CIniFile& ini)
{
    std::vector<std::string> files;
    for (std::size_t index = 0; index < kRecentFileCount; ++index) {
        std::string path = ini.GetString(kRecentFileSection, EntryKey(index), "");
        if (!path.empty())
            files.push_back(std::move(path));
    }
    return files;
}

bool AddRecentFile(CIniFile& ini, CPrompter& prompter, const std::string& path)
{
    if (path.empty())
        return true;
    std::vector<std::string> files = ReadRecentFiles(ini);
    std::erase(files, path);
    files.insert(files.begin(), path);
    files.resize(kRecentFileCount);
    bool written = true;
    for (std::size_t index = 0; index < kRecentFileCount; ++index)
        written = WriteSetting(ini, prompter, kRecentFileSection, EntryKey(index), files[index]) && written;
    return written;
}

} // namespace rlx
