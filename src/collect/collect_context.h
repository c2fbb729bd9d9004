#pragma once

#include <string>

namespace rlx {

class CFileSystem;
class CIniFile;
class CPrompter;

// What collecting logfiles works with: the files, the person in front of the program, the settings file
// and the data folder whose subfolders are the events.
struct SCollectContext {
    CFileSystem& files;
    CPrompter& prompter;
    CIniFile& settings;
    std::string dataRoot;
};

} // namespace rlx
