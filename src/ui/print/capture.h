#pragma once

#include <QImage>

#include <optional>

class QWidget;

namespace rlx {
class CPrompter;
}

namespace rlx::ui {

// The document window's client area as it shows now, in its device pixels; nothing after the failure
// was told (caption "Print").
[[nodiscard]] std::optional<QImage> CaptureClientArea(QWidget& area, CPrompter& prompter);

} // namespace rlx::ui
