/*
 * Turns the newly inserted folders of a media source into MediaInserted signals, one per folder. A
 * timer polls every few seconds for any source. A mount-table watcher with a usable notification
 * handle also wakes Poll at once through a socket notifier.
 */
#include "ui/collect/media_watcher.h"

#include "platform/media_source.h"

#include <QSocketNotifier>
#include <QTimer>

namespace rlx::ui {

namespace {

// Where the kernel does not wake the watcher, a new card is noticed within this time.
constexpr int kSlowPollMs = 3000;

} // namespace

CMediaWatcher::CMediaWatcher(CMediaSource& source, QObject* parent)
    : QObject(parent), m_source(source), m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &CMediaWatcher::Poll);
    m_timer->start(kSlowPollMs);
}

CMediaWatcher::CMediaWatcher(CMountTableWatcher& source, QObject* parent)
    : CMediaWatcher(static_cast<CMediaSource&>(source), parent)
{
    // A negative handle means there are no notifications; new cards are then found by the slow
    // poll alone.
    if (source.NotificationHandle() < 0)
        return;
    m_notifier = new QSocketNotifier(source.NotificationHandle(), QSocketNotifier::Exception, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &CMediaWatcher::Poll);
}

void CMediaWatcher::Poll()
{
    for (const std::string& folder : m_source.TakeInserted())
        Q_EMIT MediaInserted(QString::fromStdString(folder));
}

} // namespace rlx::ui
