#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QThread;

namespace rlx::ui {

// Loads a run off the GUI thread, so that the window keeps painting and answering while a long
// recording is decoded and filtered. Finished is emitted on the loader's own (GUI) thread once the work
// has returned; until then the work owns whatever it touches.
class CRunLoader final : public QObject {
    Q_OBJECT

public:
    explicit CRunLoader(QObject* parent = nullptr);
    ~CRunLoader() override;

    // Starts work on a thread of its own; one work at a time.
    void Start(std::function<void()> work);
    // From Start until Finished has been emitted.
    bool IsRunning() const { return m_thread != nullptr; }
    // For closing down: waits for the work to return and emits nothing. Questions the work carries to
    // the GUI thread meanwhile are answered, so that neither thread waits for the other for ever.
    void Abandon();

Q_SIGNALS:
    void Finished();

private:
    void OnThreadFinished();

    std::unique_ptr<QThread> m_thread;
};

} // namespace rlx::ui
