/*
 * Picks the settings file path, making a private copy of the bundled file when the user has none,
 * and removes that copy's folder when the object goes.
 */
#include "app/cli/settings_choice.h"

#include "platform/paths.h"

#include <cstdlib>
#include <filesystem>

namespace rlx::cli {

CSettingsChoice::CSettingsChoice(const std::string& requestedPath)
{
    if (!requestedPath.empty()) {
        m_path = requestedPath;
        return;
    }
    m_path = SettingsFilePath();
    const std::string bundled = BundledSettingsPath();
    // When the user's file exists, or nothing is bundled, the user's path is kept even if no file
    // is there.
    if (FileExists(m_path) || bundled.empty())
        return;
    std::string pattern = (std::filesystem::temp_directory_path() / "runlogix-cli-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place; if it fails, the user's path stays.
    if (!::mkdtemp(pattern.data()))
        return;
    m_privateFolder = pattern;
    const std::string copy = m_privateFolder + "/Runlogix.ini";
    // If the copy fails, the user's path stays, but the folder is still removed.
    if (CopyFileNoOverwrite(bundled, copy))
        m_path = copy;
}

CSettingsChoice::~CSettingsChoice()
{
    if (m_privateFolder.empty())
        return;
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_privateFolder, ignored);
}

} // namespace rlx::cli
