#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rlx::ui {

// The readout gives every logfile its own value column, named after the logfile's short title. When
// that name is taken, the logfile gets the name with a letter counter: X, Xb, Xc ... Xz, then two
// letters Xba, Xbb ... Xzz. Trailing lower-case letters of the proposed name count as a counter
// already running, so "Xb" proposed again continues with "Xc".
inline constexpr int kLastColumnCounter = 675; // "zz"

// The first free name for a logfile whose proposed column name is proposed; isTaken says whether a
// column of that name exists. When every counter up to "zz" is taken the proposed name is kept.
[[nodiscard]] std::string MakeLogfileColumnName(std::string_view proposed,
                                                const std::function<bool(std::string_view name)>& isTaken);

} // namespace rlx::ui
