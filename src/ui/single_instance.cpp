#include "ui/single_instance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace rlx::ui {

namespace {

// Identifies the program among everything else that listens on the machine.
constexpr const char* kInstanceIdentifier = "{7E3A91C4-5B2D-4F60-9C1E-2D84A6B0F317}";

constexpr int kConnectTimeoutMs = 2000;
constexpr int kHandOverTimeoutMs = 10000;
// A start waits this long for another start that is deciding at the same moment.
constexpr int kStartLockTimeoutMs = 10000;
constexpr unsigned long kStartLockPollMs = 5;
// Paths handed over are small; anything larger is not from a copy of this program.
constexpr quint32 kLargestHandOver = 1024 * 1024;
constexpr qint64 kLengthSize = 4;
constexpr char kReceived = 'K';

// A hand-over is a 4-byte big-endian length and the paths in UTF-8, separated by zero bytes, which no
// path can hold.
QByteArray EncodeHandOver(const QStringList& paths)
{
    const QByteArray payload = paths.join(QChar(u'\0')).toUtf8();
    QByteArray message(kLengthSize, '\0');
    qToBigEndian(static_cast<quint32>(payload.size()), message.data());
    return message + payload;
}

// Copies that start at the same moment take turns through this lock. The system drops it when its
// holder ends, a crash included, so it never goes stale. A lock that cannot be had is waited out and
// then done without.
class CStartLock {
public:
    explicit CStartLock(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_CREAT | O_RDWR | O_CLOEXEC, 0600))
    {
        QElapsedTimer waited;
        waited.start();
        while (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK &&
               waited.elapsed() < kStartLockTimeoutMs)
            QThread::msleep(kStartLockPollMs);
    }
    ~CStartLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CStartLock(const CStartLock&) = delete;
    CStartLock& operator=(const CStartLock&) = delete;

private:
    int m_fd;
};

QStringList DecodePaths(const QByteArray& payload)
{
    QStringList paths;
    for (const QByteArray& path : payload.split('\0')) {
        if (!path.isEmpty())
            paths.append(QString::fromUtf8(path));
    }
    return paths;
}

} // namespace

QString CSingleInstance::ServerPathForUser()
{
    // The runtime folder is the user's own; without one the user id in the name keeps users apart.
    const QString folder = qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")
                               ? QDir::tempPath()
                               : QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QDir(folder).filePath(
        QStringLiteral("runlogix-%1-%2").arg(QLatin1StringView(kInstanceIdentifier)).arg(::getuid()));
}

CSingleInstance::CSingleInstance(QString serverPath, QObject* parent)
    : QObject(parent), m_serverPath(std::move(serverPath))
{
}

CSingleInstance::~CSingleInstance() = default;

CSingleInstance::ERole CSingleInstance::Start()
{
    // Without turns, two copies that both found a leftover socket could each remove it, and the second
    // would remove the socket the first had just made.
    const CStartLock lock(m_serverPath + QStringLiteral(".lock"));
    if (Listen())
        return ERole::First;
    if (Connect())
        return ERole::Second;
    QLocalServer::removeServer(m_serverPath);
    if (Listen())
        return ERole::First;
    return ERole::Alone;
}

bool CSingleInstance::Listen()
{
    auto server = std::make_unique<QLocalServer>(this);
    if (!server->listen(m_serverPath)) {
        m_errorText = server->errorString();
        return false;
    }
    m_server = server.release();
    connect(m_server, &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
    return true;
}

bool CSingleInstance::Connect()
{
    auto socket = std::make_unique<QLocalSocket>(this);
    socket->connectToServer(m_serverPath);
    if (!socket->waitForConnected(kConnectTimeoutMs)) {
        m_errorText = socket->errorString();
        return false;
    }
    m_socket = socket.release();
    return true;
}

bool CSingleInstance::HandOver(const QStringList& paths)
{
    if (!m_socket) {
        m_errorText = tr("no running copy to hand over to");
        return false;
    }
    m_socket->write(EncodeHandOver(paths));
    char answer = 0;
    const bool received = m_socket->waitForBytesWritten(kHandOverTimeoutMs) &&
                          (m_socket->bytesAvailable() > 0 || m_socket->waitForReadyRead(kHandOverTimeoutMs)) &&
                          m_socket->getChar(&answer) && answer == kReceived;
    if (!received)
        m_errorText = m_socket->error() == QLocalSocket::UnknownSocketError
                          ? tr("the running copy did not confirm the hand-over")
                          : m_socket->errorString();
    m_socket->disconnectFromServer();
    return received;
}

void CSingleInstance::OnNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadHandOver(*socket); });
        // A peer that never completes its message is not waited for.
        QTimer::singleShot(kHandOverTimeoutMs, socket, &QLocalSocket::abort);
        ReadHandOver(*socket);
    }
}

void CSingleInstance::ReadHandOver(QLocalSocket& socket)
{
    if (socket.bytesAvailable() < kLengthSize)
        return;
    char lengthBytes[kLengthSize];
    if (socket.peek(lengthBytes, kLengthSize) != kLengthSize)
        return;
    const quint32 length = qFromBigEndian<quint32>(lengthBytes);
    if (length > kLargestHandOver) {
        socket.abort();
        return;
    }
    if (socket.bytesAvailable() < kLengthSize + length)
        return;
    (void)socket.skip(kLengthSize);
    const QStringList paths = DecodePaths(socket.read(length));
    socket.putChar(kReceived);
    socket.flush();
    socket.disconnectFromServer();
    Q_EMIT HandOverReceived(paths);
}

} // namespace rlx::ui
