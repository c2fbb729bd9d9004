// The download port's settings: what the window shows of them and what OK keeps.
#include "ui/comm/port_dialog.h"

#include "core/app_config.h"
#include "core/environment.h"
#include "core/ini_file.h"
#include "platform/recording_prompter.h"
#include "support/temp_folder.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace rlx::ui {
namespace {

TEST(PortDialogTest, ShowsAndKeepsThePortAndSpeed)
{
    struct SCase {
        const char* name;
        const char* settings; // of the communications section
        const char* typed;    // into the port box; null: left as shown
        const char* shownPort;
        const char* shownBaud;
        const char* comport; // kept by OK
        const char* device;
        const char* baud;
    };
    // Each case starts from its own communications section. A port from the list is kept as its
    // number with an empty device. A typed path is kept as USB_Adapter with that path as the
    // device. With no baud saved, the window shows and keeps 9600. A device not present now, such
    // as /dev/ttyACM7, is still shown and kept as it was.
    const SCase cases[] = {
        {"a COM port", "comport=2\nbaud=57600\n", nullptr, "COM2", "57600", "2", "", "57600"},
        {"no speed yet", "comport=1\n", nullptr, "COM1", "9600", "1", "", "9600"},
        {"an adapter unplugged now", "comport=USB_Adapter\nusbadapterdevice=/dev/ttyACM7\nbaud=115200\n", nullptr,
         "/dev/ttyACM7", "115200", "USB_Adapter", "/dev/ttyACM7", "115200"},
        {"a device typed in", "comport=1\nbaud=9600\n", "/dev/pts/9", "COM1", "9600", "USB_Adapter", "/dev/pts/9",
         "9600"},
        {"a listed port typed in", "comport=USB_Adapter\nusbadapterdevice=/dev/pts/9\n", "COM3", "/dev/pts/9", "9600",
         "3", "", "9600"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::CTempFolder folder;
        // A new folder and settings file for each case, so no case sees what an earlier OK wrote.
        CIniFile settings(folder.Write("Runlogix.ini", std::string("[communications]\n") + c.settings));
        CRecordingPrompter prompter;
        CLgvSwitches switches;
        CLgvEnvironment env{prompter, settings, switches};
        CPortDialog dialog(env);
        // The checks rely on the port box being the first combo box found and the speed box the
        // second.
        const QList<QComboBox*> boxes = dialog.findChildren<QComboBox*>();
        ASSERT_EQ(boxes.size(), 2);

        EXPECT_EQ(boxes[0]->currentText().toStdString(), c.shownPort);
        EXPECT_EQ(boxes[1]->currentText().toStdString(), c.shownBaud);
        // Typing goes through the box's edit text, as a user would, not through choosing a list
        // entry.
        if (c.typed)
            boxes[0]->setEditText(QString::fromLatin1(c.typed));
        // OK writes all three keys. The default "?" would show a key that was left unwritten, so
        // an expected empty device means OK wrote an empty value.
        dialog.accept();

        EXPECT_EQ(settings.GetString("communications", "comport", "?"), c.comport);
        EXPECT_EQ(settings.GetString("communications", "usbadapterdevice", "?"), c.device);
        EXPECT_EQ(settings.GetString("communications", "baud", "?"), c.baud);
        EXPECT_TRUE(prompter.Messages().empty());
    }
}

} // namespace
} // namespace rlx::ui
