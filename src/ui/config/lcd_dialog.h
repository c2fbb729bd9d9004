#pragma once

#include "config/module_generic.h"

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace rlx {
class CLgvLogfile;
class CPrompter;
struct CLgvEnvironment;
} // namespace rlx

namespace rlx::ui {

// A channel the LCD's slots can show.
struct SLcdChannel {
    std::string name;
    int sensorId = 0;
};

// "Configure LCD": the LCD Module's pages and the channel in each of a page's ten slots. It edits a
// working copy; OK hands it back, and the channel properties' OK puts it into the module.
class CConfigLCDDialog final : public QDialog {
    Q_OBJECT

public:
    CConfigLCDDialog(const CModuleGeneric& module, std::vector<SLcdChannel> channels, std::vector<CLCDPage> pages,
                     CPrompter& prompter, QWidget* parent = nullptr);

    // Runs the dialog on pages, the LCD Module's pages as edited so far; true after OK, with pages edited.
    // Without an LCD Module in the logfile it only says so.
    [[nodiscard]] static bool Edit(CLgvLogfile& logfile, std::vector<CLCDPage>& pages, CLgvEnvironment& env,
                                   QWidget* parent);

    [[nodiscard]] const std::vector<CLCDPage>& Pages() const { return m_pages; }
    [[nodiscard]] QLabel& ModuleIdLabel() const { return *m_moduleId; }
    [[nodiscard]] QComboBox& PageList() const { return *m_pageList; }
    [[nodiscard]] QComboBox& SlotList(ELcdSlot slot) const { return *m_slots[slot]; }
    [[nodiscard]] QPushButton& InsertFirstButton() const { return *m_insertFirst; }
    [[nodiscard]] QPushButton& InsertAfterButton() const { return *m_insertAfter; }
    [[nodiscard]] QPushButton& DeleteButton() const { return *m_delete; }

private:
    [[nodiscard]] std::size_t CurrentPage() const;
    void FillPageList(std::size_t current);
    void ShowPage();
    void Insert(std::size_t position);
    void DeleteCurrentPage();

    std::vector<SLcdChannel> m_channels;
    std::vector<CLCDPage> m_pages;
    CPrompter& m_prompter;
    QLabel* m_moduleId;
    QComboBox* m_pageList;
    std::array<QComboBox*, kLcdSlotCount> m_slots{};
    QPushButton* m_insertFirst;
    QPushButton* m_insertAfter;
    QPushButton* m_delete;
};

} // namespace rlx::ui
