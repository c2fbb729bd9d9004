/*
 * Finds the mount points of removable media by reading the kernel's mount table, parsing each
 * line, and asking sysfs whether the mount's block device is removable. The watcher keeps the set
 * of removable mount points it saw last; TakeInserted compares a fresh reading against it and then
 * replaces it, so a card removed and put back counts as inserted again. A scripted source keeps
 * the same two lists by hand for tests.
 */
#include "platform/media_source.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>

namespace rlx {

namespace {

// Mount points come with spaces, tabs, new lines and backslashes as three octal digits ("\040").
std::string Unescape(std::string_view text)
{
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash counts as an escape only when three octal digits follow it; any other
        // backslash is copied as it stands.
        const bool octal =
            text[i] == '\\' && i + 3 < text.size() &&
            std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                        text.begin() + static_cast<std::ptrdiff_t>(i) + 4, [](char c) { return c >= '0' && c <= '7'; });
        if (octal) {
            // Example: "My\040Card" becomes "My Card", since octal 040 is 32, a space.
            plain += static_cast<char>((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0'));
            i += 3;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

std::string ReadWholeFile(const std::string& path)
{
    // A file that cannot be opened reads as empty text.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

bool ReadsOne(const std::filesystem::path& path)
{
    std::ifstream in(path);
    int value = 0;
    // True only when the file opens and its first value reads as the number 1.
    return in >> value && value == 1;
}

// A file system mounted by a helper (FUSE) has no device number of its own; its source names the device.
void TakeDeviceOfSource(SMountEntry& entry)
{
    struct stat info {};
    // Left alone when a device number is already known, or when the source is not a block device
    // under "/dev/".
    if (entry.major != 0 || !entry.source.starts_with("/dev/") || ::stat(entry.source.c_str(), &info) != 0 ||
        !S_ISBLK(info.st_mode))
        return;
    entry.major = major(info.st_rdev);
    entry.minor = minor(info.st_rdev);
}

} // namespace

std::vector<SMountEntry> ParseMountInfo(std::string_view text)
{
    std::vector<SMountEntry> entries;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        // id parent major:minor root mount-point options [optional fields] - type source super-options
        std::istringstream fields(line);
        std::string id, parent, device, root, folder;
        if (!(fields >> id >> parent >> device >> root >> folder))
            continue;
        SMountEntry entry;
        // Example: "8:17" gives major 8 and minor 17; a line whose device field does not read as
        // two numbers is passed over.
        if (std::sscanf(device.c_str(), "%u:%u", &entry.major, &entry.minor) != 2)
            continue;
        entry.folder = Unescape(folder);
        for (std::string field; fields >> field;) {
            // The optional fields vary in count, so the "-" that ends them is searched for; a line
            // without it keeps an empty source.
            if (field == "-") {
                std::string type, source;
                fields >> type >> source;
                entry.source = Unescape(source);
                break;
            }
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool IsRemovableDevice(const std::string& sysfsRoot, const SMountEntry& mount)
{
    SMountEntry entry = mount;
    TakeDeviceOfSource(entry);
    // Major 0 means no block device, so the mount is not media.
    if (entry.major == 0)
        return false;
    std::error_code error;
    // canonical resolves the sysfs link for the device number to the device's own folder; a number
    // sysfs does not know fails here and counts as not removable.
    const std::filesystem::path device =
        std::filesystem::canonical(std::filesystem::path(sysfsRoot) / "dev/block" /
                                       (std::to_string(entry.major) + ":" + std::to_string(entry.minor)),
                                   error);
    if (error)
        return false;
    const std::string path = device.string();
    // A partition's disk is its parent.
    return ReadsOne(device / "removable") || ReadsOne(device.parent_path() / "removable") ||
           path.find("/usb") != std::string::npos || path.find("/mmc_host/") != std::string::npos;
}

// m_fd is opened in the initializer list after m_mountInfoPath, which it reads; this depends on
// the members' declared order.
CMountTableWatcher::CMountTableWatcher(std::string mountInfoPath, std::string sysfsRoot)
    : m_mountInfoPath(std::move(mountInfoPath)), m_sysfsRoot(std::move(sysfsRoot)),
      m_fd(::open(m_mountInfoPath.c_str(), O_RDONLY | O_CLOEXEC))
{
    const std::vector<std::string> mounted = RemovableMounts();
    // Media mounted before the watcher started are known from the start, so the first TakeInserted
    // does not report them.
    m_known.insert(mounted.begin(), mounted.end());
}

CMountTableWatcher::~CMountTableWatcher()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::vector<std::string> CMountTableWatcher::RemovableMounts()
{
    // Reading the table through the watched handle from its start also quiets its notification.
    std::string text;
    // Falls back to reading the table by its path when there is no handle or it cannot seek to the
    // start.
    if (m_fd >= 0 && ::lseek(m_fd, 0, SEEK_SET) == 0) {
        char buffer[16384];
        for (ssize_t got; (got = ::read(m_fd, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(got));
    } else {
        text = ReadWholeFile(m_mountInfoPath);
    }
    std::vector<std::string> folders;
    for (const SMountEntry& entry : ParseMountInfo(text)) {
        // A folder mounted more than once is listed only once, where it first appears.
        if (IsRemovableDevice(m_sysfsRoot, entry) &&
            std::find(folders.begin(), folders.end(), entry.folder) == folders.end())
            folders.push_back(entry.folder);
    }
    return folders;
}

std::vector<std::string> CMountTableWatcher::TakeInserted()
{
    const std::vector<std::string> mounted = RemovableMounts();
    std::vector<std::string> inserted;
    for (const std::string& folder : mounted) {
        if (!m_known.contains(folder))
            inserted.push_back(folder);
    }
    // Known becomes exactly what is mounted now, so removed media are forgotten.
    m_known = std::set<std::string>(mounted.begin(), mounted.end());
    return inserted;
}

void CScriptedMediaSource::Insert(const std::string& folder)
{
    m_mounted.push_back(folder);
    m_inserted.push_back(folder);
}

void CScriptedMediaSource::Remove(const std::string& folder)
{
    // Removes every copy of the folder, so media removed before TakeInserted are never reported as
    // inserted.
    std::erase(m_mounted, folder);
    std::erase(m_inserted, folder);
}

std::vector<std::string> CScriptedMediaSource::TakeInserted()
{
    return std::exchange(m_inserted, {});
}

} // namespace rlx
