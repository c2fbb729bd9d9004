#pragma once

#include <string>

namespace rlx::cli {

// The settings file the command line works on: the one named with --settings, else the user's,
// else a private copy of the bundled one (removed when this object goes), so that repairs made
// while reading it never touch the bundled file.
class CSettingsChoice {
public:
    explicit CSettingsChoice(const std::string& requestedPath);
    ~CSettingsChoice();
    CSettingsChoice(const CSettingsChoice&) = delete;
    CSettingsChoice& operator=(const CSettingsChoice&) = delete;

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    std::string m_privateFolder;
};

} // namespace rlx::cli
