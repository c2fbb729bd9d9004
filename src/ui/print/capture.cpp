/*
 * Grabs the widget's rendering as an image, tells a failure under the caption "Print" and returns
 * the picture converted to RGB32.
 */
#include "ui/print/capture.h"

#include "platform/prompter.h"

#include <QPixmap>
#include <QWidget>

namespace rlx::ui {

std::optional<QImage> CaptureClientArea(QWidget& area, CPrompter& prompter)
{
    // A window with no area has nothing to draw into.
    if (area.size().isEmpty()) {
        prompter.Message("Unable to create compatible device context", "Print", EIcon::Error);
        return std::nullopt;
    }
    QImage picture = area.grab().toImage();
    if (picture.isNull()) {
        prompter.Message("Unable to create compatible bitmap", "Print", EIcon::Error);
        return std::nullopt;
    }
    // The printouts get one pixel format whatever format the grab returned.
    return picture.convertToFormat(QImage::Format_RGB32);
}

} // namespace rlx::ui
