/*
 * Tests ShowFileOverBus against a dbus-daemon the fixture starts for itself, with a client and a
 * service connection to its printed address. CFakeFileManager, registered as a virtual object,
 * answers each message with an empty reply and records the method and first argument. Show waits
 * until either the fake records a call or the fallback reports a path. With the service registered
 * the path reaches it as a URL; with no service, or with a connection never made, the fallback
 * gets the path instead.
 */
#include "ui/print/file_manager.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QProcess>
#include <gtest/gtest.h>

namespace rlx::ui {
namespace {

// A file manager on the bus that records what it is asked to show.
class CFakeFileManager final : public QDBusVirtualObject {
public:
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        // Records the call as interface.member, such as org.freedesktop.FileManager1.ShowItems,
        // and the first argument as a string list.
        calls.append(message.interface() + QLatin1Char('.') + message.member());
        if (!message.arguments().isEmpty())
            shown = message.arguments().at(0).toStringList();
        (void)connection.send(message.createReply());
        return true;
    }
    QString introspect(const QString& /*path*/) const override { return {}; }

    QStringList calls;
    QStringList shown;
};

// A message bus of the test's own, so that no desktop's file manager is ever asked.
class FileManagerTest : public ::testing::Test {
protected:
    FileManagerTest()
    {
        // --print-address=1 writes the bus address to standard output, read below; --nofork keeps
        // the daemon as this process's child, so kill stops it.
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        EXPECT_TRUE(m_daemon.waitForStarted()) << "dbus-daemon did not start: is it installed?";
        EXPECT_TRUE(m_daemon.waitForReadyRead(10'000));
        const QString address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        // Two named connections make the client and the service separate peers on the bus; the
        // destructor disconnects them by the same names.
        m_client = QDBusConnection::connectToBus(address, QStringLiteral("file-manager-test-client"));
        m_service = QDBusConnection::connectToBus(address, QStringLiteral("file-manager-test-service"));
    }
    ~FileManagerTest() override
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("file-manager-test-client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("file-manager-test-service"));
        m_daemon.kill();
        m_daemon.waitForFinished();
    }

    // Shows the file and waits until the bus has answered one way or the other.
    void Show(const QString& path)
    {
        bool answered = false;
        // The fallback sets answered and keeps the path; m_owner is handed in as the owner of the
        // wait.
        ShowFileOverBus(path, m_client, &m_owner, [&](const QString& fallbackPath) {
            answered = true;
            fallbacks.append(fallbackPath);
        });
        const QDeadlineTimer deadline(10'000);
        // Stops on a fallback, on a call the fake recorded, or after 10 seconds; the last
        // processEvents lets a reply still in flight be delivered.
        while (!answered && m_fileManager.calls.isEmpty() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents();
    }

    QProcess m_daemon;
    // Owns the wait for each answer, so that one test's late answer never reaches the next test.
    QObject m_owner;
    // Empty connections until the constructor connects them to the test's bus.
    QDBusConnection m_client{QString()};
    QDBusConnection m_service{QString()};
    CFakeFileManager m_fileManager;
    QStringList fallbacks;
};

TEST_F(FileManagerTest, TheFileManagerServiceShowsTheFileSelected)
{
    // The object is registered at its path before the name is claimed, so no call can reach the
    // name without it.
    ASSERT_TRUE(m_service.registerVirtualObject(QStringLiteral("/org/freedesktop/FileManager1"), &m_fileManager));
    ASSERT_TRUE(m_service.registerService(QStringLiteral("org.freedesktop.FileManager1")));

    Show(QStringLiteral("/data/Screenshots/Final round.bmp"));

    EXPECT_EQ(m_fileManager.calls, QStringList{QStringLiteral("org.freedesktop.FileManager1.ShowItems")});
    // The path arrives as a file URL with its space kept as it stands.
    EXPECT_EQ(m_fileManager.shown, QStringList{QStringLiteral("file:///data/Screenshots/Final round.bmp")});
    EXPECT_TRUE(fallbacks.isEmpty());
}

TEST_F(FileManagerTest, WithoutAFileManagerTheFallbackGetsThePath)
{
    // No service owns the name on this bus, so the call fails and the fallback receives the path.
    Show(QStringLiteral("/data/Screenshots/Final.bmp"));

    EXPECT_EQ(fallbacks, QStringList{QStringLiteral("/data/Screenshots/Final.bmp")});
}

TEST_F(FileManagerTest, WithoutABusTheFallbackGetsThePathAtOnce)
{
    QStringList paths;
    // A connection named "no such bus" was never connected, so the fallback has already run when
    // ShowFileOverBus returns.
    ShowFileOverBus(QStringLiteral("/data/Screenshots/Final.bmp"), QDBusConnection(QStringLiteral("no such bus")),
                    &m_owner, [&](const QString& path) { paths.append(path); });

    EXPECT_EQ(paths, QStringList{QStringLiteral("/data/Screenshots/Final.bmp")});
}

} // namespace
} // namespace rlx::ui
