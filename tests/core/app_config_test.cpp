/*
 * Tests GetConfig, which reads the settings file into the switches and the settings, checks the
 * version, repairs a missing or bad port and a missing default graph both in memory and on disk,
 * and reports each problem through the prompter. RunGetConfig is the usual path: it writes the
 * given text into a temporary settings file, builds CLgvSettings from that file, runs GetConfig,
 * and copies out every result the tests compare. That result covers the return value, the
 * switches, the port, the graph name and pane size, the recorded messages and the file text
 * afterwards. A test can therefore check what GetConfig changed in memory and what it wrote back.
 */
#include "core/app_config.h"
#include "core/ini_file.h"
#include "platform/paths.h"
#include "platform/recording_prompter.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace rlx {
namespace {

using test::CTempFolder;

// Caption that every message from GetConfig carries, whether it ends the program, warns or reports
// a repair.
constexpr const char* kCaption = "GetConfig";

// Holds the results of one GetConfig run, copied into plain values so they stay valid after the
// folder, file and prompter of the run are gone.
struct SConfigRun {
    bool ok = false;
    CLgvSwitches switches;
    int commPort = 0;
    std::string graphName;
    int rows = 0;
    int columns = 0;
    std::vector<CRecordingPrompter::SMessage> messages;
    std::string fileAfter;
};

// The folder, the file and the prompter are locals of this function, so every value a test needs
// is copied into the result before it returns.
SConfigRun RunGetConfig(const std::string& content)
{
    CTempFolder folder;
    CIniFile ini(folder.Write("Runlogix.ini", content));
    CRecordingPrompter prompter;
    SConfigRun run;
    // The settings are built from the file before GetConfig runs, and GetConfig gets them to
    // repair alongside the file.
    CLgvSettings settings(ini);
    run.ok = GetConfig(ini, prompter, run.switches, settings);
    run.commPort = settings.commPort;
    run.graphName = settings.graphName;
    run.rows = settings.paneRows;
    run.columns = settings.paneColumns;
    run.messages = prompter.Messages();
    // Read after GetConfig so that any repair it wrote to disk shows up in the text the tests
    // search.
    run.fileAfter = folder.Read("Runlogix.ini");
    return run;
}

// Holds every section and key GetConfig checks, with the version it expects; comport=USB_Adapter
// is read as CLgvSettings::kUsbAdapterPort rather than as a number.
constexpr const char* kGoodFile = "[global]\nversion=8.0.0\nenablebeta=1\nblackbackground=0\nenableveltrix=1\n"
                                  "autodump=1\ntellaboutmissingpackets=1\n"
                                  "[communications]\ncomport=USB_Adapter\n"
                                  "[graphs]\ndefault=timegraph\ntimegraph=rows=2,columns=3\n";

TEST(GetConfig, ReadsAGoodFileWithoutMessages)
{
    const SConfigRun run = RunGetConfig(kGoodFile);
    ASSERT_TRUE(run.ok);
    EXPECT_TRUE(run.messages.empty());
    EXPECT_EQ(run.switches.enableBeta, 1);
    EXPECT_EQ(run.switches.blackBackground, 0);
    EXPECT_EQ(run.switches.enableVeltrix, 1);
    EXPECT_EQ(run.switches.autoDump, 1);
    EXPECT_EQ(run.switches.tellAboutMissingPackets, 1);
    EXPECT_EQ(run.commPort, CLgvSettings::kUsbAdapterPort);
    EXPECT_EQ(run.graphName, "timegraph");
    EXPECT_EQ(run.rows, 2);
    EXPECT_EQ(run.columns, 3);
    // A file with nothing to repair is left exactly as it was written.
    EXPECT_EQ(run.fileAfter, kGoodFile);
}

// A settings write killed before its rename left its copy beside the file: the next start removes it.
TEST(GetConfig, RemovesTheCopyOfAKilledSettingsWrite)
{
    CTempFolder folder;
    CIniFile ini(folder.Write("Runlogix.ini", kGoodFile));
    const std::string copy = folder.Write(".Runlogix.ini.k1ll3d", "[global]\nver");
    // Both the access and the modification time of the copy are set an hour back before GetConfig
    // runs; the test then expects the copy to be gone.
    const timespec anHourAgo = {std::time(nullptr) - 3600, 0};
    const timespec times[2] = {anHourAgo, anHourAgo};
    ASSERT_EQ(::utimensat(AT_FDCWD, copy.c_str(), times, 0), 0);
    CRecordingPrompter prompter;
    CLgvSwitches switches;
    CLgvSettings settings(ini);

    ASSERT_TRUE(GetConfig(ini, prompter, switches, settings));

    // Only the settings file itself may remain in the folder afterwards.
    EXPECT_EQ(ListFileNames(folder.Path()), std::vector<std::string>{"Runlogix.ini"});
}

TEST(GetConfig, SwitchesDefaultWhenAbsent)
{
    // No switch keys at all, and the graph definition gives columns but no rows.
    const SConfigRun run = RunGetConfig("[global]\nversion=8.0.0\n[communications]\ncomport=2\n"
                                        "[graphs]\ndefault=timegraph\ntimegraph=columns=2\n");
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.switches.enableBeta, 0);
    // blackBackground is the one switch here whose default is 1; the others default to 0.
    EXPECT_EQ(run.switches.blackBackground, 1);
    EXPECT_EQ(run.switches.enableVeltrix, 0);
    EXPECT_EQ(run.commPort, 2);
    // rows is missing from the definition, so the pane gets 1 row.
    EXPECT_EQ(run.rows, 1);
    EXPECT_EQ(run.columns, 2);
}

