#pragma once

#include "collect/event_tree.h"

#include <QTreeWidget>

#include <vector>

namespace rlx::ui {

// The tree of events and logfiles of both event browsers: "My Runlogix" at the top, the current event
// bold and selected, every level in sort-key order.
class CEventTreeWidget final : public QTreeWidget {
    Q_OBJECT

public:
    explicit CEventTreeWidget(QWidget* parent = nullptr);

    // Shows events (with their logfiles when withLogfiles is set).
    void Fill(const std::vector<SEventItem>& events, bool withLogfiles);
    // The event or logfile of the selected entry; null for none and for "My Runlogix".
    [[nodiscard]] SEventItem* Selected() const;
    // The selected entry's text, sort key and order follow its item after a rename.
    void UpdateSelected();
    void RemoveSelected();
    // Whether the current event is listed.
    [[nodiscard]] bool HasCurrentEvent() const { return m_hasCurrentEvent; }
    [[nodiscard]] QTreeWidgetItem* Root() const { return m_root; }

private:
    void AddItems(QTreeWidgetItem& parent, const std::vector<SEventItem>& items, bool withLogfiles);

    QTreeWidgetItem* m_root = nullptr;
    bool m_hasCurrentEvent = false;
};

} // namespace rlx::ui
