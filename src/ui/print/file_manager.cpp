/*
 * Asks a file manager over D-Bus to show a file selected, without waiting for the answer: the
 * freedesktop FileManager1 ShowItems method is called asynchronously, and when the bus is not
 * connected or the call answers with an error the fallback gets the path. ShowFileInFileManager
 * uses the session bus, the application object as owner and opening the file's folder through
 * QDesktopServices as the fallback.
 */
#include "ui/print/file_manager.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace rlx::ui {

namespace {

void OpenFolderOf(const QString& path)
{
    // absolutePath is the folder holding the file, not the file itself.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

} // namespace

void ShowFileInFileManager(const QString& path)
{
    ShowFileOverBus(path, QDBusConnection::sessionBus(), QCoreApplication::instance(), OpenFolderOf);
}

void ShowFileOverBus(const QString& path, const QDBusConnection& bus, QObject* owner,
                     const std::function<void(const QString& path)>& whenNoFileManager)
{
    if (!bus.isConnected()) {
        whenNoFileManager(path);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // ShowItems takes a list of file URIs and a startup id, passed here as an empty string.
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    // The answer is awaited in the background: a file manager that is slow to start does not hold up the
    // window.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), owner);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [path, whenNoFileManager](QDBusPendingCallWatcher* done) {
                         if (done->isError())
                             whenNoFileManager(path);
                         // The watcher deletes itself after either answer.
                         done->deleteLater();
                     });
}

} // namespace rlx::ui
