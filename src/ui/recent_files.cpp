/*
 * Builds the numbered recent-logfile entries of a File menu from the settings file and rebuilds
 * them each time the menu is about to open. The entries sit just before the anchor action, and
 * choosing one passes its path to the onOpen callback. The section is a child of the menu, so it
 * is deleted along with it, but it only refers to the settings object, which must outlive it.
 */
#include "ui/recent_files.h"

#include "core/recent_file_list.h"

#include <QAction>
#include <QMenu>

namespace rlx::ui {

CRecentFilesSection::CRecentFilesSection(QMenu& menu, QAction& anchor, const CIniFile& ini,
                                         std::function<void(const QString&)> onOpen)
    : QObject(&menu), m_menu(menu), m_anchor(anchor), m_ini(ini), m_onOpen(std::move(onOpen))
{
    // Rebuilding just before each showing picks up files that were added to the list since the
    // last showing.
    connect(&m_menu, &QMenu::aboutToShow, this, &CRecentFilesSection::Refresh);
    Refresh();
}

void CRecentFilesSection::Refresh()
{
    // The entries from the previous Refresh are deleted first, which also takes them out of the
    // menu, so the entries never appear twice.
    qDeleteAll(m_entries);
    m_entries.clear();
    const std::vector<std::string> files = ReadRecentFiles(m_ini);
    if (files.empty()) {
        // An empty list still shows one greyed-out line in the section's place.
        auto* placeholder = new QAction(tr("Recent File"), &m_menu);
        placeholder->setEnabled(false);
        m_entries.append(placeholder);
    }
    int number = 0;
    for (const std::string& file : files) {
        const QString path = QString::fromStdString(file);
        QString label = path;
        // A single '&' in a path would otherwise turn the next letter into a shortcut and vanish
        // from the label.
        label.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The number counts from 1 and becomes the entry's shortcut: the second file reads "&2
        // /path", so pressing 2 opens it.
        auto* entry = new QAction(QStringLiteral("&%1 %2").arg(++number).arg(label), &m_menu);
        entry->setStatusTip(tr("Open this logfile"));
        connect(entry, &QAction::triggered, this, [this, path] { m_onOpen(path); });
        m_entries.append(entry);
    }
    m_menu.insertActions(&m_anchor, m_entries);
}

} // namespace rlx::ui
