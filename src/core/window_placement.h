#pragma once

#include <optional>

namespace rlx {

class CIniFile;
class CPrompter;

// Where the main window stands when it is not maximised, in screen pixels; kept in the settings file's
// section "window" so that the next start opens it there.
struct SWindowPlacement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const SWindowPlacement&) const = default;
};

// None when a key is missing or the stored size is not a usable window size: one with room for the
// graph below the menus, toolbar and status line.
[[nodiscard]] std::optional<SWindowPlacement> ReadWindowPlacement(const CIniFile& ini);
// A placement smaller than a usable window is not written: the last usable one stays. False when the
// settings file could not be written.
[[nodiscard]] bool WriteWindowPlacement(CIniFile& ini, CPrompter& prompter, const SWindowPlacement& placement);

} // namespace rlx
