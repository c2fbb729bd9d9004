/*
 * Edits a copy of an LCD module's pages, each of which holds one sensor ID per display slot. The
 * ID is the data of every slot list item, with 0 for blank. Edit is the entry point: it refuses
 * logfiles without an LCD module, offers only channels that fit a slot, runs the dialog modally,
 * and copies the pages back only on OK. Choosing a channel writes its ID into the current page.
 * Choosing a page calls ShowPage to redraw the slots, and inserting or deleting a page calls
 * FillPageList, which rebuilds the page list and then calls ShowPage.
 */
#include "ui/config/lcd_dialog.h"

#include "channels/channel.h"
#include "config/lcd_pages.h"
#include "config/runlogix_configuration.h"
#include "core/environment.h"
#include "logfile/logfile.h"
#include "logfile/logfile_capabilities.h"
#include "platform/prompter.h"
#include "ui/qt_text.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rlx::ui {
namespace {

// Label per slot index. The grid placement below relies on kSlotR1 and kSlotCenter splitting these
// names into left, right and bottom slots.
constexpr const char* kSlotNames[kLcdSlotCount] = {"L1", "L2", "L3", "L4",     "R1",
                                                   "R2", "R3", "R4", "Center", "Gauge (Dial)"};

} // namespace

CConfigLCDDialog::CConfigLCDDialog(const CModuleGeneric& module, std::vector<SLcdChannel> channels,
                                   std::vector<CLCDPage> pages, CPrompter& prompter, QWidget* parent)
    : QDialog(parent), m_channels(std::move(channels)), m_pages(std::move(pages)), m_prompter(prompter),
      m_moduleId(new QLabel(QString::number(module.m_moduleId))), m_pageList(new QComboBox),
      m_insertFirst(new QPushButton(QStringLiteral("Insert New &First Page"))),
      m_insertAfter(new QPushButton(QStringLiteral("Insert &New Page After Current Page"))),
      m_delete(new QPushButton(QStringLiteral("Delete Page")))
{
    setWindowTitle(QStringLiteral("Configure LCD"));
    auto* slots = new QGridLayout;
    for (std::size_t slot = 0; slot < kLcdSlotCount; ++slot) {
        auto* list = new QComboBox;
        // ID 0 is the blank entry. ShowPage also selects it for every slot when there are no
        // pages.
        list->addItem(QString::fromUtf8(kBlankSlotText), 0);
        for (const SLcdChannel& channel : m_channels)
            list->addItem(ToQString(LcdSlotText(channel.name, channel.sensorId)), channel.sensorId);
        // activated fires only on a user's choice, so ShowPage's setCurrentIndex does not write
        // back into a page.
        connect(list, &QComboBox::activated, this, [this, slot, list] {
            if (!m_pages.empty())
                m_pages[CurrentPage()].m_slots[slot] = list->currentData().toInt();
        });
        m_slots[slot] = list;
        // Left slots in the first column, right slots in the second, centre and gauge below.
        const int row = slot < kSlotCenter ? static_cast<int>(slot % 4) : 4 + static_cast<int>(slot - kSlotCenter);
        // Labels sit in even columns and lists one column to their right. For example, the slot at
        // kSlotCenter + 1 lands in row 5, column 0.
        const int column = slot < kSlotR1 || slot >= kSlotCenter ? 0 : 2;
        slots->addWidget(new QLabel(QString::fromUtf8(kSlotNames[slot])), row, column);
        slots->addWidget(list, row, column + 1);
    }
    connect(m_pageList, &QComboBox::activated, this, &CConfigLCDDialog::ShowPage);
    connect(m_insertFirst, &QPushButton::clicked, this, [this] { Insert(0); });
    // With no pages, a new page goes in at position 0.
    connect(m_insertAfter, &QPushButton::clicked, this, [this] { Insert(m_pages.empty() ? 0 : CurrentPage() + 1); });
    connect(m_delete, &QPushButton::clicked, this, &CConfigLCDDialog::DeleteCurrentPage);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("LCD Module ID:"), m_moduleId);
    form->addRow(QStringLiteral("Page:"), m_pageList);
    auto* pageButtons = new QHBoxLayout;
    pageButtons->addWidget(m_insertFirst);
    pageButtons->addWidget(m_insertAfter);
    pageButtons->addWidget(m_delete);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(slots);
    layout->addLayout(pageButtons);
    layout->addWidget(buttons);
    FillPageList(0);
}

