#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace rlx {

class CFileSystem;
class CIniFile;
class CPrompter;

// Looks for a removable drive that holds logfiles. The drives are the removable mount points in the
// order they were mounted; the cursor stays where the last search stopped, so that a second search
// finds the next drive, and starts again at the first once it ran past the last.
class CCardSearch {
public:
    // The root of the next removable drive with logfiles (ending with "/"), empty past the last drive.
    [[nodiscard]] std::string Next(CFileSystem& files, const std::vector<std::string>& removableRoots, bool restart);

private:
    std::size_t m_cursor = 0;
};

// One page of the wizard as the dialog shows it.
struct SWizardPage {
    std::string text;
    bool showCheckBox = false;
    bool backEnabled = true;
    bool nextEnabled = true;
    bool cancelEnabled = true;
    bool nextIsFinish = false;
};

// The SD Card Setup Wizard's steps: it finds where the SD card shows up on this computer and stores that
// folder as the card folder, or records that no SD card is used here.
class CSdCardWizard {
public:
    using RemovableRoots = std::function<std::vector<std::string>()>;

    CSdCardWizard(CFileSystem& files, CIniFile& settings, CPrompter& prompter, CCardSearch& search,
                  RemovableRoots removableRoots);

    // Searches all drives once and shows the first page.
    void Start();
    void Next();
    void Back();
    // The media-inserted handler found logfiles on a card it stored as the card folder.
    void CardFound();
    void SetNotUsedChecked(bool checked) { m_notUsedChecked = checked; }

    [[nodiscard]] const SWizardPage& Page() const { return m_page; }
    [[nodiscard]] int Step() const { return m_step; }
    // The wizard ended with OK; the dialog closes.
    [[nodiscard]] bool Finished() const { return m_finished; }

private:
    void Show();
    void ShowFirstPage();
    void RequestCard();
    void ShowCardResult();
    void Search();
    void StoreSettings(bool complete, bool notUsed);
    void Finish() { m_finished = true; }

    CFileSystem& m_files;
    CIniFile& m_settings;
    CPrompter& m_prompter;
    CCardSearch& m_search;
    RemovableRoots m_removableRoots;
    SWizardPage m_page;
    int m_step = 1;
    std::string m_foundRoot;
    bool m_cardFound = false;
    bool m_ready = false;
    bool m_restart = true;
    bool m_notUsedChecked = false;
    bool m_finished = false;
};

} // namespace rlx
