/*
 * Tests the handler run when removable media appears, against a recording host that plays the main
 * window. The fixture supplies settings, a prompter that records messages and answers from a
 * script, and the card folder m_card. Each test fills the card, sets settings and window flags,
 * calls Insert, then checks the host calls in order, the attention intervals, the busy flag, the
 * remembered card folder and any message shown.
 */
#include "collect/media_arrival.h"

#include "collect/dash_copy.h"
#include "collect_fixture.h"

#include <gtest/gtest.h>

namespace rlx::test {
namespace {

// A main window that records what the handler asked of it.
class CRecordingHost final : public CMediaArrivalHost {
public:
    // Set by a test before Insert to tell the handler which windows are open and whether choosing
    // an event succeeds.
    bool wizardOpen = false;
    bool propertySheetOpen = false;
    bool chooseEvent = true;
    // Each host action the handler asked for, in the order asked.
    std::vector<std::string> calls;
    // The interval given to each StartAttention call, in order.
    std::vector<int> attention;
    bool busy = false;
    // The value busy had at the most recent recorded call, so a test can see the work ran while
    // busy even though busy is cleared afterwards.
    bool busyDuringCalls = false;

    bool IsWizardOpen() const override { return wizardOpen; }
    void SendCardFound() override { Call("card found"); }
    bool IsPropertySheetOpen() const override { return propertySheetOpen; }
    void SetBusy(bool value) override { busy = value; }
    void StartAttention(int intervalMs) override { attention.push_back(intervalMs); }
    bool ChooseEventForCopy() override
    {
        Call("choose event");
        return chooseEvent;
    }
    void CopyFromMedia(const std::string& folder) override { Call("copy " + folder); }
    void CopyDashLogfiles(const std::string& folder) override { Call("dash " + folder); }
    void RunSetupWizard() override { Call("wizard"); }

private:
    void Call(const std::string& what)
    {
        calls.push_back(what);
        // Overwritten on each call, so only the last call counts.
        busyDuringCalls = busy;
    }
};

class MediaArrivalTest : public CollectTest {
protected:
    CRecordingHost m_host;

