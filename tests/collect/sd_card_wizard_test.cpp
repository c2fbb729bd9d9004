/*
 * Tests the wizard that finds which removable drive is the SD card and records it as sdcardpath
 * together with the onetime flags. The fixture mounts folders under its temp folder and gives the
 * wizard a function returning m_drives, so drives mounted after Start are seen by later steps.
 * Tests drive it with Start, Next, Back, CardFound and SetNotUsedChecked, then read the page text,
 * its buttons and the stored settings.
 */
#include "collect/sd_card_wizard.h"

#include "collect_fixture.h"

#include <gtest/gtest.h>

namespace rlx::test {
namespace {

// Removable drives mounted in order: a stick without logfiles, then two cards with logfiles.
class SdCardWizardTest : public CollectTest {
protected:
    std::string m_stick = m_folder.Path() + "/media/stick/";
    std::string m_first = m_folder.Path() + "/media/first/";
    std::string m_second = m_folder.Path() + "/media/second/";
    std::vector<std::string> m_drives;
    CCardSearch m_search;
    // Declared after m_drives and m_search so both exist before the wizard takes them; the
    // function reads m_drives anew each time it is called.
    CSdCardWizard m_wizard{m_files, m_settings, m_prompter, m_search, [this] { return m_drives; }};

    void Mount(const std::string& root, bool logfiles)
    {
        std::filesystem::create_directories(root);
        if (logfiles)
            WriteFile(root + "RUNLGX01.LOG", kRecording);
        // The stored path is expected with its trailing slash, so the wizard adds it back to these
        // mount points.
        m_drives.push_back(root.substr(0, root.size() - 1)); // mount points come without the slash
    }
    // -1 means the key was never written.
    int Setting(const char* key) const { return m_settings.GetInt("onetime", key, -1); }
    bool PageStartsWith(const char* text) const { return m_wizard.Page().text.starts_with(text); }
};

TEST_F(SdCardWizardTest, CardInADriveAtTheStartIsOfferedAtOnce)
{
    Mount(m_stick, false);
    Mount(m_first, true);
    m_wizard.Start();
    // A drive with logfiles present at Start is offered at once; the stick without logfiles is
    // passed over.
    EXPECT_TRUE(PageStartsWith("FINISHED SO SOON?"));
    EXPECT_NE(m_wizard.Page().text.find("\non removable drive:\n" + m_first + "\n\n"), std::string::npos);
    EXPECT_TRUE(m_wizard.Page().nextIsFinish);
    m_wizard.Next();
    EXPECT_TRUE(m_wizard.Finished());
    EXPECT_EQ(m_settings.GetString("communications", "sdcardpath", ""), m_first);
    EXPECT_EQ(Setting("sdcard_setup_wizard_complete"), 1);
    EXPECT_EQ(Setting("sdcard_not_used"), 0);
}

TEST_F(SdCardWizardTest, BackFromTheFoundDriveShowsTheIntroduction)
{
    Mount(m_first, true);
    m_wizard.Start();
    m_wizard.Back();
    EXPECT_TRUE(PageStartsWith("INTRODUCTION:"));
    EXPECT_TRUE(m_wizard.Page().showCheckBox);
    EXPECT_FALSE(m_wizard.Page().backEnabled);
    EXPECT_EQ(m_wizard.Step(), 1);
}

TEST_F(SdCardWizardTest, CardInsertedWhenAskedForFinishesTheWizard)
{
    m_wizard.Start();
    // A card reported before the request page only shows a message and leaves the page where it
    // was.
    m_wizard.CardFound(); // too early
    ASSERT_EQ(m_prompter.Messages().size(), 1U);
    EXPECT_EQ(m_prompter.Messages()[0].caption, "SD Card Inserted Prematurely");
    EXPECT_TRUE(PageStartsWith("INTRODUCTION:"));

    m_wizard.Next();
    EXPECT_TRUE(PageStartsWith("REQUEST CARD:"));
    // The complete flag stays 0 until a card is actually found.
    EXPECT_EQ(Setting("sdcard_setup_wizard_complete"), 0);
    m_wizard.CardFound();
    EXPECT_TRUE(PageStartsWith("CARD RESULT:\n\nThe wizard has automatically found your SD Card."));
    EXPECT_FALSE(m_wizard.Page().backEnabled);
    EXPECT_FALSE(m_wizard.Page().cancelEnabled);
    EXPECT_EQ(Setting("sdcard_setup_wizard_complete"), 1);
    m_wizard.Next();
    EXPECT_TRUE(m_wizard.Finished());
}

TEST_F(SdCardWizardTest, SearchFindsEachRemovableDriveWithLogfilesInTurn)
{
    m_wizard.Start();
    Mount(m_stick, false);
    Mount(m_first, true);
    Mount(m_second, true);
    // The drives were mounted after Start, so only the search that follows sees them.
    m_wizard.Next(); // request card
    m_wizard.Next(); // no card came: the manual page
    EXPECT_TRUE(PageStartsWith("CARD RESULT:\n\nIt appears that you hit the 'Next' button"));
    m_wizard.Next(); // search
    EXPECT_TRUE(PageStartsWith("SEARCH FINISHED:"));
    EXPECT_NE(m_wizard.Page().text.find(m_first), std::string::npos);
    // Back on a search result moves on to the next drive with logfiles; after the last comes the
    // failed page with Next disabled, and Back from there starts again at the first.
    m_wizard.Back();
    EXPECT_TRUE(PageStartsWith("SEARCH FINISHED:"));
    EXPECT_NE(m_wizard.Page().text.find(m_second), std::string::npos);
    m_wizard.Back();
    EXPECT_TRUE(PageStartsWith("SEARCH FAILED:"));
    EXPECT_FALSE(m_wizard.Page().nextEnabled);
    m_wizard.Back(); // from the first drive again
    EXPECT_NE(m_wizard.Page().text.find(m_first), std::string::npos);
    m_wizard.Next();
    EXPECT_TRUE(m_wizard.Finished());
    EXPECT_EQ(m_settings.GetString("communications", "sdcardpath", ""), m_first);
}

TEST_F(SdCardWizardTest, CheckedBoxMeansNoCardIsUsed)
{
    m_wizard.Start();
    m_wizard.SetNotUsedChecked(true);
    m_wizard.Next();
    EXPECT_TRUE(m_wizard.Finished());
    EXPECT_EQ(Setting("sdcard_not_used"), 1);
    // Choosing not to use a card sets sdcard_not_used but does not mark the wizard complete.
    EXPECT_EQ(Setting("sdcard_setup_wizard_complete"), 0);
}

} // namespace
} // namespace rlx::test
