#pragma once

namespace rlx {

class CPrompter;
class CIniFile;
struct CLgvSwitches;

// What the domain needs from the application it runs in: someone to talk to, the settings file and
// the program-wide switches read at start-up. Owned by the application; passed by reference.
struct CLgvEnvironment {
    CPrompter& prompter;
    CIniFile& settings;
    CLgvSwitches& switches;
};

} // namespace rlx
