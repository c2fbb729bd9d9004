/*
 * Shows events, each possibly with child logfiles, as a one-column tree under a single "My
 * Runlogix" root. Each entry is a CEventTreeItem that holds a copy of its event or logfile.
 * Selected hands out that copy so callers can change it in place, and UpdateSelected and
 * RemoveSelected then act on the current entry. Fill rebuilds everything and selects the current
 * event, or the root when none is marked.
 */
#include "ui/collect/event_tree_widget.h"

#include "ui/qt_text.h"

#include <QHeaderView>

#include <algorithm>

namespace rlx::ui {

namespace {

// A tree entry that carries its event or logfile.
class CEventTreeItem final : public QTreeWidgetItem {
public:
    explicit CEventTreeItem(SEventItem item) : m_item(std::move(item))
    {
        // The children become tree entries of their own in AddItems, so the stored copy drops
        // them.
        m_item.children.clear();
        Refresh();
    }

    SEventItem& Item() { return m_item; }
    void Refresh() { setText(0, ToQString(m_item.text)); }

    // Siblings go by sort key, events and logfiles alike.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const auto* item = dynamic_cast<const CEventTreeItem*>(&other);
        // Entries of other kinds fall back to Qt's text comparison.
        return item != nullptr ? m_item.sortKey < item->m_item.sortKey : QTreeWidgetItem::operator<(other);
    }

private:
    SEventItem m_item;
};

} // namespace

CEventTreeWidget::CEventTreeWidget(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    header()->hide();
    setMinimumSize(520, 360);
}

void CEventTreeWidget::Fill(const std::vector<SEventItem>& events, bool withLogfiles)
{
    clear();
    m_hasCurrentEvent = false;
    m_root = new QTreeWidgetItem(this, QStringList(tr("My Runlogix")));
    AddItems(*m_root, events, withLogfiles);
    m_root->setExpanded(true);
    // When AddItems marked no current event, nothing is current yet, so the root is selected and
    // Selected returns null.
    if (currentItem() == nullptr)
        setCurrentItem(m_root);
}

void CEventTreeWidget::AddItems(QTreeWidgetItem& parent, const std::vector<SEventItem>& items, bool withLogfiles)
{
    for (const SEventItem& item : items) {
        if (item.isLogfile && !withLogfiles)
            continue;
        auto* entry = new CEventTreeItem(item);
        parent.addChild(entry);
        if (item.isCurrentEvent) {
            QFont bold = entry->font(0);
            bold.setBold(true);
            entry->setFont(0, bold);
            // If several items are marked current, each is shown bold, but only the last one added
            // stays selected.
            setCurrentItem(entry);
            scrollToItem(entry);
            m_hasCurrentEvent = true;
        }
        AddItems(*entry, item.children, withLogfiles);
        // The runs of the current event are the ones a racer looks for first.
        entry->setExpanded(item.isCurrentEvent);
    }
}

SEventItem* CEventTreeWidget::Selected() const
{
    auto* entry = dynamic_cast<CEventTreeItem*>(currentItem());
    return entry != nullptr ? &entry->Item() : nullptr;
}

void CEventTreeWidget::UpdateSelected()
{
    auto* entry = dynamic_cast<CEventTreeItem*>(currentItem());
    if (entry == nullptr)
        return;
    entry->Refresh();
    // Re-sorts the siblings for the entry's new sort key, then selects the entry again.
    if (QTreeWidgetItem* parent = entry->parent()) {
        parent->sortChildren(0, Qt::AscendingOrder);
        setCurrentItem(entry);
    }
}

void CEventTreeWidget::RemoveSelected()
{
    QTreeWidgetItem* entry = currentItem();
    // The root is never deleted. Deleting an entry takes it and its children out of the tree.
    if (entry != nullptr && entry != m_root)
        delete entry;
}

} // namespace rlx::ui
