#pragma once

#include "ui/commands.h"
#include "ui/menus.h"

#include <functional>
#include <vector>

class QToolBar;
class QWidget;

namespace rlx::ui {

// Makes the window's one toolbar with its 48-pixel buttons, left to right as the racer knows them. Each
// button's action calls onCommand and is appended to actions. The open button sends the command of the
// File menu's "&Open Logfile..." of the menus in use.
[[nodiscard]] QToolBar* CreateToolbar(QWidget& owner, bool veltrixFeatures,
                                      const std::function<void(ECommand)>& onCommand,
                                      std::vector<SCommandAction>& actions);

} // namespace rlx::ui