    // Always reports the fixture's card folder as the inserted media.
    void Insert() { OnMediaInserted(m_context, m_host, m_card); }
    void SetSetting(const char* section, const char* key, const std::string& value)
    {
        // A failed ASSERT here leaves only this helper; the failure is still recorded on the test.
        ASSERT_TRUE(m_settings.WriteString(section, key, value));
    }
};

TEST_F(MediaArrivalTest, CardWithLogfilesIsCopiedIntoTheChosenEvent)
{
    WriteFile(m_card + "RUNLGX01.LOG", kRecording);
    Insert();
    EXPECT_EQ(m_host.calls, (std::vector<std::string>{"choose event", "copy " + m_card}));
    // The copy ran while busy, and busy was cleared again before the handler returned.
    EXPECT_TRUE(m_host.busyDuringCalls);
    EXPECT_FALSE(m_host.busy);
    EXPECT_EQ(m_host.attention, std::vector<int>{60000});
    // The copied card's folder is remembered as the card path.
    EXPECT_EQ(m_settings.GetString("communications", "sdcardpath", ""), m_card);
    EXPECT_EQ(m_prompter.DebugLines().front(), "MEDIA CHANGED");
}

TEST_F(MediaArrivalTest, CancelledEventLeavesTheCardFolderAlone)
{
    WriteFile(m_card + "RUNLGX01.LOG", kRecording);
    m_host.chooseEvent = false;
    Insert();
    EXPECT_EQ(m_host.calls, std::vector<std::string>{"choose event"});
    // With the event choice cancelled, the card path is not recorded either.
    EXPECT_EQ(m_settings.GetString("communications", "sdcardpath", ""), "");
}

TEST_F(MediaArrivalTest, SettingsAndWindowsDecideWhatHappens)
{
    struct SCase {
        const char* name;
        bool logfiles;
        bool notUsed;
        bool wizardComplete;
        const char* cardFolder;
        bool wizardOpen;
        bool propertySheet;
        std::vector<std::string> calls;
        const char* caption; // of the one message shown, "" for none
        std::vector<int> attention;
    };
    const std::string other = "/media/other/";
    const SCase cases[] = {
        {"card not used", true, true, false, "", false, false, {}, "", {}},
        {"another folder than the wizard found", true, false, true, "/media/other/", false, false, {}, "", {}},
        {"the folder the wizard found", true, false, true, "", false, false, {"choose event", "copy "}, "", {60000}},
        {"wizard open", true, false, false, "", true, false, {"card found"}, "", {60000}},
        {"property sheet open", true, false, false, "", false, true, {}, "Copying SD Card to PC", {5000}},
        {"no logfiles, wizard open", false, false, false, "", true, false, {}, "New Media Inserted", {10000}},
        {"no logfiles, wizard not done", false, false, false, "", false, false, {}, "Runlogix", {10000}},
        {"no logfiles, wizard done", false, false, true, "", false, false, {}, "Copying SD Card to PC", {10000}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilt each case so logfiles written by an earlier case do not leak into the next.
        std::filesystem::remove_all(m_card);
        std::filesystem::create_directories(m_card);
        if (c.logfiles)
            WriteFile(m_card + "RUNLGX01.LOG", kRecording);
        SetSetting("onetime", "sdcard_not_used", c.notUsed ? "1" : "0");
        SetSetting("onetime", "sdcard_setup_wizard_complete", c.wizardComplete ? "1" : "0");
        // An empty cardFolder means the stored card path is this card itself.
        SetSetting("communications", "sdcardpath", *c.cardFolder ? c.cardFolder : m_card);
        // A fresh host per case clears the calls, attention and busy flags of the last one.
        m_host = CRecordingHost{};
        m_host.wizardOpen = c.wizardOpen;
        m_host.propertySheetOpen = c.propertySheet;
        m_prompter.Clear();
        // Any question the handler asks is answered Cancel, so no offered wizard or copy is run
        // from a prompt.
        m_prompter.ScriptAnswer(EAnswer::Cancel);

        Insert();

        std::vector<std::string> calls = c.calls;
        for (std::string& call : calls) {
            // The table cannot hold the runtime card path, so a bare "copy " is completed with it
            // here.
            if (call == "copy ")
                call += m_card;
        }
        EXPECT_EQ(m_host.calls, calls);
        EXPECT_EQ(m_host.attention, c.attention);
        EXPECT_FALSE(m_host.busy);
        if (*c.caption == '\0') {
            EXPECT_TRUE(m_prompter.Messages().empty());
        } else {
            ASSERT_EQ(m_prompter.Messages().size(), 1U);
            EXPECT_EQ(m_prompter.Messages()[0].caption, c.caption);
        }
    }
}

TEST_F(MediaArrivalTest, WizardIsOfferedForMediaWithoutLogfiles)
{
    // The card holds no logfiles here; answering Ok to the prompt makes the handler start the
    // wizard.
    m_prompter.ScriptAnswer(EAnswer::Ok);
    Insert();
    EXPECT_EQ(m_host.calls, std::vector<std::string>{"wizard"});
}

TEST_F(MediaArrivalTest, DashDriveIsCollectedWithoutTakingTheCardsPlace)
{
    SetSetting("onetime", "sdcard_not_used", "1");
    SetSetting("communications", "sdcardpath", "/media/card/");
    // Only the dash folder holds a logfile, and the card is marked as not used.
    WriteFile(m_card + kDashFolder + "/Event/a.log", kRecording);
    Insert();
    EXPECT_EQ(m_host.calls, std::vector<std::string>{"dash " + m_card});
    // The dash copy leaves the stored card path at its earlier value.
    EXPECT_EQ(m_settings.GetString("communications", "sdcardpath", ""), "/media/card/");
}

} // namespace
} // namespace rlx::test
