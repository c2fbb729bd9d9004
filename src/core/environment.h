#pragma once

namespace rlx {

class CFileSteps;
class CPrompter;
class CIniFile;
struct CLgvSwitches;

// What the domain needs from the application it runs in: someone to talk to, the settings file, the
// program-wide switches read at start-up, and the steps by which files are changed on the disk (null:
// the system's own; tests hand in steps that fail). Owned by the application; passed by reference.
struct CLgvEnvironment {
    CPrompter& prompter;
    CIniFile& settings;
    CLgvSwitches& switches;
    CFileSteps* fileSteps = nullptr;
};

} // namespace rlx
