/*
 * Tests that each menu set builds exactly its expected menus, entries, order, shortcuts and
 * command routing. CMenuListing builds a CCommandMenus over its own owner widget, flattens every
 * menu into "menu|label" strings and records each command the menus send through the callback. The
 * parameterised test compares those flattened lists with expected lists that Concat assembles from
 * shared parts. Other tests look single actions up with Find, trigger them and check the recorded
 * commands, and check the free functions that pick a menu set, program title and open command from
 * a boolean switch.
 */
#include "ui/menus.h"

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rlx::ui {
namespace {

// CMenuListing appends this to a label whose command is not enabled by default. No expected list
// below contains it, so the exact comparisons also require every listed entry to be enabled by
// default.
constexpr const char* kLater = " [later]";

// Every entry of a menu set as "menu|label", submenu entries as "menu|submenu>label", with kLater
// added to the commands that are not available yet. Separators and the recent-file place are left out.
class CMenuListing {
public:
    // m_menus is built here while m_owner and m_triggered already exist, because they are declared
    // before it. Reordering the fields would hand CCommandMenus an unconstructed widget or vector.
    explicit CMenuListing(EMenuSet set)
        : m_menus(set, m_owner, [this](ECommand command) { m_triggered.push_back(command); })
    {
        // Menus are listed in the order Menus() returns them. The expected lists depend on that
        // order, since vector equality compares position by position.
        for (const QMenu* menu : m_menus.Menus())
            List(*menu, menu->title().toStdString() + "|");
    }

    const std::vector<std::string>& Entries() const { return m_entries; }
    // Commands in the order the menus sent them, one per trigger; a fresh listing starts empty.
    const std::vector<ECommand>& Triggered() const { return m_triggered; }

    // The action of the entry with this label in the menu with this title.
    QAction* Find(const QString& menuTitle, const QString& label) const
    {
        for (const QMenu* menu : m_menus.Menus()) {
            if (menu->title() != menuTitle)
                continue;
            // Only the direct actions of a matching menu are searched, so a submenu is found by
            // the label of its parent action and its entries are reached through action->menu().
            // The first match wins, and nullptr comes back when no title or label matches.
            for (QAction* action : menu->actions()) {
                if (action->text() == label)
                    return action;
            }
        }
        return nullptr;
    }

private:
    void List(const QMenu& menu, const std::string& prefix)
    {
        for (const QAction* action : menu.actions()) {
            if (action->isSeparator())
                continue;
            if (action->menu()) {
                // A submenu adds its title plus '>' to the prefix, giving e.g.
                // "&View|&User-Defined View>User-Defined View &1"; deeper nesting would chain
                // further segments.
                List(*action->menu(), prefix + action->text().toStdString() + ">");
                continue;
            }
            m_entries.push_back(prefix + action->text().toStdString() + (IsLater(*action) ? kLater : ""));
        }
    }

    bool IsLater(const QAction& action) const
    {
        // Looks the action up by pointer in the command table, so the marker follows
        // enabledByDefault, not the action's current enabled state.
        for (const SCommandAction& entry : m_menus.Actions()) {
            if (entry.action == &action)
                return !entry.enabledByDefault;
        }
        // A menu action with no table entry is reported as a non-fatal failure and listed without
        // the marker, so the listing still completes.
        ADD_FAILURE() << "an action without command: " << action.text().toStdString();
        return false;
    }

    // Parent for the menus; it is destroyed after m_menus because members are destroyed in reverse
    // order.
    QWidget m_owner;
    std::vector<ECommand> m_triggered;
    CCommandMenus m_menus;
    std::vector<std::string> m_entries;
};

using Entries = std::vector<std::string>;

const Entries kMainHelp{"&Help|&About...", "&Help|&Help Reference", "&Help|Look for Software &Updates on the Web"};

// Joins the parts in the given order and keeps duplicates, so shared parts like kMainHelp land
// where they belong in each set.
Entries Concat(std::initializer_list<Entries> parts)
{
    Entries all;
    for (const Entries& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// View menu shared by both document sets; each of its two submenus contributes five entries.
const Entries kDocumentView{
    "&View|Zoom &Whole Run",
    "&View|Zoom &In",
    "&View|Zoom &Out",
    "&View|&Auto Zoom",
    "&View|Set &Zero Time",
    "&View|Truncate Logfile at Cursor",
    "&View|Restore Truncated Logfile",
    "&View|&Refresh",
    "&View|&Compare Runs of This Event",
    "&View|Toolbar",
    "&View|Status &Bar",
    "&View|&View All Channels",
    "&View|View &RPMs and Switches",
    "&View|View RPMs, &Temps and Switches",
    "&View|View RPMs, &Pressures and Switches",
    "&View|View RPMs, &Accelerometer... ",
    "&View|View ALL-IN-ONE (all channels, one zone)",
    "&View|&User-Defined View>User-Defined View &1",
    "&View|&User-Defined View>User-Defined View &2",
    "&View|&User-Defined View>User-Defined View &3",
    "&View|&User-Defined View>User-Defined View &4",
    "&View|&User-Defined View>User-Defined View &5",
    "&View|&Save View as Custom View>Custom View &1",
    "&View|&Save View as Custom View>Custom View &2",
    "&View|&Save View as Custom View>Custom View &3",
    "&View|&Save View as Custom View>Custom View &4",
    "&View|&Save View as Custom View>Custom View &5",
};

const Entries kSdCardDownload{"&Download|&Copy Logfile(s) from Runlogix SD Memory Card/USB Drive",
                              "&Download|Run SD Card Setup &Wizard (for new SD card location)"};

struct SSetCase {
    const char* name;
    EMenuSet set;
    Entries entries;
};

class MenuSetTest : public ::testing::TestWithParam<SSetCase> {};

TEST_P(MenuSetTest, ShowsExactlyItsEntries)
{
    // Exact equality: a missing, extra, reordered or relabelled entry fails, including the '&'
    // accelerators and the '\t' shortcut text.
    EXPECT_EQ(CMenuListing(GetParam().set).Entries(), GetParam().entries);
}

// Each case's name becomes the test name suffix, so the names must stay unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Sets, MenuSetTest,
    ::testing::Values(
        SSetCase{
            "Main2", EMenuSet::Main,
            Concat({{"&File|&Open Logfile...\tCtrl+O", "&File|&Browse Events...\tCtrl+B", "&File|Delete Logfile",
                     "&File|&Rename Logfile", "&File|E&xit", "&Edit|&Calibration/Configuration",
                     "&Edit|&Port Configuration (for download)", "&Edit|&Properties", "&View|&Toolbar",
                     "&View|&Status Bar", "&View|&Compare Runs of This Event"},
                    kSdCardDownload,
                    {"&Download|Enter &Event Description", "&Download|&Download Logfile(s) from Veltrix or Chronova"},
                    kMainHelp})},
        SSetCase{
            "Main21", EMenuSet::MainRunlogixOnly,
            Concat({{"&File|&Open Logfile...\tCtrl+O", "&File|Delete Logfile", "&File|&Rename Logfile", "&File|E&xit",
                     "&Edit|&Properties", "&View|&Toolbar", "&View|&Status Bar", "&View|&Compare Runs of This Event"},
                    kSdCardDownload,
                    kMainHelp})},
        SSetCase{
            "Document3", EMenuSet::Document,
            Concat({{"&File|&Open Logfile...\tCtrl+O",
                     "&File|&Browse Events...\tCtrl+B",
                     "&File|&Close Logfile(s)",
                     "&File|&First Run",
                     "&File|&Next Run",
                     "&File|&Previous Run",
                     "&File|&Last Run",
                     "&File|Open &Run...\tCtrl+R",
                     "&File|Close and Reopen all Logfiles",
                     "&File|Delete Run",
                     "&File|Delete Logfile",
                     "&File|&Rename Logfile",
                     "&File|Print",
                     "&File|Print Pre&view",
                     "&File|&Export",
                     "&File|E&xit",
                     "&Edit|&Logfile Notes",
                     "&Edit|&Run Notes",
                     "&Edit|&Calibration/Configuration",
                     "&Edit|Port Configuration (for downloading)",
                     "&Edit|Repair Runlogix Calibration/Configuration",
                     "&Edit|&Properties"},
                    kDocumentView,
                    kSdCardDownload,
                    {"&Download|Enter &Event Description", "&Download|&Download logfile(s) from Veltrix or Chronova",
                     "&Help|&About...", "&Help|&Search for Help On", "&Help|Look for Software &Updaets on the Web"}})},
        SSetCase{
            "Document103", EMenuSet::DocumentRunlogixOnly,
            Concat({{"&File|&Open Logfile...\tCtrl+O", "&File|&Close Logfile(s)", "&File|&First Run", "&File|&Next Run",
                     "&File|&Previous Run", "&File|&Last Run", "&File|Close and Reopen all Logfiles",
                     "&File|Delete Logfile", "&File|&Rename Logfile", "&File|Print", "&File|Print Pre&view",
                     "&File|&Export", "&File|E&xit", "&Edit|&Run Notes",
                     "&Edit|Repair Runlogix Calibration/Configuration", "&Edit|&Properties", "&Edit|Repair Time Shift",
                     "&Edit|Restore Time Shift"},
                    kDocumentView,
                    kSdCardDownload,
                    {"&Help|&About...", "&Help|&Search for Help On", "&Help|Look for Software &Updates on the Web"}})}),
    [](const ::testing::TestParamInfo<SSetCase>& testCase) { return std::string(testCase.param.name); });

TEST(MenuSets, AreChosenByTheVeltrixSwitch)
{
    // true selects the fuller sets and the longer title, false the reduced sets.
    EXPECT_EQ(MainMenuSet(true), EMenuSet::Main);
    EXPECT_EQ(DocumentMenuSet(true), EMenuSet::Document);
    EXPECT_EQ(MainMenuSet(false), EMenuSet::MainRunlogixOnly);
    EXPECT_EQ(DocumentMenuSet(false), EMenuSet::DocumentRunlogixOnly);
    EXPECT_EQ(ProgramTitle(false), "Runlogix");
    EXPECT_EQ(ProgramTitle(true), "Runlogix Veltrix Chronova");
}

TEST(MenuSets, OpenLogfileRunsTheEventBrowserCommandWithoutTheVeltrixFeatures)
{
    const QString open = QStringLiteral("&Open Logfile...\tCtrl+O");
    // The same label sends a different command per set: OpenLogfile for the sets chosen with the
    // switch on, BrowseEvents for the others.
    for (const auto& [set, expected] :
         {std::pair{EMenuSet::Main, ECommand::OpenLogfile}, std::pair{EMenuSet::Document, ECommand::OpenLogfile},
          std::pair{EMenuSet::MainRunlogixOnly, ECommand::BrowseEvents},
          std::pair{EMenuSet::DocumentRunlogixOnly, ECommand::BrowseEvents}}) {
        // A new listing per set keeps Triggered() down to this iteration's single command.
        CMenuListing listing(set);
        QAction* action = listing.Find(QStringLiteral("&File"), open);
        // A failed ASSERT ends the whole test, not just this iteration.
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
        action->trigger();
        // The set's numeric value is printed on failure to tell the iterations apart.
        EXPECT_EQ(listing.Triggered(), std::vector<ECommand>{expected}) << static_cast<int>(set);
    }
    EXPECT_EQ(OpenLogfileCommand(true), ECommand::OpenLogfile);
    EXPECT_EQ(OpenLogfileCommand(false), ECommand::BrowseEvents);
}

TEST(MenuSets, KeysOfTheKeyTable)
{
    CMenuListing listing(EMenuSet::Document);
    const QAction* openRun = listing.Find(QStringLiteral("&File"), QStringLiteral("Open &Run...\tCtrl+R"));
    const QAction* print = listing.Find(QStringLiteral("&File"), QStringLiteral("Print"));
    ASSERT_NE(openRun, nullptr);
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(openRun->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
    // The label "Print" has no '\t' shortcut text, yet the action must still carry Ctrl+P, so the
    // key does not come from the label.
    EXPECT_EQ(print->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
}

TEST(MenuSets, UserViewEntriesSendTheirOwnCommands)
{
    CMenuListing listing(EMenuSet::Document);
    const QAction* view = listing.Find(QStringLiteral("&View"), QStringLiteral("&User-Defined View"));
    const QAction* save = listing.Find(QStringLiteral("&View"), QStringLiteral("&Save View as Custom View"));
    ASSERT_TRUE(view && view->menu() && save && save->menu());
    // at(4) is the fifth User-Defined View entry and throws if the submenu has fewer entries. The
    // command expected for it is given by its raw value below.
    view->menu()->actions().at(4)->trigger();
    save->menu()->actions().at(0)->trigger();
    // The recorded commands follow trigger order, so the view entry's command comes before
    // SaveView1.
    EXPECT_EQ(listing.Triggered(), (std::vector<ECommand>{static_cast<ECommand>(32914), ECommand::SaveView1}));
}

TEST(MenuSets, EveryFileMenuHasAPlaceForTheRecentFiles)
{
    for (const EMenuSet set :
         {EMenuSet::Main, EMenuSet::Document, EMenuSet::MainRunlogixOnly, EMenuSet::DocumentRunlogixOnly}) {
        // A fresh owner for each set; menus is declared after it and is therefore destroyed first.
        QWidget owner;
        const CCommandMenus menus(set, owner, [](ECommand) {});
        ASSERT_NE(menus.RecentFilesMenu(), nullptr);
        EXPECT_EQ(menus.RecentFilesMenu()->title(), QStringLiteral("&File"));
        // The anchor action must sit directly in the File menu returned by RecentFilesMenu().
        EXPECT_TRUE(menus.RecentFilesMenu()->actions().contains(menus.RecentFilesAnchor()));
    }
}

} // namespace
} // namespace rlx::ui
