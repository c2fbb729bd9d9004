#pragma once

#include "ui/commands.h"

#include <optional>
#include <string_view>

namespace rlx::ui {

// The stored view a view command makes the one in force ("all", "allinone", "userdef3"); none for another
// command.
[[nodiscard]] std::optional<std::string_view> ViewNameOf(ECommand command);

// The user view (1 to 5) that a "Save View as Custom View" command stores the view in force as; none for
// another command.
[[nodiscard]] std::optional<int> SavedViewOf(ECommand command);

} // namespace rlx::ui
