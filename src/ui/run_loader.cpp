/*
 * Runs one piece of work on a QThread of its own and reports its end through Finished on the
 * loader's thread. Abandon waits the thread out without signalling.
 */
#include "ui/run_loader.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace rlx::ui {

CRunLoader::CRunLoader(QObject* parent) : QObject(parent) {}

CRunLoader::~CRunLoader()
{
    Abandon();
}

void CRunLoader::Start(std::function<void()> work)
{
    if (m_thread)
        return;
    m_thread.reset(QThread::create(std::move(work)));
    // The queued connection makes OnThreadFinished run on the loader's thread, not the worker's.
    connect(m_thread.get(), &QThread::finished, this, &CRunLoader::OnThreadFinished, Qt::QueuedConnection);
    m_thread->start();
}

void CRunLoader::Abandon()
{
    if (!m_thread)
        return;
    disconnect(m_thread.get(), nullptr, this, nullptr);
    constexpr int kAnswerEveryMs = 20;
    // Work waiting on the GUI thread is served between waits of at most 20 ms.
    while (!m_thread->wait(QDeadlineTimer(kAnswerEveryMs)))
        QCoreApplication::processEvents(QEventLoop::AllEvents, kAnswerEveryMs);
    m_thread.reset();
}

void CRunLoader::OnThreadFinished()
{
    if (!m_thread)
        return;
    // The finished signal can come before the thread has fully ended, and waiting first keeps the
    // reset from destroying a running QThread.
    m_thread->wait();
    m_thread.reset();
    Q_EMIT Finished();
}

} // namespace rlx::ui
