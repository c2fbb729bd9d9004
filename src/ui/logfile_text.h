#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace rlx::ui {

// Text stored in logfiles (notes, channel names in headers) is one byte per character. Widgets show it and
// hand it back through these two, so that a field keeps its byte width and bytes nobody edits come back
// unchanged.
[[nodiscard]] inline QString FromLogfileText(std::string_view bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// A character that has no byte of its own becomes "?".
[[nodiscard]] inline std::string ToLogfileText(const QString& text)
{
    return text.toLatin1().toStdString();
}

} // namespace rlx::ui
