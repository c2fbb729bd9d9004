/*
 * Reads the program's start-up settings from the settings file: the version check, the global
 * switches, the communications port and the default graph's pane grid. GetConfig runs these steps
 * in order and stops early only when the version key is empty or absent. A missing port or graph
 * is reported through the prompter, replaced by a fixed default and written back with
 * WriteSetting. That write's result is ignored, so reading goes on even if it fails.
 */
#include "core/app_config.h"

#include "core/graph_settings.h"
#include "core/ini_file.h"
#include "core/settings_write.h"
#include "core/text.h"
#include "platform/prompter.h"
#include "platform/replacing_file.h"

#include <cstdio>

namespace rlx {

namespace {

constexpr const char* kCaption = "GetConfig";
constexpr const char* kDefaultGraph = "timegraph";
constexpr const char* kDefaultGraphDefinition = "rows=1,columns=2";

// "1".."4" name COM1..COM4, "USB_Adapter" the USB adapter; anything else is no port at all.
int ParseCommPort(const std::string& value)
{
    // Only a single character 1..4 counts; "01" or "COM1" gives 0, which ReadCommPort treats as no
    // port.
    if (value.size() == 1 && value[0] >= '1' && value[0] <= '4')
        return value[0] - '0';
    if (value == "USB_Adapter")
        return CLgvSettings::kUsbAdapterPort;
    return 0;
}

// Takes "name=%d" out of a comma-separated definition such as "rows=1,columns=2"; 1 when absent.
int ReadGridValue(const std::string& definition, const char* name)
{
    const std::string pattern = std::string(name) + "=";
    const std::size_t at = definition.find(pattern);
    // Example: "rows=2,columns=3" with "columns" gives 3; a missing "rows=", or text after it that
    // is not a number, gives 1.
    if (at == std::string::npos)
        return 1;
    int value = 1;
    if (std::sscanf(definition.c_str() + at + pattern.size(), "%d", &value) != 1)
        return 1;
    return value;
}

void ReadSwitches(const CIniFile& ini, CLgvSwitches& switches)
{
    // Missing keys turn their switch off, except blackbackground, which defaults to on.
    switches.enableBeta = ini.GetInt("global", "enablebeta", 0);
    switches.blackBackground = ini.GetInt("global", "blackbackground", 1);
    switches.enableVeltrix = ini.GetInt("global", "enableveltrix", 0);
    switches.autoDump = ini.GetInt("global", "autodump", 0);
    switches.tellAboutMissingPackets = ini.GetInt("global", "tellaboutmissingpackets", 0);
}

void ReadCommPort(CIniFile& ini, CPrompter& prompter, CLgvSettings& settings)
{
    settings.commPort = ParseCommPort(ini.GetString("communications", "comport", ""));
    // Any port other than 0 is kept as read; otherwise COM1 is used and written back to the file.
    if (settings.commPort != 0)
        return;
    prompter.Message("Can't find INI specification for default communications port\nFixing automatically to COM1",
                     kCaption, EIcon::Warning);
    settings.commPort = 1;
    (void)WriteSetting(ini, prompter, "communications", "comport", "1");
}

void ReadDefaultGraph(CIniFile& ini, CPrompter& prompter, CLgvSettings& settings)
{
    settings.graphName = ini.GetString("graphs", "default", "");
    if (settings.graphName.empty()) {
        prompter.Message("Can't find INI specification of default graph\nFixing automatically to 'timegraph'", kCaption,
                         EIcon::Warning);
        settings.graphName = kDefaultGraph;
        (void)WriteSetting(ini, prompter, "graphs", "default", kDefaultGraph);
    }
    // The literal text "missing" stands for an absent key, so a definition that is itself
    // "missing" is treated as absent.
    std::string definition = ini.GetString("graphs", settings.graphName, "missing");
    if (definition == "missing") {
        prompter.Message("Can't find INI definition for default graph\nFixing automatically", kCaption, EIcon::Warning);
        // The configured name is dropped in favour of timegraph, whose definition is written even
        // when the graph without a definition had another name.
        settings.graphName = kDefaultGraph;
        definition = kDefaultGraphDefinition;
        (void)WriteSetting(ini, prompter, "graphs", kDefaultGraph, kDefaultGraphDefinition);
    }
    // Each value is read on its own, so a definition that lacks either one gets 1 for it.
    settings.paneRows = ReadGridValue(definition, "rows");
    settings.paneColumns = ReadGridValue(definition, "columns");
}

} // namespace

// substr cuts the view name to kMaxViewNameLength characters and leaves shorter names whole.
CLgvSettings::CLgvSettings(const CIniFile& ini) : currentView(ReadCurrentViewName(ini).substr(0, kMaxViewNameLength)) {}

bool GetConfig(CIniFile& ini, CPrompter& prompter, CLgvSwitches& switches, CLgvSettings& settings)
{
    // A settings write that a crash or a kill cut short left its copy beside the file.
    RemoveStaleReplacements(ini.Path());
    const std::string version = ini.GetString("global", "version", "");
    // An empty or absent version is treated as a missing file: the error is shown and false is
    // returned before anything else is read, so switches and settings are left untouched.
    if (version.empty()) {
        prompter.Message(
            Sprintf("INI file missing.  Please uninstall and reinstall.\n\nThis software is version %s\n\nPROGRAM "
                    "EXITING!\n\nAdvanced:\nThis file is normally located in your desktop 'Documents'\nfolder, in "
                    "the subfolder 'My Runlogix Logfiles' and has\na filename of 'Runlogix.ini'.  (The '.ini' may "
                    "not display\ndepending on your computer settings.)\n",
                    kProgramVersion),
            kCaption, EIcon::Error);
        return false;
    }
    // A different version only warns, and reading goes on with the file as it is.
    if (version != kProgramVersion) {
        prompter.Message(Sprintf("Mismatched INI specification of software version\nThis software is version "
                                 "%s\nbut INI specifies version %s",
                                 kProgramVersion, version.c_str()),
                         kCaption, EIcon::Warning);
    }
    ReadSwitches(ini, switches);
    ReadCommPort(ini, prompter, settings);
    ReadDefaultGraph(ini, prompter, settings);
    return true;
}

} // namespace rlx
