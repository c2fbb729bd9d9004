/*
 * Tests the command handler for channel properties and view switching, on a document fixture that
 * opens one run and lets it finish loading. Each test issues commands through Run, which first
 * clears the window's posted commands and the pane's update record. Afterwards, a posted
 * ReopenAllLogfiles shows that logfiles are reopened, and a non-empty update record shows that the
 * views only redraw. The sheet tests answer the modal channel properties dialog through
 * CModalAnswerer, so the dialog never waits for a real user.
 */
#include "ui/property_commands.h"

#include "core/graph_settings.h"
#include "ui/doc_test_support.h"
#include "ui/menus.h"
#include "ui/modal_answer.h"
#include "ui/properties/ch_prop_all.h"
#include "ui/properties/channel_properties.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

namespace rlx::ui::test {
namespace {

// The property and view commands over a document template showing one Runlogix run.
class PropertyCommandsTest : public DocumentTest {
protected:
    // Every test starts with one settled document, so any posts or updates from loading are
    // finished before the body runs.
    PropertyCommandsTest() { OpenAndSettle(WriteRun("Run 1 - a.log")); }

    // Runs the command; the views have been told to update when it returns true.
    void Run(ECommand command)
    {
        // Both records are cleared so that only what this command causes is seen by
        // m_window.posted and ViewsUpdated.
        m_window.posted.clear();
        Pane({1, 1})->updates.clear();
        EXPECT_TRUE(m_commands.HandleCommand(command));
    }
    // True when the pane at {1, 1} recorded any update since the last Run.
    bool ViewsUpdated() { return !Pane({1, 1})->updates.empty(); }
    // A missing key reads as an empty string, so two missing keys still compare equal.
    std::string Setting(const std::string& section, const char* key) const { return m_ini.GetString(section, key, ""); }

