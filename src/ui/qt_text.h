#pragma once

#include <QString>

#include <string_view>

namespace rlx::ui {

// The domain's texts are UTF-8.
[[nodiscard]] inline QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace rlx::ui
