#pragma once

class QString;

namespace rlx::ui {

// Shows the file selected in the desktop's file manager (its D-Bus service); where no file manager
// answers, the file's folder is opened the desktop's usual way. Returns at once.
void ShowFileInFileManager(const QString& path);

} // namespace rlx::ui
