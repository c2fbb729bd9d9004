#pragma once

#include "collect/sd_card_wizard.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace rlx::ui {

// The "SD Card Setup Wizard" dialog: one page of text at a time, the check box of the introduction, and
// Cancel, "<< Back" and "Next >>" (or "Finish").
class CSDCardSetup final : public QDialog {
    Q_OBJECT

public:
    CSDCardSetup(CFileSystem& files, CIniFile& settings, CPrompter& prompter, CCardSearch& search,
                 CSdCardWizard::RemovableRoots removableRoots, QWidget* parent = nullptr);

    // The card-found command: the media-inserted handler found logfiles on a card.
    void OnCardFound();
    // The page shown (tests).
    [[nodiscard]] QString PageText() const;
    void PressNext();
    void PressBack();

private:
    // Takes a step of the wizard and shows where it led, or closes when it is done.
    void Act(const std::function<void()>& step);
    void ShowPage();

    CSdCardWizard m_wizard;
    QPlainTextEdit* m_text;
    QCheckBox* m_notUsed;
    QPushButton* m_cancel;
    QPushButton* m_back;
    QPushButton* m_next;
};

} // namespace rlx::ui