TEST(GetConfig, MissingVersionEndsTheProgram)
{
    // An empty file, a file without the version key, an empty version and bytes that are no INI at
    // all each make GetConfig return false with exactly one message.
    for (const char* content : {"", "[global]\nenablebeta=1\n", "[global]\nversion=\n", "\x01\x02garbage"}) {
        const SConfigRun run = RunGetConfig(content);
        EXPECT_FALSE(run.ok) << content;
        ASSERT_EQ(run.messages.size(), 1u);
        EXPECT_EQ(run.messages[0].caption, kCaption);
        // rfind with position 0 only matches at the start, so this checks that the text begins
        // with the exit notice and lets more text follow it.
        EXPECT_EQ(run.messages[0].text.rfind("INI file missing.  Please uninstall and reinstall.\n\nThis software is "
                                             "version 8.0.0\n\nPROGRAM EXITING!\n",
                                             0),
                  0u);
    }
}

TEST(GetConfig, MismatchedVersionWarnsAndGoesOn)
{
    std::string content = kGoodFile;
    // Only the version changes; a mismatch warns once and GetConfig still returns true.
    content.replace(content.find("8.0.0"), 5, "7.2.1");
    const SConfigRun run = RunGetConfig(content);
    ASSERT_TRUE(run.ok);
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0].text,
              "Mismatched INI specification of software version\nThis software is version 8.0.0\nbut INI specifies "
              "version 7.2.1");
    EXPECT_EQ(run.messages[0].caption, kCaption);
}

// One broken file, the single message its repair must show, the port expected afterwards and a
// line that must appear in the rewritten file.
struct SRepairCase {
    const char* name;
    const char* content;
    const char* message;
    int commPort;
    const char* repairedLine; // what the file holds afterwards
};

class GetConfigRepair : public ::testing::TestWithParam<SRepairCase> {};

// Each case has to come back true with one message, with the values fixed in memory and the
// repaired text present in the file on disk.
TEST_P(GetConfigRepair, RepairsInMemoryAndInTheFile)
{
    const SRepairCase& c = GetParam();
    const SConfigRun run = RunGetConfig(c.content);
    ASSERT_TRUE(run.ok);
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0].text, c.message);
    EXPECT_EQ(run.messages[0].caption, kCaption);
    EXPECT_EQ(run.commPort, c.commPort);
    EXPECT_EQ(run.graphName, "timegraph");
    EXPECT_EQ(run.rows, 1);
    // Every case either defines timegraph as rows=1,columns=2 or has that definition written for
    // it, so the pane size is the same in each.
    EXPECT_EQ(run.columns, 2);
    EXPECT_NE(run.fileAfter.find(c.repairedLine), std::string::npos) << run.fileAfter;
}

// The last argument names each generated test after the case's name field.
INSTANTIATE_TEST_SUITE_P(
    Repairs, GetConfigRepair,
    ::testing::Values(
        SRepairCase{"PortCOM2IsRepairedTo1",
                    "[global]\nversion=8.0.0\n[communications]\ncomport=COM2\n"
                    "[graphs]\ndefault=timegraph\ntimegraph=rows=1,columns=2\n",
                    "Can't find INI specification for default communications port\nFixing automatically to COM1", 1,
                    "comport=1\n"},
        SRepairCase{"MissingPort", "[global]\nversion=8.0.0\n[graphs]\ndefault=timegraph\ntimegraph=rows=1,columns=2\n",
                    "Can't find INI specification for default communications port\nFixing automatically to COM1", 1,
                    "[communications]\ncomport=1\n"},
        SRepairCase{"MissingDefaultGraph",
                    "[global]\nversion=8.0.0\n[communications]\ncomport=3\n[graphs]\ntimegraph=rows=1,columns=2\n",
                    "Can't find INI specification of default graph\nFixing automatically to 'timegraph'", 3,
                    "default=timegraph\n"},
        // the definition is written for "timegraph", not for the graph the file named
        SRepairCase{"DefaultGraphWithoutDefinition",
                    "[global]\nversion=8.0.0\n[communications]\ncomport=4\n[graphs]\ndefault=mygraph\n",
                    "Can't find INI definition for default graph\nFixing automatically", 4,
                    "timegraph=rows=1,columns=2\n"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// currentView is "all" when the key is missing, and a longer name is cut to kMaxViewNameLength
// characters; for example, 100 'v' characters are cut to that many.
TEST(CLgvSettings, CurrentViewDefaultsToAllAndIsCut)
{
    CTempFolder folder;
    CIniFile missing(folder.Write("a.ini", "[global]\n"));
    EXPECT_EQ(CLgvSettings(missing).currentView, "all");
    CIniFile longName(folder.Write("b.ini", "[graphs]\ncurrentview=" + std::string(100, 'v') + "\n"));
    EXPECT_EQ(CLgvSettings(longName).currentView, std::string(CLgvSettings::kMaxViewNameLength, 'v'));
}

} // namespace
} // namespace rlx
