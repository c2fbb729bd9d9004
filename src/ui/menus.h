#pragma once

#include "ui/commands.h"

#include <QList>

#include <functional>
#include <span>
#include <string_view>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace rlx::ui {

// The four menu sets: the main menu while no logfile is open and the document menu while one is, each
// in the form with the Veltrix and Chronova features (2 and 3) and in the form without them (21, 103).
enum class EMenuSet : int {
    Main = 2,
    Document = 3,
    MainRunlogixOnly = 21,
    DocumentRunlogixOnly = 103,
};

[[nodiscard]] EMenuSet MainMenuSet(bool veltrixFeatures);
[[nodiscard]] EMenuSet DocumentMenuSet(bool veltrixFeatures);

// The title of the window and the About box.
[[nodiscard]] std::string_view ProgramTitle(bool veltrixFeatures);

// The commands of user-defined view n (1 to 5) and of saving the view in force as that view.
[[nodiscard]] constexpr ECommand UserViewCommand(int n)
{
    return static_cast<ECommand>(static_cast<int>(ECommand::UserView1) + n - 1);
}
[[nodiscard]] constexpr ECommand SaveViewCommand(int n)
{
    return static_cast<ECommand>(static_cast<int>(ECommand::SaveView1) + n - 1);
}

// The command of "&Open Logfile...": without the Veltrix features it carries the event browser's number.
[[nodiscard]] ECommand OpenLogfileCommand(bool veltrixFeatures);

enum class EMenuEntry { Command, Separator, RecentFiles, Submenu };

struct SMenuItem {
    EMenuEntry entry = EMenuEntry::Command;
    std::string_view label;
    ECommand command{};
    // False for commands whose windows do not exist yet: they are shown but never enabled.
    bool enabledByDefault = true;
    std::string_view keys;
    std::span<const SMenuItem> submenu;
};

struct SMenu {
    std::string_view title;
    std::span<const SMenuItem> items;
};

[[nodiscard]] std::span<const SMenu> MenusOf(EMenuSet set);

// An action of a menu or of the toolbar and the command it sends.
struct SCommandAction {
    QAction* action = nullptr;
    ECommand command{};
    bool enabledByDefault = true;
};

// One menu set made into Qt menus owned by a window; every command entry becomes an action that calls
// onCommand with its command.
class CCommandMenus {
public:
    CCommandMenus(EMenuSet set, QWidget& owner, const std::function<void(ECommand)>& onCommand);

    [[nodiscard]] EMenuSet Set() const { return m_set; }
    [[nodiscard]] const QList<QMenu*>& Menus() const { return m_menus; }
    [[nodiscard]] const std::vector<SCommandAction>& Actions() const { return m_actions; }
    // The menu that lists the recent files, and the entry they go before.
    [[nodiscard]] QMenu* RecentFilesMenu() const { return m_recentFilesMenu; }
    [[nodiscard]] QAction* RecentFilesAnchor() const { return m_recentFilesAnchor; }

private:
    void AddItems(QMenu& menu, std::span<const SMenuItem> items, const std::function<void(ECommand)>& onCommand);

    EMenuSet m_set;
    QList<QMenu*> m_menus;
    std::vector<SCommandAction> m_actions;
    QMenu* m_recentFilesMenu = nullptr;
    QAction* m_recentFilesAnchor = nullptr;
};

} // namespace rlx::ui
