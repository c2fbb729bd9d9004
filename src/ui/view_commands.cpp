/*
 * Maps commands to the names of the views they bring into force and to the user view slot a save
 * command writes. Both lookups search a short fixed set in order and give nothing for a command
 * outside it.
 */
#include "ui/view_commands.h"

#include "core/graph_settings.h"
#include "ui/menus.h"

#include <array>
#include <utility>

namespace rlx::ui {

namespace {

// The names are the keys under which views are stored. The five user views are userdef1 to
// userdef5, matching UserViewCommand(1) to UserViewCommand(5).
constexpr std::array kViews{
    std::pair{ECommand::ViewAll, std::string_view("all")},
    std::pair{ECommand::ViewRpmSwitches, std::string_view("rpm")},
    std::pair{ECommand::ViewRpmTempsSwitches, std::string_view("temp")},
    std::pair{ECommand::ViewRpmPressuresSwitches, std::string_view("pressure")},
    std::pair{ECommand::ViewRpmAccelerometer, std::string_view("accel")},
    std::pair{ECommand::ViewAllInOne, std::string_view("allinone")},
    std::pair{UserViewCommand(1), std::string_view("userdef1")},
    std::pair{UserViewCommand(2), std::string_view("userdef2")},
    std::pair{UserViewCommand(3), std::string_view("userdef3")},
    std::pair{UserViewCommand(4), std::string_view("userdef4")},
    std::pair{UserViewCommand(5), std::string_view("userdef5")},
};

} // namespace

std::optional<std::string_view> ViewNameOf(ECommand command)
{
    // A linear scan, which ends at the first entry whose command matches.
    for (const auto& [viewCommand, name] : kViews) {
        if (viewCommand == command)
            return name;
    }
    return std::nullopt;
}

std::optional<int> SavedViewOf(ECommand command)
{
    // Each slot from 1 to kUserViewCount is tried, and the slot whose SaveViewCommand equals the
    // command is the one returned. SaveViewCommand(3), for example, yields 3.
    for (int n = 1; n <= kUserViewCount; ++n) {
        if (SaveViewCommand(n) == command)
            return n;
    }
    return std::nullopt;
}

} // namespace rlx::ui
