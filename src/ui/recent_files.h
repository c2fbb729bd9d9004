#pragma once

#include <QList>
#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QString;

namespace rlx {
class CIniFile;
}

namespace rlx::ui {

// The recent-file entries of a File menu ("&1 path" ...), read from the settings file each time the
// menu opens; choosing one calls onOpen with its path.
class CRecentFilesSection final : public QObject {
    Q_OBJECT

public:
    CRecentFilesSection(QMenu& menu, QAction& anchor, const CIniFile& ini, std::function<void(const QString&)> onOpen);

    void Refresh();

private:
    QMenu& m_menu;
    QAction& m_anchor;
    const CIniFile& m_ini;
    std::function<void(const QString&)> m_onOpen;
    QList<QAction*> m_entries;
};

} // namespace rlx::ui
