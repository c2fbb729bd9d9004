#pragma once

#include <string_view>

namespace rlx {

// Whether a file name matches a pattern with at most one "*" ("RUNLGX*.LOG", "*.log", "Run *.LOG"),
// without regard to letter case, as the card's file system and the old program's listings compare.
[[nodiscard]] bool MatchesPattern(std::string_view name, std::string_view pattern);

} // namespace rlx
