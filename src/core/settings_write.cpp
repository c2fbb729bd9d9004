/*
 * Writes one settings value and, when that fails, logs the section, key, file path and the file's
 * last write error through the prompter.
 */
#include "core/settings_write.h"

#include "core/ini_file.h"
#include "core/text.h"
#include "platform/prompter.h"

namespace rlx {

bool WriteSetting(CIniFile& ini, CPrompter& prompter, std::string_view section, std::string_view key,
                  std::string_view value)
{
    if (ini.WriteString(section, key, value))
        return true;
    // %.*s takes an explicit length, since a string_view need not end in a null.
    prompter.Debug(Sprintf("Could not write [%.*s] %.*s to %s: error %d", static_cast<int>(section.size()),
                           section.data(), static_cast<int>(key.size()), key.data(), ini.Path().c_str(),
                           ini.LastWriteError()));
    return false;
}

} // namespace rlx
