/*
 * Describes the four menu sets as constexpr tables and turns one set into Qt menus. Small
 * constexpr helpers build the items, shared pieces are reused across tables, each menu is an array
 * of items and each set an array of SMenu, and MenusOf picks the table for a set. CCommandMenus
 * walks the chosen table: it creates a QMenu for each top-level menu under the owner widget and an
 * action for each command entry wired to the caller's callback, and it records where the
 * recent-file list belongs. The selector functions map the Veltrix-features flag to the set, title
 * and open command that belong together.
 */
#include "ui/menus.h"

#include "ui/qt_text.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

#include <array>

namespace rlx::ui {

namespace {

// Label and shortcut are kept apart: the part of the label after the tab is only text shown in the
// menu, while keys becomes the action's real shortcut. With keys left empty, AddItems sets an
// empty key sequence, so the action gets no shortcut.
constexpr SMenuItem Item(std::string_view label, ECommand command, std::string_view keys = {})
{
    // Positional order follows SMenuItem's fields (entry, label, command, enabledByDefault, keys,
    // submenu); the trailing empty braces leave submenu an empty span.
    return {EMenuEntry::Command, label, command, true, keys, {}};
}

// A command whose window comes with a later feature.
constexpr SMenuItem Later(std::string_view label, ECommand command, std::string_view keys = {})
{
    // Same as Item except that enabledByDefault is false, and AddItems copies that flag into the
    // action record beside the command.
    return {EMenuEntry::Command, label, command, false, keys, {}};
}

constexpr SMenuItem Submenu(std::string_view label, std::span<const SMenuItem> items)
{
    // A submenu entry carries a value-initialised command and no keys. Its span does not own the
    // items, so it must view storage that lives as long as the tables, such as the static
    // kUserViews and kSaveViews arrays.
    return {EMenuEntry::Submenu, label, {}, true, {}, items};
}

// A marker rather than a command: AddItems turns it into a plain menu separator.
constexpr SMenuItem kSeparator{EMenuEntry::Separator, {}, {}, true, {}, {}};
// Marks where the recent files go. AddItems remembers the menu holding it and adds a separator
// there as the anchor the list is placed before. Each of the four sets has exactly one, in its
// File menu; a second one would replace the first.
constexpr SMenuItem kRecentFiles{EMenuEntry::RecentFiles, {}, {}, true, {}, {}};

// ---- Pieces shared by several sets ----------------------------------------------------------------

constexpr SMenuItem kOpenLogfile = Item("&Open Logfile...\tCtrl+O", ECommand::OpenLogfile, "Ctrl+O");
// Same label and Ctrl+O as kOpenLogfile but sends BrowseEvents, matching
// OpenLogfileCommand(false). Only the sets without the Veltrix features use it, and they leave out
// kOpenLogfile and kBrowseEvents, so Ctrl+O is bound once in every set.
constexpr SMenuItem kOpenByBrowsing = Item("&Open Logfile...\tCtrl+O", ECommand::BrowseEvents, "Ctrl+O");
// Ctrl+B keeps it apart from kOpenLogfile's Ctrl+O in the sets that carry both.
constexpr SMenuItem kBrowseEvents = Item("&Browse Events...\tCtrl+B", ECommand::BrowseEvents, "Ctrl+B");
constexpr SMenuItem kDeleteLogfile = Item("Delete Logfile", ECommand::DeleteLogfile);
constexpr SMenuItem kRenameLogfile = Item("&Rename Logfile", ECommand::RenameLogfile);
constexpr SMenuItem kExit = Item("E&xit", ECommand::Exit);
constexpr SMenuItem kProperties = Item("&Properties", ECommand::Properties);
constexpr SMenuItem kCalibration = Item("&Calibration/Configuration", ECommand::CalibrationConfiguration);
constexpr SMenuItem kRepairConfiguration =
    Item("Repair Runlogix Calibration/Configuration", ECommand::RepairConfiguration);
constexpr SMenuItem kRunNotes = Item("&Run Notes", ECommand::RunNotes);
constexpr SMenuItem kCopyFromSdCard =
    Item("&Copy Logfile(s) from Runlogix SD Memory Card/USB Drive", ECommand::CopyFromSdCard);
constexpr SMenuItem kSdCardWizard =
    Item("Run SD Card Setup &Wizard (for new SD card location)", ECommand::SdCardSetupWizard);
constexpr SMenuItem kEventDescription = Item("Enter &Event Description", ECommand::EventDescription);
constexpr SMenuItem kAbout = Item("&About...", ECommand::About);
constexpr SMenuItem kUpdates = Item("Look for Software &Updates on the Web", ECommand::SoftwareUpdates);

// ---- Main menus 2 and 21 ----------------------------------------------------------------------------

constexpr std::array kMainFile{kOpenLogfile,   kBrowseEvents,  kSeparator, kRecentFiles,
                               kDeleteLogfile, kRenameLogfile, kSeparator, kExit};
// Same as kMainFile except that its two opening entries become the single kOpenByBrowsing.
constexpr std::array kMainFileRunlogixOnly{kOpenByBrowsing, kSeparator, kRecentFiles, kDeleteLogfile,
                                           kRenameLogfile,  kSeparator, kExit};
// This Port Configuration label is worded differently from the one in the document Edit menu, but
// both send the same command.
constexpr std::array kMainEdit{kCalibration, Item("&Port Configuration (for download)", ECommand::PortConfiguration),
                               kProperties};
// Without the Veltrix features the main Edit menu keeps only Properties.
constexpr std::array kMainEditRunlogixOnly{kProperties};
// Shared by the main and the document View menus.
constexpr SMenuItem kCompareEventRuns = Item("&Compare Runs of This Event", ECommand::CompareEventRuns);
constexpr std::array kMainView{Item("&Toolbar", ECommand::ShowToolbar), Item("&Status Bar", ECommand::ShowStatusBar),
                               kCompareEventRuns};
constexpr std::array kMainDownload{kCopyFromSdCard, kSdCardWizard, kEventDescription,
                                   Item("&Download Logfile(s) from Veltrix or Chronova", ECommand::DownloadLegacy)};
// The Download menu of both sets without the Veltrix features: SD card copying and its wizard,
// with no event description and no legacy download.
constexpr std::array kSdCardDownload{kCopyFromSdCard, kSdCardWizard};
constexpr std::array kMainHelp{kAbout, Item("&Help Reference", ECommand::HelpReference), kUpdates};

// Every set lists its menus in the same order: File, Edit, View, Download, Help. std::array
// deduces its size from the initialisers, and each SMenu's items span views one of the static
// arrays above.
constexpr std::array kMainMenus{SMenu{"&File", kMainFile}, SMenu{"&Edit", kMainEdit}, SMenu{"&View", kMainView},
                                SMenu{"&Download", kMainDownload}, SMenu{"&Help", kMainHelp}};
// Shares kMainView with the Veltrix set; File, Edit, Download and Help come from the reduced
// tables.
constexpr std::array kMainMenusRunlogixOnly{SMenu{"&File", kMainFileRunlogixOnly},
                                            SMenu{"&Edit", kMainEditRunlogixOnly}, SMenu{"&View", kMainView},
                                            SMenu{"&Download", kSdCardDownload}, SMenu{"&Help", kMainHelp}};

// ---- Document menus 3 and 103 -------------------------------------------------------------------------

constexpr SMenuItem kCloseLogfiles = Item("&Close Logfile(s)", ECommand::CloseLogfiles);
constexpr SMenuItem kFirstRun = Item("&First Run", ECommand::FirstRun);
constexpr SMenuItem kNextRun = Item("&Next Run", ECommand::NextRun);
constexpr SMenuItem kPreviousRun = Item("&Previous Run", ECommand::PreviousRun);
constexpr SMenuItem kLastRun = Item("&Last Run", ECommand::LastRun);
constexpr SMenuItem kReopenAll = Item("Close and Reopen all Logfiles", ECommand::ReopenAllLogfiles);
constexpr SMenuItem kPrint = Item("Print", ECommand::Print, "Ctrl+P");
constexpr SMenuItem kPrintPreview = Item("Print Pre&view", ECommand::PrintPreview);
constexpr SMenuItem kExport = Item("&Export", ECommand::Export);

// Adds to the main File menu Close, run navigation, Open Run (Ctrl+R), reopening, Delete Run,
// printing and export. Here the recent files sit just before Exit rather than near the top.
constexpr std::array kDocumentFile{kOpenLogfile,
                                   kBrowseEvents,
                                   kCloseLogfiles,
                                   kSeparator,
                                   kFirstRun,
                                   kNextRun,
                                   kPreviousRun,
                                   kLastRun,
                                   Item("Open &Run...\tCtrl+R", ECommand::OpenRun, "Ctrl+R"),
                                   kSeparator,
                                   kReopenAll,
                                   kSeparator,
                                   Item("Delete Run", ECommand::DeleteRun),
                                   kDeleteLogfile,
                                   kRenameLogfile,
                                   kSeparator,
                                   kPrint,
                                   kPrintPreview,
                                   kExport,
                                   kSeparator,
                                   kRecentFiles,
                                   kExit};
// Like kDocumentFile without Browse Events, Open Run and Delete Run, and it opens through
// kOpenByBrowsing.
constexpr std::array kDocumentFileRunlogixOnly{kOpenByBrowsing, kCloseLogfiles, kSeparator,   kFirstRun,  kNextRun,
                                               kPreviousRun,    kLastRun,       kSeparator,   kReopenAll, kSeparator,
                                               kDeleteLogfile,  kRenameLogfile, kSeparator,   kPrint,     kPrintPreview,
                                               kExport,         kSeparator,     kRecentFiles, kExit};

// Logfile Notes appears only in this Edit menu.
constexpr std::array kDocumentEdit{Item("&Logfile Notes", ECommand::LogfileNotes),
                                   kRunNotes,
                                   kCalibration,
                                   Item("Port Configuration (for downloading)", ECommand::PortConfiguration),
                                   kRepairConfiguration,
                                   kProperties};
// Keeps Run Notes, Repair Calibration/Configuration and Properties, and adds the two time-shift
// commands, which no other set offers.
constexpr std::array kDocumentEditRunlogixOnly{kRunNotes, kRepairConfiguration, kProperties,
                                               Item("Repair Time Shift", ECommand::RepairTimeShift),
                                               Item("Restore Time Shift", ECommand::RestoreTimeShift)};

// UserViewCommand(n) counts from ECommand::UserView1, so "User-Defined View &3" sends UserView1 +
// 2.
constexpr std::array kUserViews{
    Item("User-Defined View &1", UserViewCommand(1)), Item("User-Defined View &2", UserViewCommand(2)),
    Item("User-Defined View &3", UserViewCommand(3)), Item("User-Defined View &4", UserViewCommand(4)),
    Item("User-Defined View &5", UserViewCommand(5))};
// Numbered the same way from SaveView1: "Custom View &5" sends SaveView1 + 4.
constexpr std::array kSaveViews{Item("Custom View &1", SaveViewCommand(1)), Item("Custom View &2", SaveViewCommand(2)),
                                Item("Custom View &3", SaveViewCommand(3)), Item("Custom View &4", SaveViewCommand(4)),
                                Item("Custom View &5", SaveViewCommand(5))};
// The one View menu shared by both document sets; its last two entries are submenus built from the
// two tables above.
constexpr std::array kDocumentView{Item("Zoom &Whole Run", ECommand::ZoomWholeRun),
                                   Item("Zoom &In", ECommand::ZoomIn),
                                   Item("Zoom &Out", ECommand::ZoomOut),
                                   Item("&Auto Zoom", ECommand::AutoZoom),
                                   kSeparator,
                                   Item("Set &Zero Time", ECommand::SetZeroTime),
                                   Item("Truncate Logfile at Cursor", ECommand::TruncateAtCursor),
                                   Item("Restore Truncated Logfile", ECommand::RestoreTruncated),
                                   kSeparator,
                                   Item("&Refresh", ECommand::Refresh),
                                   kCompareEventRuns,
                                   kSeparator,
                                   Item("Toolbar", ECommand::ShowToolbar),
                                   Item("Status &Bar", ECommand::ShowStatusBar),
                                   kSeparator,
                                   Item("&View All Channels", ECommand::ViewAll),
                                   Item("View &RPMs and Switches", ECommand::ViewRpmSwitches),
                                   Item("View RPMs, &Temps and Switches", ECommand::ViewRpmTempsSwitches),
                                   Item("View RPMs, &Pressures and Switches", ECommand::ViewRpmPressuresSwitches),
                                   Item("View RPMs, &Accelerometer... ", ECommand::ViewRpmAccelerometer),
                                   Item("View ALL-IN-ONE (all channels, one zone)", ECommand::ViewAllInOne),
                                   Submenu("&User-Defined View", kUserViews),
                                   Submenu("&Save View as Custom View", kSaveViews)};

constexpr std::array kDocumentDownload{kCopyFromSdCard, kSdCardWizard, kEventDescription,
                                       Item("&Download logfile(s) from Veltrix or Chronova", ECommand::DownloadLegacy)};
constexpr std::array kDocumentHelp{kAbout, Item("&Search for Help On", ECommand::HelpReference),
                                   Item("Look for Software &Updaets on the Web", ECommand::SoftwareUpdates)};
constexpr std::array kDocumentHelpRunlogixOnly{kAbout, Item("&Search for Help On", ECommand::HelpReference), kUpdates};

// Document set 3, picked by DocumentMenuSet(true).
constexpr std::array kDocumentMenus{SMenu{"&File", kDocumentFile}, SMenu{"&Edit", kDocumentEdit},
                                    SMenu{"&View", kDocumentView}, SMenu{"&Download", kDocumentDownload},
                                    SMenu{"&Help", kDocumentHelp}};
// Document set 103 reuses kSdCardDownload and kDocumentView, so it differs from set 3 in File,
// Edit, Download and Help.
constexpr std::array kDocumentMenusRunlogixOnly{
    SMenu{"&File", kDocumentFileRunlogixOnly}, SMenu{"&Edit", kDocumentEditRunlogixOnly}, SMenu{"&View", kDocumentView},
    SMenu{"&Download", kSdCardDownload}, SMenu{"&Help", kDocumentHelpRunlogixOnly}};

} // namespace

// Picks the set used while no logfile is open: 2 with the Veltrix features, 21 without.
EMenuSet MainMenuSet(bool veltrixFeatures)
{
    return veltrixFeatures ? EMenuSet::Main : EMenuSet::MainRunlogixOnly;
}

// Picks the set used while a logfile is open: 3 with the Veltrix features, 103 without.
EMenuSet DocumentMenuSet(bool veltrixFeatures)
{
    return veltrixFeatures ? EMenuSet::Document : EMenuSet::DocumentRunlogixOnly;
}

std::string_view ProgramTitle(bool veltrixFeatures)
{
    return veltrixFeatures ? "Runlogix Veltrix Chronova" : "Runlogix";
}

// Matches the command of the first File entry in the chosen sets: kOpenLogfile's with the
// features, kOpenByBrowsing's without.
ECommand OpenLogfileCommand(bool veltrixFeatures)
{
    return veltrixFeatures ? ECommand::OpenLogfile : ECommand::BrowseEvents;
}

// Returns a span over the static constexpr tables, so it stays valid for the whole run of the
// program.
std::span<const SMenu> MenusOf(EMenuSet set)
{
    switch (set) {
    case EMenuSet::Main:
        return kMainMenus;
    case EMenuSet::MainRunlogixOnly:
        return kMainMenusRunlogixOnly;
    case EMenuSet::Document:
        return kDocumentMenus;
    case EMenuSet::DocumentRunlogixOnly:
        return kDocumentMenusRunlogixOnly;
    }
    // Reached only by a value outside the four enumerators, such as one cast from another int; the
    // empty span leaves CCommandMenus with no menus.
    return {};
}

CCommandMenus::CCommandMenus(EMenuSet set, QWidget& owner, const std::function<void(ECommand)>& onCommand) : m_set(set)
{
    for (const SMenu& menuData : MenusOf(set)) {
        // Each top-level menu is a child of owner, so Qt deletes it with owner. m_menus only lists
        // the menus in table order and deletes none of them.
        auto* menu = new QMenu(ToQString(menuData.title), &owner);
        AddItems(*menu, menuData.items, onCommand);
        m_menus.append(menu);
    }
}

void CCommandMenus::AddItems(QMenu& menu, std::span<const SMenuItem> items,
                             const std::function<void(ECommand)>& onCommand)
{
    for (const SMenuItem& item : items) {
        switch (item.entry) {
        case EMenuEntry::Separator:
            menu.addSeparator();
            break;
        case EMenuEntry::RecentFiles:
            // Both the menu and its anchor separator are kept so that the window can later insert
            // recent-file entries before the anchor.
            m_recentFilesMenu = &menu;
            m_recentFilesAnchor = menu.addSeparator();
            break;
        case EMenuEntry::Submenu:
            // addMenu creates the submenu as a child of menu. The recursion puts its command
            // actions into the same flat m_actions list as those of the top-level menus.
            AddItems(*menu.addMenu(ToQString(item.label)), item.submenu, onCommand);
            break;
        case EMenuEntry::Command: {
            QAction* action = menu.addAction(ToQString(item.label));
            action->setShortcut(QKeySequence(ToQString(item.keys)));
            // The lambda holds its own copies of onCommand and the command, so neither the
            // caller's std::function nor the table item needs to outlive this call. Passing action
            // as the context object ends the connection when the action is destroyed.
            const ECommand command = item.command;
            QObject::connect(action, &QAction::triggered, action, [onCommand, command] { onCommand(command); });
            // Each command entry, including those in submenus, is recorded with its command and
            // default enabled state, in table order.
            m_actions.push_back({action, command, item.enabledByDefault});
            break;
        }
        }
    }
}

} // namespace rlx::ui
