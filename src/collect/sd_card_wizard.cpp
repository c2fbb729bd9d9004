/*
 * Runs the SD Card Setup Wizard as a numbered step machine. Next and Back move m_step by one and
 * Show rebuilds the page for the new step. Several steps only pass through: they set m_step again
 * and call Show or Next. CardFound is how a card insertion advances step 2, which arms it by
 * setting m_ready. CCardSearch keeps its cursor between searches, so repeated searches walk the
 * removable roots in turn. The root found lands in m_foundRoot, which steps 8 and 13 store as the
 * card path together with the one-time flags.
 */
#include "collect/sd_card_wizard.h"

#include "collect/card_copy.h"
#include "core/ini_file.h"
#include "core/settings_write.h"
#include "platform/prompter.h"

namespace rlx {

namespace {

constexpr const char* kIntroduction =
    "INTRODUCTION:\n\nThis SD Card Setup Wizard will locate your SD Card on your PC so that the\nRunlogix software "
    "knows where to look when you want to copy logfiles from\nthe card onto your PC.\n\nYou should only need to run "
    "this wizard once.  However, if you change your\ncomputer hardware such that the SD Card location changes, you "
    "can run this\nwizard again by selecting it from the 'Download' menu of the Runlogix\nsoftware.\n\nIf you do "
    "not have a Runlogix or for any other reason won't ever be copying\nlogfiles from an SD Card to this computer, "
    "then select the checkbox below\nand then click 'Next'.";
constexpr const char* kRequestCard =
    "REQUEST CARD:\n\nPlease make a test recording on your Runlogix hardware and then bring the\nSD Card back and "
    "insert it into this PC.\n\nWhen you insert the card, this wizard should automatically move to the\nnext step.  "
    "If it does not, then click 'Next' below.\n\nNOTE: When you insert the card, your computer's operating system "
    "may also\ndisplay a window showing the content of the card.  Please close (x-out)\nthat window and then come "
    "back to this wizard.\n\nNOTE: If the card is already inserted, please remove and re-insert it!";
constexpr const char* kCardFound =
    "CARD RESULT:\n\nThe wizard has automatically found your SD Card.  In the future, with the\nRunlogix software "
    "running, you can simply insert your SD Card and the\nsoftware will automatically inspect the card and offer to "
    "copy any new\nlogfiles that it finds.\n\nThe wizard is finished.  Please click 'Finish' to exit the wizard";
constexpr const char* kManualNext =
    "CARD RESULT:\n\nIt appears that you hit the 'Next' button a moment ago manually.  I did\nnot automatically "
    "detect the insertion of an SD Card containing logfiles.\n\nTo try again, please press the 'Back' button and "
    "then insert an SD Card\ncontaining logfiles.  This means you may need to first take the card over\nto your car, "
    "insert it into the Runlogix, record a short test logfile, and\nthen bring it back and insert it into this PC "
    "again.\n\nIf you did this already and I was unable to detect when you inserted the\ncard, then this might be "
    "caused by some configuration problem on your PC.\nI can get around this by searching all drives for the SD "
    "Card.  Click the\n'Next' button if you would like for me to do this.";

} // namespace

// With roots [A, B] both holding logfiles, successive calls return A, then B, then empty (cursor
// set to 3), and then A again, because 3 is past the size of 2.
std::string CCardSearch::Next(CFileSystem& files, const std::vector<std::string>& removableRoots, bool restart)
{
    // Past the end means a search ran off the last drive; after the last drive found, the next search
    // still looks (and finds nothing) before one starts again at the first.
    if (restart || m_cursor > removableRoots.size())
        m_cursor = 0;
    while (m_cursor < removableRoots.size()) {
        const std::string root = FolderWithSlash(removableRoots[m_cursor++]);
        if (CardHasLogfiles(files, root))
            return root;
    }
    // Setting the cursor one past the end is what makes the following call start again at the
    // first drive.
    m_cursor = removableRoots.size() + 1;
    return {};
}

CSdCardWizard::CSdCardWizard(CFileSystem& files, CIniFile& settings, CPrompter& prompter, CCardSearch& search,
                             RemovableRoots removableRoots)
    : m_files(files), m_settings(settings), m_prompter(prompter), m_search(search),
      m_removableRoots(std::move(removableRoots))
{
}

void CSdCardWizard::Start()
{
    // The first search restarts at the first drive, so a card already inserted can be offered on
    // the first page.
    m_restart = true;
    Search();
    m_step = 1;
    Show();
}

void CSdCardWizard::Next()
{
    ++m_step;
    Show();
}

void CSdCardWizard::Back()
{
    // Step 12 is the "finished so soon" page. Clearing the root there makes Back reach step 11,
    // which turns into step 1 and shows the introduction instead of the same offer again.
    if (m_step == 12)
        m_foundRoot.clear();
    --m_step;
    Show();
}

void CSdCardWizard::CardFound()
{
    // m_ready is set only by RequestCard at step 2. An insertion then moves to step 3 with
    // m_cardFound set, which ShowCardResult reads. An insertion at any other step only warns.
    if (m_ready) {
        m_cardFound = true;
        m_ready = false;
        Next();
        return;
    }
    m_prompter.Message("You just inserted an SD Card, but the SD Card Setup Wizard is running and not ready for that "
                       "yet.\n\nPlease remove the SD Card and insert it later when requested.",
                       "SD Card Inserted Prematurely", EIcon::Warning);
    m_ready = false;
}

void CSdCardWizard::Search()
{
    // The roots are fetched for every search, so drives mounted since the last search are
    // included.
    m_foundRoot = m_search.Next(m_files, m_removableRoots(), m_restart);
    m_restart = false;
}

void CSdCardWizard::StoreSettings(bool complete, bool notUsed)
{
    (void)WriteSetting(m_settings, m_prompter, "onetime", "sdcard_setup_wizard_complete", complete ? "1" : "0");
    (void)WriteSetting(m_settings, m_prompter, "onetime", "sdcard_not_used", notUsed ? "1" : "0");
}

void CSdCardWizard::Show()
{
    // Each step starts from the default page (all buttons enabled, no check box), so a step sets
    // only what it changes.
    m_page = SWizardPage{};
    switch (m_step) {
    case 1:
        ShowFirstPage();
        break;
    case 2:
        RequestCard();
        break;
    case 3:
        ShowCardResult();
        break;
    case 4:
        m_page.text = "SEARCH:\n\nSearching all drives...";
        Search();
        // When a drive is found, m_step becomes 6 and Next leads to the found page at 7. When none
        // is found, m_step stays 4 and Next leads to the failure page at 5.
        m_step = m_foundRoot.empty() ? 4 : 6;
        Next();
        break;
    case 5:
        m_page.text = "SEARCH FAILED:\n\nUnable to find a removable drive containing logfiles.\n\nTo try again, click "
                      "'Back'.";
        m_page.nextEnabled = false;
        break;
    case 6:
        // Step 6 is reached by Back from the found page. It searches again from where the cursor
        // stopped, so Back offers the next drive with logfiles. Back from the failure page at 5
        // reaches 4 directly and also searches again.
        m_step = 4;
        Show();
        break;
    case 7:
        m_page.text = "SEARCH FINISHED:\n\nSD Card Setup Wizard found logfiles on removable drive:\n" + m_foundRoot +
                      "\n\nClick 'Finish' to accept this as your default SD Card drive\nor click 'Back' to keep "
                      "searching for a DIFFERENT SD Card drive.";
        m_page.nextIsFinish = true;
        break;
    case 8:
    // Step 8 follows Next on the found page and step 13 follows Next on the first-page offer; both
    // accept m_foundRoot.
    case 13:
        (void)WriteSetting(m_settings, m_prompter, "communications", "sdcardpath", m_foundRoot);
        StoreSettings(true, false);
        Finish();
        break;
    case 11:
    case 12:
        // Step 11 follows Back from step 12; both turn back into the first page.
        m_step = 1;
        Show();
        break;
    // Step 9 is set by ShowCardResult and step 10 follows it through Next; any other step also
    // ends the wizard.
    default: // 9, 10
        Finish();
        break;
    }
}

void CSdCardWizard::ShowFirstPage()
{
    if (m_foundRoot.empty()) {
        m_page.text = kIntroduction;
        m_page.showCheckBox = true;
        m_page.backEnabled = false;
        return;
    }
    m_page.text = "FINISHED SO SOON?\n\nThe SD Card Setup Wizard has already located what is probably your SD "
                  "Card,\non removable drive:\n" +
                  m_foundRoot +
                  "\n\nClick 'Finish' to accept this as your default SD Card drive\nor click 'Back' to run this "
                  "wizard through its normal paces.";
    m_page.nextIsFinish = true;
    // With m_step at 12, Next goes to 13 and stores this root, while Back goes to 11 and the
    // introduction.
    m_step = 12;
}

void CSdCardWizard::RequestCard()
{
    // The check box is shown only on the introduction, so Next from step 1 with it checked records
    // "not used" and ends without a card path.
    if (m_notUsedChecked) {
        StoreSettings(false, true);
        Finish();
        return;
    }
    m_page.text = kRequestCard;
    // Both flags are written as 0 here, so an earlier "not used" choice is cleared once the wizard
    // asks for a card.
    StoreSettings(false, false);
    m_cardFound = false;
    m_ready = true;
}

void CSdCardWizard::ShowCardResult()
{
    m_ready = false;
    if (!m_cardFound) {
        m_page.text = kManualNext;
        // Next was pressed without an insertion: the drive search that Next starts at step 4
        // begins again at the first drive.
        m_restart = true;
        return;
    }
    m_cardFound = false;
    m_page.text = kCardFound;
    m_page.backEnabled = false;
    m_page.cancelEnabled = false;
    m_page.nextIsFinish = true;
    // Only the completion flags are written here; this step does not write the card path itself.
    // Step 9 makes the following Next reach 10 and finish.
    StoreSettings(true, false);
    m_step = 9;
}

} // namespace rlx
