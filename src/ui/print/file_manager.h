#pragma once

#include <functional>

class QDBusConnection;
class QObject;
class QString;

namespace rlx::ui {

// Shows the file selected in the desktop's file manager (its D-Bus service); where no file manager
// answers, the file's folder is opened the desktop's usual way. Returns at once.
void ShowFileInFileManager(const QString& path);

// The same over the given bus; when no file manager service answers there, whenNoFileManager gets the
// path. The answer is awaited only while owner lives: once it is gone, whenNoFileManager is never called.
void ShowFileOverBus(const QString& path, const QDBusConnection& bus, QObject* owner,
                     const std::function<void(const QString& path)>& whenNoFileManager);

} // namespace rlx::ui
