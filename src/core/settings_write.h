#pragma once

#include <string_view>

namespace rlx {

class CIniFile;
class CPrompter;

// Writes one settings value. A settings file that can not be written leaves the program working with
// what it has in memory, so a failure only leaves a debug line naming the key and the error; false then.
[[nodiscard]] bool WriteSetting(CIniFile& ini, CPrompter& prompter, std::string_view section, std::string_view key,
                                std::string_view value);

} // namespace rlx
