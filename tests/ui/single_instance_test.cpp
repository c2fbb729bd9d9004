/*
 * Tests CSingleInstance, which makes the first copy listen on a local socket path and lets later
 * copies hand it a list of logfile paths. Later copies run in threads of their own while the test
 * thread pumps Qt events, so the first copy's server can answer and emit HandOverReceived. Further
 * tests cover simultaneous starts over a stale socket, a path where nothing can listen, a server
 * that never confirms, malformed messages, and the per-user path.
 */
#include "ui/single_instance.h"

#include "support/temp_folder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <gtest/gtest.h>

#include <QThread>

#include <algorithm>
#include <array>
#include <barrier>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace rlx::ui {
namespace {

using ERole = CSingleInstance::ERole;

// The defaults stand when Start does not return Second: HandOver is never called, so handedOver
// stays false.
struct SHandOverResult {
    ERole role = ERole::Alone;
    bool handedOver = false;
    QString error;
};

// Runs work in a thread of its own, as another start would run in a process of its own, while this
// thread keeps the first copy's events flowing.
template <typename Work> auto InOtherThread(Work work)
{
    // The result is default-constructed and then assigned from the thread, so Work's return type
    // must allow both.
    decltype(work()) result{};
    const std::unique_ptr<QThread> thread(QThread::create([&result, &work] { result = work(); }));
    thread->start();
    // The first copy lives on this thread, and its server answers only while events run. A plain
    // wait would keep the second copy waiting for a reply that could not come until the wait
    // ended.
    while (!thread->wait(5))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return result;
}

SHandOverResult StartSecondCopy(const QString& serverPath, const QStringList& paths)
{
    return InOtherThread([&serverPath, &paths] {
        CSingleInstance second(serverPath);
        SHandOverResult outcome;
        outcome.role = second.Start();
        // Only a Second copy hands over. The error text is taken in every case, for the test's
        // failure message.
        if (outcome.role == ERole::Second)
            outcome.handedOver = second.HandOver(paths);
        outcome.error = second.ErrorText();
        return outcome;
    });
}

// Lets queued signals arrive.
void SettleEvents()
{
    // This pumps events for 50 ms in 10 ms slices, so signals queued by the socket code are
    // delivered.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 50)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// What a copy that crashed leaves behind: its socket file, with nobody listening on it.
void LeaveStaleSocket(const QString& serverPath)
{
    // Binding creates the socket file at the path. Closing without listening leaves a path that
    // nobody answers on.
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(stale, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = serverPath.toLocal8Bit();
    // The address was zeroed and std::copy does not copy a terminator, so the path must be shorter
    // than sun_path to stay zero-terminated.
    ASSERT_LT(static_cast<std::size_t>(path.size()), sizeof(address.sun_path));
    std::copy(path.begin(), path.end(), address.sun_path);
    ASSERT_EQ(::bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ::close(stale);
}

class SingleInstanceTest : public ::testing::Test {
protected:
    test::CTempFolder m_folder;
    // This relies on m_folder being declared, and so built, first.
    QString m_serverPath = QString::fromStdString(m_folder.File("instance"));
};

TEST_F(SingleInstanceTest, ASecondStartHandsItsLogfilesToTheFirst)
{
    CSingleInstance first(m_serverPath);
    ASSERT_EQ(first.Start(), ERole::First);
    std::vector<QStringList> received;
    QObject::connect(&first, &CSingleInstance::HandOverReceived,
                     [&received](const QStringList& paths) { received.push_back(paths); });

    // Spaces, "&" and a non-ASCII letter check that paths arrive unchanged.
    const QStringList paths{QStringLiteral("/races/Run 1 - Sat 02.15PM Test & Tune.log"),
                            QStringLiteral("/races/Zürich/RUNLGX01.LOG")};
    const SHandOverResult second = StartSecondCopy(m_serverPath, paths);
    // The test waits after the thread ends, because the signal may still be queued.
    SettleEvents();

    EXPECT_EQ(second.role, ERole::Second);
    EXPECT_TRUE(second.handedOver) << second.error.toStdString();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], paths);
}

TEST_F(SingleInstanceTest, ASecondStartWithoutLogfilesOnlyCallsTheFirst)
{
    CSingleInstance first(m_serverPath);
    ASSERT_EQ(first.Start(), ERole::First);
    std::vector<QStringList> received;
    QObject::connect(&first, &CSingleInstance::HandOverReceived,
                     [&received](const QStringList& paths) { received.push_back(paths); });

    // An empty list still counts as a hand-over and emits the signal once, with an empty list.
    const SHandOverResult second = StartSecondCopy(m_serverPath, {});
    SettleEvents();

    EXPECT_TRUE(second.handedOver) << second.error.toStdString();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(received[0].isEmpty());
}

TEST_F(SingleInstanceTest, CopiesStartedAtTheSameMomentLeaveExactlyOneFirst)
{
    // Each round starts over the socket of a crashed copy: every copy then finds nobody answering, and
    // only one of them may take the socket over.
    constexpr int kRounds = 20;
    constexpr int kCopies = 4;
    for (int round = 0; round < kRounds; ++round) {
        // Each round uses its own path, so no socket from an earlier round is in the way.
        const QString serverPath = m_serverPath + QString::number(round);
        LeaveStaleSocket(serverPath);
        // The started barrier makes all copies call Start together. The decided barrier keeps each
        // instance alive until all have chosen, so the winner's server still exists while the
        // others decide.
        std::barrier started(kCopies);
        std::barrier decided(kCopies);
        std::array<ERole, kCopies> roles{};
        std::vector<std::unique_ptr<QThread>> copies;
        for (ERole& role : roles) {
            // slot binds each thread to its own element of roles.
            copies.emplace_back(QThread::create([&started, &decided, &serverPath, &slot = role] {
                CSingleInstance instance(serverPath);
                started.arrive_and_wait();
                slot = instance.Start();
                // Every copy keeps what it claimed until all have decided, as running programs would.
                decided.arrive_and_wait();
            }));
            copies.back()->start();
        }
        for (const std::unique_ptr<QThread>& copy : copies)
            copy->wait();
        // An Alone result would fail both counts: every copy must be either the single First or a
        // Second.
        const auto firsts = std::count(roles.begin(), roles.end(), ERole::First);
        const auto seconds = std::count(roles.begin(), roles.end(), ERole::Second);
        EXPECT_EQ(firsts, 1) << "round " << round;
        EXPECT_EQ(seconds, kCopies - 1) << "round " << round;
    }
}

TEST_F(SingleInstanceTest, ASocketLeftBehindByAnEndedCopyIsTakenOver)
{
    // The stale file is there before Start, which must still become First. The hand-over that
    // follows proves the socket was really taken over.
    LeaveStaleSocket(m_serverPath);
    CSingleInstance first(m_serverPath);
    EXPECT_EQ(first.Start(), ERole::First);
    const SHandOverResult second = StartSecondCopy(m_serverPath, {QStringLiteral("/a.log")});
    EXPECT_TRUE(second.handedOver) << second.error.toStdString();
}

TEST_F(SingleInstanceTest, ACopyThatCannotListenRunsAloneAndSaysWhy)
{
    // The folder does not exist, so listening fails. The copy runs Alone with a non-empty error.
    CSingleInstance instance(QString::fromStdString(m_folder.File("no such folder/instance")));
    EXPECT_EQ(instance.Start(), ERole::Alone);
    EXPECT_FALSE(instance.ErrorText().isEmpty());
}

TEST_F(SingleInstanceTest, AFirstCopyThatDoesNotAnswerFailsTheHandOver)
{
    // Something that accepts connections but never confirms a hand-over.
    QLocalServer silent;
    // This server accepts connections but aborts each one once data arrives. The second copy
    // therefore connects and becomes Second, yet never gets a confirmation.
    ASSERT_TRUE(silent.listen(m_serverPath));
    QObject::connect(&silent, &QLocalServer::newConnection, [&silent] {
        while (QLocalSocket* socket = silent.nextPendingConnection())
            QObject::connect(socket, &QLocalSocket::readyRead, socket, &QLocalSocket::abort);
    });
    const SHandOverResult second = StartSecondCopy(m_serverPath, {QStringLiteral("/a.log")});
    EXPECT_EQ(second.role, ERole::Second);
    EXPECT_FALSE(second.handedOver);
    EXPECT_FALSE(second.error.isEmpty());
}

TEST_F(SingleInstanceTest, AnOversizedOrBrokenMessageIsDropped)
{
    CSingleInstance first(m_serverPath);
    ASSERT_EQ(first.Start(), ERole::First);
    int received = 0;
    QObject::connect(&first, &CSingleInstance::HandOverReceived, [&received](const QStringList&) { ++received; });

    // Each message is sent on its own connection and given time to arrive. Neither may emit the
    // signal, and the first copy must still take a real hand-over afterwards.
    for (const QByteArray& message : {QByteArray("\x7f\xff\xff\xff", 4) + "x", QByteArray("\x00\x00", 2)}) {
        QLocalSocket sender;
        sender.connectToServer(m_serverPath);
        ASSERT_TRUE(sender.waitForConnected(1000));
        sender.write(message);
        sender.flush();
        SettleEvents();
        sender.disconnectFromServer();
        SettleEvents();
    }
    EXPECT_EQ(received, 0);

    const SHandOverResult second = StartSecondCopy(m_serverPath, {QStringLiteral("/still/works.log")});
    EXPECT_TRUE(second.handedOver) << second.error.toStdString();
    SettleEvents();
    EXPECT_EQ(received, 1);
}

TEST(SingleInstanceServer, IsPerUser)
{
    // The path holds a fixed braced identifier and ends in "-" plus the user id, so each user has
    // a server of their own.
    const QString path = CSingleInstance::ServerPathForUser();
    EXPECT_TRUE(path.contains(QStringLiteral("{7E3A91C4-5B2D-4F60-9C1E-2D84A6B0F317}"))) << path.toStdString();
    EXPECT_TRUE(path.endsWith(QStringLiteral("-") + QString::number(::getuid()))) << path.toStdString();
}

} // namespace
} // namespace rlx::ui
