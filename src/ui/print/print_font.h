#pragma once

#include <QFont>

#include <optional>

class QPaintDevice;

namespace rlx {
class CPrompter;
}

namespace rlx::ui {

// The fixed-pitch font that sets the given number of characters across the device's page, its width
// narrowed as far as needed; nothing after the failure was told (caption "Print"). Notes printouts
// line their fields up with blanks, so every character must be as wide as the next.
[[nodiscard]] std::optional<QFont> ChoosePrintFont(QPaintDevice& device, int characters, CPrompter& prompter);

} // namespace rlx::ui
