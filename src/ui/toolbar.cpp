/*
 * Builds the main toolbar from a fixed table of buttons, in left-to-right order. Each entry names
 * a command, an icon, a tooltip and a status tip, and may ask for a separator before it.
 * CreateToolbar walks the table once, adds an action per entry, and connects that action to the
 * caller's onCommand. Each action, its command and its initial enabled state go into the caller's
 * list, which is where enabling is handled; this code never disables an action itself.
 */
#include "ui/toolbar.h"

#include "ui/qt_text.h"

#include <QAction>
#include <QIcon>
#include <QToolBar>

#include <array>
#include <string_view>

namespace rlx::ui {

namespace {

// Icons are drawn at 48 by 48 pixels.
constexpr int kButtonSize = 48;

// One toolbar button as the table describes it. enabledByDefault is the state the caller should
// start the action in.
struct SToolButton {
    ECommand command{};
    std::string_view icon; // file name under :/icons/
    std::string_view toolTip;
    std::string_view statusTip;
    bool enabledByDefault = true;
    bool separatorBefore = false;
};

// Passed as the last argument to put a separator before the first button of each group.
constexpr bool kGroupStart = true;

constexpr SToolButton Button(ECommand command, std::string_view icon, std::string_view toolTip,
                             std::string_view statusTip, bool separatorBefore = false)
{
    // Button leaves enabledByDefault true, and Later sets it false.
    return {command, icon, toolTip, statusTip, true, separatorBefore};
}

// A button whose command comes with a later feature: shown, never enabled.
constexpr SToolButton Later(ECommand command, std::string_view icon, std::string_view toolTip,
                            std::string_view statusTip, bool separatorBefore = false)
{
    return {command, icon, toolTip, statusTip, false, separatorBefore};
}

// The order of this table is the order on the toolbar. kGroupStart starts a new group: after Close
// Logfile(s), after Overlay All Runs, and so on.
constexpr std::array kButtons{
    Button(ECommand::OpenLogfile, "open_logfile.svg", "Open Logfile", "Open a logfile"),
    Button(ECommand::CloseLogfiles, "close_logfile.svg", "Close Logfile(s)", "Close the logfiles that are shown"),
    Button(ECommand::FirstRun, "first_run.svg", "First Run", "Open the first run", kGroupStart),
    Button(ECommand::PreviousRun, "previous_run.svg", "Previous Run", "Open the run before this one"),
    Button(ECommand::NextRun, "next_run.svg", "Next Run", "Open the run after this one"),
    Button(ECommand::LastRun, "last_run.svg", "Last Run", "Open the last run"),
    Button(ECommand::OverlayLastTwoRuns, "overlay_last_two.svg", "Overlay Last Two Runs",
           "Show the last two runs of the event on top of each other"),
    Button(ECommand::OverlayAll, "overlay_all.svg", "Overlay All Runs",
           "Show every run of the event on top of each other"),
    Button(ECommand::Screenshot, "screenshot.svg", "Screenshot", "Save a picture of the graphs with notes",
           kGroupStart),
    Button(ECommand::Print, "print.svg", "Print", "Print the graphs or a table of samples"),
    Button(ECommand::Properties, "properties.svg", "Properties", "Change channel and program settings", kGroupStart),
    Button(ECommand::CopyFromSdCard, "copy_sd_card.svg", "Copy Runlogix SD Memory Card",
           "Copy Logfile(s) from Runlogix SD Memory Card", kGroupStart),
    Button(ECommand::SetZeroTime, "set_zero_time.svg", "Set Zero Time", "Make the cursor time the zero time",
           kGroupStart),
    Button(ECommand::ZoomWholeRun, "zoom_whole_run.svg", "Zoom Whole Run", "Show the whole run", kGroupStart),
    Button(ECommand::AutoZoom, "auto_zoom.svg", "Auto Zoom", "Zoom to the launch of the run"),
    Button(ECommand::ZoomIn, "zoom_in.svg", "Zoom In", "Show less time in more detail"),
    Button(ECommand::ZoomOut, "zoom_out.svg", "Zoom Out", "Show more time in less detail"),
    Button(ECommand::Refresh, "refresh.svg", "Refresh", "Draw the graphs again"),
    Button(ECommand::ViewAll, "view_all.svg", "View All Channels", "Show every channel", kGroupStart),
    Button(ECommand::ViewRpmSwitches, "view_rpm_switches.svg", "View RPMs and Switches",
           "Show the RPM channels and the switches"),
    Button(ECommand::ViewRpmTempsSwitches, "view_rpm_temps.svg", "View RPMs, Temps and Switches",
           "Show the RPM channels, the temperatures and the switches"),
    Button(ECommand::ViewRpmPressuresSwitches, "view_rpm_pressures.svg", "View RPMs, Pressures and Switches",
           "Show the RPM channels, the pressures and the switches"),
    Button(ECommand::ViewRpmAccelerometer, "view_rpm_accelerometer.svg", "View RPMs and Accelerometer",
           "Show the RPM channels and the accelerometer"),
    Button(ECommand::ViewAllInOne, "view_all_in_one.svg", "View ALL-IN-ONE", "Show all channels in one zone",
           kGroupStart),
    Button(UserViewCommand(1), "user_view_1.svg", "User-Defined View 1", "Show user-defined view 1", kGroupStart),
    Button(UserViewCommand(2), "user_view_2.svg", "User-Defined View 2", "Show user-defined view 2"),
    Button(UserViewCommand(3), "user_view_3.svg", "User-Defined View 3", "Show user-defined view 3"),
    Button(UserViewCommand(4), "user_view_4.svg", "User-Defined View 4", "Show user-defined view 4"),
    Button(UserViewCommand(5), "user_view_5.svg", "User-Defined View 5", "Show user-defined view 5"),
};

} // namespace

QToolBar* CreateToolbar(QWidget& owner, bool veltrixFeatures, const std::function<void(ECommand)>& onCommand,
                        std::vector<SCommandAction>& actions)
{
    auto* toolbar = new QToolBar(QObject::tr("Toolbar"), &owner);
    toolbar->setObjectName(QStringLiteral("toolbar"));
    toolbar->setIconSize(QSize(kButtonSize, kButtonSize));
    for (const SToolButton& button : kButtons) {
        if (button.separatorBefore)
            toolbar->addSeparator();
        // The open button's command is swapped for the one that the menus in use give "Open
        // Logfile", chosen by veltrixFeatures. Every other button keeps its table command.
        const ECommand command =
            button.command == ECommand::OpenLogfile ? OpenLogfileCommand(veltrixFeatures) : button.command;
        QAction* action =
            toolbar->addAction(QIcon(QStringLiteral(":/icons/") + ToQString(button.icon)), ToQString(button.toolTip));
        action->setToolTip(ToQString(button.toolTip));
        action->setStatusTip(ToQString(button.statusTip));
        // onCommand and the command are captured by value, so the lambda does not depend on the
        // reference parameter. The action is the context, so the connection ends with it.
        QObject::connect(action, &QAction::triggered, action, [onCommand, command] { onCommand(command); });
        // The actions are appended without clearing, so entries the caller already holds are kept.
        actions.push_back({action, command, button.enabledByDefault});
    }
    return toolbar;
}

} // namespace rlx::ui
