#pragma once

#include <QDialog>
#include <QString>

#include <string>

namespace rlx {
class CFileSystem;
class CPrompter;
} // namespace rlx

namespace rlx::ui {

class CEventTreeWidget;

// "Open Logfile by Browsing Events": the events under the data folder with their runs, to open or
// overlay a run, rename a run or a dash event, and delete runs and events.
class CEventBrowser final : public QDialog {
    Q_OBJECT

public:
    // What the browser was closed with.
    enum class EChoice { Cancel, Open, Overlay, BrowseComputer, Compare };

    CEventBrowser(CFileSystem& files, CPrompter& prompter, const std::string& dataRoot,
                  const std::string& currentEventPath, QWidget* parent = nullptr);

    [[nodiscard]] EChoice Choice() const { return m_choice; }
    // The logfile to open or overlay, or the event folder whose runs to compare.
    [[nodiscard]] const std::string& ChosenPath() const { return m_chosenPath; }
    [[nodiscard]] CEventTreeWidget& Tree() const { return *m_tree; }

    void OnOpen() { Choose(EChoice::Open); }
    void OnOverlay() { Choose(EChoice::Overlay); }
    // Compares the runs of the selected event, or of the event of the selected run.
    void OnCompare();
    void OnEdit();
    void OnDelete();

private:
    void Choose(EChoice choice);
    void EditRun();
    void EditDashEvent();
    void Refill();
    void TellNothingSelected(const char* text);

    CFileSystem& m_files;
    CPrompter& m_prompter;
    std::string m_dataRoot;
    std::string m_currentEventPath;
    CEventTreeWidget* m_tree;
    EChoice m_choice = EChoice::Cancel;
    std::string m_chosenPath;
};

} // namespace rlx::ui
