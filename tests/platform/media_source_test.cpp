/*
 * Removable media are found from the mount table. ParseMountInfo turns mountinfo lines into
 * SMountEntry values, IsRemovableDevice decides removability from a sysfs-like folder, and
 * CMountTableWatcher reports removable folders newly mounted between reads. CScriptedMediaSource
 * is a hand-driven source with the same Take and list calls.
 */
#include "platform/media_source.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace rlx {
namespace {

namespace fs = std::filesystem;

TEST(MediaSource, MountTableLinesAreReadInOrder)
{
    // A line that does not parse ("bad line") is skipped, while the others keep their order.
    // Optional fields such as "shared:50 master:3" vary in number, so the source is taken from the
    // fields after " - ". The octal escape \040 in a folder becomes a space.
    const std::vector<SMountEntry> entries = ParseMountInfo(
        "22 1 259:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw\n"
        "bad line\n"
        "90 22 8:17 / /media/racer/SD\\040CARD rw,nosuid shared:50 master:3 - vfat /dev/sdb1 rw,uid=1000\n"
        "91 22 0:52 / /run/user/1000/gvfs rw - fuse.gvfsd-fuse gvfsd-fuse rw\n");
    ASSERT_EQ(entries.size(), 3U);
    EXPECT_EQ(entries[0].folder, "/");
    EXPECT_EQ(entries[1].folder, "/media/racer/SD CARD");
    EXPECT_EQ(entries[1].major, 8U);
    EXPECT_EQ(entries[1].minor, 17U);
    EXPECT_EQ(entries[1].source, "/dev/sdb1");
    // The major number comes from the third field, so "0:52" gives major 0.
    EXPECT_EQ(entries[2].major, 0U);
}

// A system folder built like the kernel's: a fixed disk, a USB card reader's partition and a built-in
// card slot.
class RemovableDeviceTest : public ::testing::Test {
protected:
    test::CTempFolder m_folder;
    std::string m_sys = m_folder.Path();

    // Each device gets a link named major:minor under dev/block that points to its folder. A
    // "removable" file is written into the parent folder of that device folder, which here is the
    // disk that holds the partition.
    void SetUp() override
    {
        Device("259:2", "devices/pci0000:00/nvme/nvme0/nvme0n1/nvme0n1p2", "0");
        Device("8:17", "devices/pci0000:00/usb2/2-1/host6/target6:0:0/6:0:0:0/block/sdb/sdb1", "1");
        Device("179:1", "devices/platform/mmc_host/mmc0/mmc0:0001/block/mmcblk0/mmcblk0p1", "0");
    }
    void Device(const std::string& number, const std::string& path, const char* removable) const
    {
        fs::create_directories(m_sys + "/" + path);
        std::ofstream(m_sys + "/" + fs::path(path).parent_path().string() + "/removable") << removable << '\n';
        fs::create_directories(m_sys + "/dev/block");
        // The relative link climbs out of dev/block, so it resolves to the device folder inside
        // m_sys.
        fs::create_directory_symlink("../../" + path, m_sys + "/dev/block/" + number);
    }
};

TEST_F(RemovableDeviceTest, DisksSayWhetherTheyAreRemovable)
{
    // The card slot's disk holds "0" in its removable file yet is expected to count as removable,
    // so that flag alone does not decide. Entries with no device link, such as 0:52 and 8:33,
    // count as not removable.
    const std::pair<SMountEntry, bool> cases[] = {
        {{259, 2, "/", "/dev/nvme0n1p2"}, false},          {{8, 17, "/media/card", "/dev/sdb1"}, true},
        {{179, 1, "/media/slot", "/dev/mmcblk0p1"}, true}, {{0, 52, "/run/user/1000/gvfs", "gvfsd-fuse"}, false},
        {{8, 33, "/media/gone", "/dev/sdc1"}, false},
    };
    for (const auto& [entry, removable] : cases)
        EXPECT_EQ(IsRemovableDevice(m_sys, entry), removable) << entry.folder;
}

TEST_F(RemovableDeviceTest, WatcherReportsNewRemovableMounts)
{
    const std::string table = m_folder.File("mountinfo");
    const auto write = [&](const std::string& text) { std::ofstream(table, std::ios::trunc) << text; };
    const std::string root = "22 1 259:2 / / rw - ext4 /dev/nvme0n1p2 rw\n";
    const std::string card = "90 22 8:17 / /media/card rw - vfat /dev/sdb1 rw\n";
    const std::string slot = "91 22 179:1 / /media/slot rw - vfat /dev/mmcblk0p1 rw\n";
    write(root + card);
    CMountTableWatcher watcher(table, m_sys);
    // The watcher's notification handle is not negative.
    EXPECT_GE(watcher.NotificationHandle(), 0);
    EXPECT_TRUE(watcher.TakeInserted().empty()); // mounted before the program started
    write(root + card + slot);
    // Only the slot, which is new since the last read, is reported, and taking clears it, so the
    // next take is empty.
    EXPECT_EQ(watcher.TakeInserted(), std::vector<std::string>{"/media/slot"});
    EXPECT_TRUE(watcher.TakeInserted().empty());
    write(root + slot);
    // A mount that disappears is reported by nothing here.
    EXPECT_TRUE(watcher.TakeInserted().empty());
    write(root + slot + card); // the card comes back
    EXPECT_EQ(watcher.TakeInserted(), std::vector<std::string>{"/media/card"});
    // RemovableMounts follows the current table's order, slot before card.
    EXPECT_EQ(watcher.RemovableMounts(), (std::vector<std::string>{"/media/slot", "/media/card"}));
}

TEST(ScriptedMediaSource, InsertsAndRemoves)
{
    CScriptedMediaSource source;
    source.Insert("/media/a");
    source.Insert("/media/b");
    // A mount removed before it was taken is not reported.
    source.Remove("/media/a");
    EXPECT_EQ(source.TakeInserted(), std::vector<std::string>{"/media/b"});
    EXPECT_TRUE(source.TakeInserted().empty());
    EXPECT_EQ(source.RemovableMounts(), std::vector<std::string>{"/media/b"});
}

} // namespace
} // namespace rlx
