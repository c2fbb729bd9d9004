#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rlx {

class CIniFile;
class CPrompter;

// The logfiles opened last, newest first, kept in their own section of the settings file as "File1" to
// "File4". The list is read from the file each time it is shown, like every other setting.
inline constexpr std::size_t kRecentFileCount = 4;
inline constexpr std::string_view kRecentFileSection = "Recent File List";

// The stored entries in order; empty keys are skipped.
[[nodiscard]] std::vector<std::string> ReadRecentFiles(const CIniFile& ini);

// Puts path at the top, dropping an older entry for the same path and keeping four. An empty path
// changes nothing. False when the settings file could not be written.
[[nodiscard]] bool AddRecentFile(CIniFile& ini, CPrompter& prompter, const std::string& path);

// Takes path off the list, the entries below it moving up. False when the settings file could not be
// written.
[[nodiscard]] bool RemoveRecentFile(CIniFile& ini, CPrompter& prompter, const std::string& path);

} // namespace rlx
