#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace rlx::ui {

// Lets one copy of the viewer run per user. The first copy listens on a local socket; a copy started
// later finds it there, hands over the logfiles it was started with (none only brings the first copy's
// window forward) and ends.
class CSingleInstance final : public QObject {
    Q_OBJECT

public:
    enum class ERole {
        First,  // this copy holds the name and receives hand-overs
        Second, // another copy holds it: hand over and end
        Alone,  // neither worked (ErrorText() tells why); the copy runs without hand-over
    };

    // The socket of this user's copies, in the user's runtime folder (else the temporary folder).
    [[nodiscard]] static QString ServerPathForUser();

    explicit CSingleInstance(QString serverPath, QObject* parent = nullptr);
    ~CSingleInstance() override;
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

    // Claims the socket or connects to the copy that holds it. Copies starting at the same moment take
    // turns through a lock file, so exactly one of them becomes the first; a socket left behind by a
    // copy that ended without cleaning up is removed only when nobody answers on it.
    [[nodiscard]] ERole Start();
    // Second copy: sends the paths and waits until the first copy has received them. False with
    // ErrorText() set when it did not.
    [[nodiscard]] bool HandOver(const QStringList& paths);
    [[nodiscard]] const QString& ErrorText() const { return m_errorText; }

Q_SIGNALS:
    // First copy: another start handed over these logfiles (none: it only asks for the window).
    void HandOverReceived(const QStringList& paths);

private:
    [[nodiscard]] bool Listen();
    [[nodiscard]] bool Connect();
    void OnNewConnection();
    void ReadHandOver(QLocalSocket& socket);

    QString m_serverPath;
    QLocalServer* m_server = nullptr;
    QLocalSocket* m_socket = nullptr;
    QString m_errorText;
};

} // namespace rlx::ui