bool CConfigLCDDialog::Edit(CLgvLogfile& logfile, std::vector<CLCDPage>& pages, CLgvEnvironment& env, QWidget* parent)
{
    // A logfile without a configuration holder, or with one but no LCD module, gets the message
    // and returns false.
    CLgvConfigurationHolder* holder = logfile.GetConfigurationHolder();
    const CModuleGeneric* module = holder ? holder->Configuration().LcdModule() : nullptr;
    if (module == nullptr) {
        env.prompter.Message("LCD configuration only appropriate for Runlogix logfiles", "ConfigDialog",
                             EIcon::Information);
        return false;
    }
    std::vector<SLcdChannel> channels;
    for (const auto& channel : logfile.GetChannels()) {
        if (FitsLcdSlot(channel->GetCid()))
            channels.push_back({channel->GetName(), channel->GetCid()});
    }
    // The pages are passed as a copy, so nothing reaches the caller's vector unless the dialog is
    // accepted.
    CConfigLCDDialog dialog(*module, std::move(channels), pages, env.prompter, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    pages = dialog.Pages();
    return true;
}

std::size_t CConfigLCDDialog::CurrentPage() const
{
    // An index of -1 clamps to 0. With no pages, index 0 is the "No Pages" item, so callers check
    // m_pages.empty() before indexing.
    return static_cast<std::size_t>(std::max(m_pageList->currentIndex(), 0));
}

void CConfigLCDDialog::FillPageList(std::size_t current)
{
    m_pageList->clear();
    if (m_pages.empty())
        m_pageList->addItem(QStringLiteral("No Pages"));
    for (std::size_t page = 0; page < m_pages.size(); ++page)
        m_pageList->addItem(ToQString(LcdPageName(page)));
    // The requested page is clamped to the last one; for example, 3 pages and current 5 select
    // index 2.
    m_pageList->setCurrentIndex(static_cast<int>(std::min(current, m_pages.empty() ? 0 : m_pages.size() - 1)));
    ShowPage();
}

void CConfigLCDDialog::ShowPage()
{
    for (std::size_t slot = 0; slot < kLcdSlotCount; ++slot) {
        QComboBox& list = *m_slots[slot];
        list.setEnabled(!m_pages.empty());
        const int id = m_pages.empty() ? 0 : m_pages[CurrentPage()].m_slots[slot];
        const int index = list.findData(id);
        // A slot showing a channel this run does not have keeps it, named by its ID alone.
        if (index < 0)
            list.addItem(ToQString(LcdSlotText("?", id)), id);
        // The added item is last in the list, hence count() - 1.
        list.setCurrentIndex(index < 0 ? list.count() - 1 : index);
    }
    m_delete->setEnabled(!m_pages.empty());
}

void CConfigLCDDialog::Insert(std::size_t position)
{
    // The new page is selected after the list is rebuilt.
    InsertLcdPage(m_pages, position);
    FillPageList(position);
}

void CConfigLCDDialog::DeleteCurrentPage()
{
    const std::size_t current = CurrentPage();
    // When DeleteLcdPage refuses, the pages are left unchanged and the refusal text is shown.
    if (!DeleteLcdPage(m_pages, current)) {
        m_prompter.Message(kLastPageRefusal, "Delete Page", EIcon::Warning);
        return;
    }
    // The message uses the index from before the deletion. The previous page is then selected, so
    // deleting page 2 selects page 1, while deleting page 0 stays at 0.
    m_prompter.Message(LcdPageDeletedText(current), "Delete Page", EIcon::Information);
    FillPageList(current == 0 ? 0 : current - 1);
}

} // namespace rlx::ui
