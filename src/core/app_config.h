#pragma once

#include <string>

namespace rlx {

class CIniFile;
class CPrompter;

inline constexpr const char* kProgramVersion = "8.0.0";

// Program-wide switches, read once at start-up and kept in memory.
struct CLgvSwitches {
    int enableBeta = 0;
    int blackBackground = 1;
    int enableVeltrix = 0;
    int autoDump = 0;
    int tellAboutMissingPackets = 0;
};

// The program settings object: default port, default graph and its pane grid, current view.
class CLgvSettings {
public:
    static constexpr int kUsbAdapterPort = 255;
    static constexpr std::size_t kMaxViewNameLength = 63;

    // Reads the current view name ("graphs"/"currentview", "all" when absent).
    explicit CLgvSettings(const CIniFile& ini);

    int commPort = 1;
    std::string graphName;
    int paneRows = 1;
    int paneColumns = 1;
    std::string currentView;
};

// Reads and checks the settings file's program switches, port and default graph, repairing what
// is missing. False when the file is unusable (missing, or without "global"/"version").
[[nodiscard]] bool GetConfig(CIniFile& ini, CPrompter& prompter, CLgvSwitches& switches, CLgvSettings& settings);

} // namespace rlx
