#pragma once

#include <QPixmap>
#include <QString>

namespace rlx::ui {

// The Copy Configuration window's pictures, drawn rather than shipped.

// The thinking area: a brain, pink when it holds a configuration, a grey outline when empty.
[[nodiscard]] QPixmap BrainPicture(bool filled);
// A logger's main unit: a box with its display and name.
[[nodiscard]] QPixmap LoggerPicture(const QString& name);
// The Library on Disk: a diskette.
[[nodiscard]] QPixmap DiskettePicture();

} // namespace rlx::ui
