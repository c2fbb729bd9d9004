#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace rlx {

// Where the system learns of inserted media: an SD card or USB drive shows up as a new mount point of a
// removable device.
class CMediaSource {
public:
    virtual ~CMediaSource() = default;

    // The mount points of removable media now, in the order they were mounted.
    [[nodiscard]] virtual std::vector<std::string> RemovableMounts() = 0;
    // The removable mount points that appeared since the last call (none at the first).
    [[nodiscard]] virtual std::vector<std::string> TakeInserted() = 0;
};

// One line of the mount table.
struct SMountEntry {
    unsigned major = 0;
    unsigned minor = 0;
    std::string folder;
    std::string source; // the device, e.g. "/dev/sdb1"
};

// The entries of a mount table in the kernel's "mountinfo" format, in its order; lines that do not read
// are passed over.
[[nodiscard]] std::vector<SMountEntry> ParseMountInfo(std::string_view text);

// Whether the block device of a mount is removable: its disk says so, or it hangs off USB or an SD/MMC
// card slot. sysfsRoot is "/sys" (tests give a folder built like it).
[[nodiscard]] bool IsRemovableDevice(const std::string& sysfsRoot, const SMountEntry& entry);

// The mount table watched: the kernel wakes a poll on NotificationHandle() for every change, and a slow
// poll of TakeInserted() does where it does not.
class CMountTableWatcher final : public CMediaSource {
public:
    explicit CMountTableWatcher(std::string mountInfoPath = "/proc/self/mountinfo", std::string sysfsRoot = "/sys");
    ~CMountTableWatcher() override;
    CMountTableWatcher(const CMountTableWatcher&) = delete;
    CMountTableWatcher& operator=(const CMountTableWatcher&) = delete;

    // A handle that polls as exceptional (POLLPRI) when the table changed; -1 without one.
    [[nodiscard]] int NotificationHandle() const { return m_fd; }

    std::vector<std::string> RemovableMounts() override;
    std::vector<std::string> TakeInserted() override;

private:
    std::string m_mountInfoPath;
    std::string m_sysfsRoot;
    int m_fd = -1;
    std::set<std::string> m_known;
};

// Media inserted and removed by a test.
class CScriptedMediaSource final : public CMediaSource {
public:
    void Insert(const std::string& folder);
    void Remove(const std::string& folder);

    std::vector<std::string> RemovableMounts() override { return m_mounted; }
    std::vector<std::string> TakeInserted() override;

private:
    std::vector<std::string> m_mounted;
    std::vector<std::string> m_inserted;
};

} // namespace rlx
