#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;
class QTimer;

namespace rlx {
class CMediaSource;
class CMountTableWatcher;
} // namespace rlx

namespace rlx::ui {

// Tells the window of media inserted while the program runs: woken by the kernel when the mount table
// changes, and by a slow poll where that never comes.
class CMediaWatcher final : public QObject {
    Q_OBJECT

public:
    // Watches source; a mount-table watcher's notification handle wakes it at once.
    explicit CMediaWatcher(CMediaSource& source, QObject* parent = nullptr);
    CMediaWatcher(CMountTableWatcher& source, QObject* parent = nullptr);

    CMediaSource& Source() { return m_source; }
    // Reports what was inserted since the last look (tests call it after a scripted insertion).
    void Poll();

Q_SIGNALS:
    void MediaInserted(const QString& folder);

private:
    CMediaSource& m_source;
    QSocketNotifier* m_notifier = nullptr;
    QTimer* m_timer = nullptr;
};

} // namespace rlx::ui
