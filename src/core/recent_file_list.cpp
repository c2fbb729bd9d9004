/*
 * Keeps the recent-file list in the settings file as the keys File1, File2, and so on of one
 * section. Adding or removing a path reads the list, edits it in memory and writes every key back,
 * so an added path always becomes File1.
 */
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

// Writes the entries in order; keys past the last entry are emptied.
bool WriteRecentFiles(CIniFile& ini, CPrompter& prompter, std::vector<std::string> files)
{
    // Pads with empty strings, or cuts off extra entries, so every key from File1 to the last gets
    // a value.
    files.resize(kRecentFileCount);
    bool written = true;
    for (std::size_t index = 0; index < kRecentFileCount; ++index)
        written = WriteSetting(ini, prompter, kRecentFileSection, EntryKey(index), files[index]) && written;
    return written;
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
    // Erasing an existing copy first moves a reopened path to the top instead of listing it twice.
    std::erase(files, path);
    files.insert(files.begin(), path);
    return WriteRecentFiles(ini, prompter, std::move(files));
}

bool RemoveRecentFile(CIniFile& ini, CPrompter& prompter, const std::string& path)
{
    std::vector<std::string> files = ReadRecentFiles(ini);
    if (std::erase(files, path) == 0)
        return true;
    return WriteRecentFiles(ini, prompter, std::move(files));
}

} // namespace rlx