    // Holds the open and close notifications in order; a sheet shown and closed once leaves {true,
    // false}.
    std::vector<bool> sheetOpen;
    // Declared after sheetOpen, because members are built in declaration order and the callback
    // captures this to push into that vector.
    CPropertyCommands m_commands{m_env, m_documents, m_window, [this](bool open) { sheetOpen.push_back(open); }};
};

TEST_F(PropertyCommandsTest, AViewWithTheSameMaxZonesOnlyRedraws)
{
    Run(ECommand::ViewRpmSwitches);

    // The view name is stored under "graphs", and the view's graph section is copied into
    // "current", as the matching zone3 entries show.
    EXPECT_EQ(Setting("graphs", "currentview"), "rpm");
    EXPECT_EQ(Setting(GraphSection("current"), "zone3"), Setting(GraphSection("rpm"), "zone3"));
    // Nothing posted means the rpm view keeps the current max zones, so only a redraw is needed.
    EXPECT_TRUE(m_window.posted.empty());
    EXPECT_TRUE(ViewsUpdated());
    EXPECT_TRUE(m_commands.IsViewInForce(ECommand::ViewRpmSwitches));
    EXPECT_FALSE(m_commands.IsViewInForce(ECommand::ViewAll));
}

TEST_F(PropertyCommandsTest, AViewWithAnotherMaxZonesReopensTheLogfiles)
{
    // ViewAllInOne sets max zones to 1, which differs from the view in force, so a reopen is
    // posted instead of an update.
    Run(ECommand::ViewAllInOne);

    EXPECT_EQ(ReadMaxZones(m_ini), 1);
    EXPECT_EQ(m_window.posted, std::vector<ECommand>{ECommand::ReopenAllLogfiles});
    // The view reads as in force once the posted reopen has run.
    Settle();
    EXPECT_TRUE(m_commands.IsViewInForce(ECommand::ViewAllInOne));
}

TEST_F(PropertyCommandsTest, SavingTheViewInForceMakesItAUserView)
{
    Run(ECommand::ViewRpmTempsSwitches);
    // Slot 4 takes the view in force, whose zone5 matches the temp section.
    Run(SaveViewCommand(4));
    EXPECT_EQ(Setting(GraphSection("userdef4"), "zone5"), Setting(GraphSection("temp"), "zone5"));

    Run(ECommand::ViewAll);
    // Switching to ViewAll first shows that the user view restores zone5 by itself, and it must do
    // so without any prompter message.
    Run(UserViewCommand(4));
    EXPECT_EQ(Setting(GraphSection("current"), "zone5"), Setting(GraphSection("temp"), "zone5"));
    EXPECT_TRUE(m_commands.IsViewInForce(UserViewCommand(4)));
    EXPECT_TRUE(m_prompter.Messages().empty());
}

TEST_F(PropertyCommandsTest, WaitWhileARunLoads)
{
    // Rejects any sheet that does appear, so a wrongly opened sheet cannot block; Answers() of 0
    // then proves that none opened.
    const CModalAnswerer<CChannelProperties> answerer([](CChannelProperties& sheet) { sheet.reject(); });
    m_documents.OpenPathAsOverlay(QString::fromStdString(WriteRun("Run 2 - b.log")));
    // Events are pumped until the overlay starts loading or nothing is pending; the ASSERT stops
    // the test if loading has already ended.
    while (!m_documents.IsLoading() && m_window.HasPending())
        QCoreApplication::processEvents();
    ASSERT_TRUE(m_documents.IsLoading());

    EXPECT_FALSE(m_commands.IsEnabled(ECommand::Properties));
    EXPECT_FALSE(m_commands.IsEnabled(ECommand::ViewAllInOne));
    // Both commands still report handled, because Run expects true, yet neither opens the sheet
    // nor changes the view.
    Run(ECommand::Properties);
    Run(ECommand::ViewAllInOne);
    EXPECT_EQ(answerer.Answers(), 0);
    EXPECT_EQ(Setting("graphs", "currentview"), "all");

    Settle();
    EXPECT_TRUE(m_commands.IsEnabled(ECommand::Properties));
    EXPECT_TRUE(m_commands.IsEnabled(ECommand::ViewAllInOne));
}

// The sheet as the user meets it: shown for the active document's channels, OK pressed after answer.
class PropertySheetTest : public PropertyCommandsTest {
protected:
    void ShowSheet(const std::function<void(CChPropAll&)>& answer)
    {
        // Checks the title and both tabs, lets the test change the All Channels page, then presses
        // OK.
        const CModalAnswerer<CChannelProperties> answerer([&answer](CChannelProperties& sheet) {
            EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Channel Properties"));
            ASSERT_EQ(sheet.Pages().count(), 2);
            EXPECT_EQ(sheet.Pages().tabText(0), QStringLiteral("All Channels"));
            EXPECT_EQ(sheet.Pages().tabText(1), QStringLiteral("Miscellaneous Settings"));
            ASSERT_NE(sheet.AllChannelsPage(), nullptr);
            answer(*sheet.AllChannelsPage());
            sheet.accept();
        });
        Run(ECommand::Properties);
        EXPECT_EQ(answerer.Answers(), 1);
        EXPECT_EQ(sheetOpen, (std::vector<bool>{true, false}));
    }
};

TEST_F(PropertySheetTest, UnchangedDoesNothing)
{
    ShowSheet([](CChPropAll&) {});

    EXPECT_TRUE(m_window.posted.empty());
    EXPECT_FALSE(ViewsUpdated());
}

TEST_F(PropertySheetTest, ADrawingChangeUpdatesTheViews)
{
    // Toggling a channel's show box only affects drawing, so the views redraw without a reopen.
    ShowSheet([](CChPropAll& page) { page.ShowBox(0).click(); });

    EXPECT_TRUE(m_window.posted.empty());
    EXPECT_TRUE(ViewsUpdated());
}

TEST_F(PropertySheetTest, AZoneChangeReopensEveryLogfile)
{
    ShowSheet([](CChPropAll& page) {
        // setText does not emit editingFinished, so the test emits it to commit the new zone, as
        // leaving the field would.
        page.ZoneEdit(0).setText(QStringLiteral("9"));
        Q_EMIT page.ZoneEdit(0).editingFinished();
    });

    EXPECT_EQ(m_window.posted, std::vector<ECommand>{ECommand::ReopenAllLogfiles});
    // Settle lets the posted reopen run.
    Settle();
}

TEST_F(PropertySheetTest, ARefusedZoneKeepsTheSheetOpen)
{
    int shown = 0;
    // Types a zone of 100 and presses OK without committing the field. The refused value leaves
    // the sheet visible with "auto" restored and one prompter message. reject then closes it, so
    // shown stays 1.
    const CModalAnswerer<CChannelProperties> answerer([&shown](CChannelProperties& sheet) {
        ++shown;
        sheet.AllChannelsPage()->ZoneEdit(0).setText(QStringLiteral("100")); // typed, OK pressed at once
        sheet.accept();
        EXPECT_TRUE(sheet.isVisible());
        EXPECT_EQ(sheet.AllChannelsPage()->ZoneEdit(0).text(), QStringLiteral("auto"));
        sheet.reject();
    });
    Run(ECommand::Properties);

    EXPECT_EQ(shown, 1);
    ASSERT_EQ(m_prompter.Messages().size(), 1U);
    EXPECT_EQ(m_prompter.Messages()[0].caption, "CChPropAll");
    EXPECT_TRUE(m_window.posted.empty());
}

} // namespace
} // namespace rlx::ui::test
