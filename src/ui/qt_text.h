#pragma once

#include "core/windows_1252.h"

#include <QString>

#include <string>
#include <string_view>

namespace rlx::ui {

// The program's own texts and messages are UTF-8.
[[nodiscard]] inline QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Text a logfile or the settings file holds (channel names, units, labels, notes), as its Windows-1252
// bytes are meant.
[[nodiscard]] inline QString FromFileText(std::string_view bytes)
{
    return ToQString(Windows1252ToUtf8(bytes));
}

// Text typed for a logfile or the settings file, as their Windows-1252 bytes: "?" stands for each
// character the code page lacks, so a field's width in bytes is its width in characters.
[[nodiscard]] inline std::string ToFileText(const QString& text)
{
    return Utf8ToWindows1252(text.toStdString());
}

// A file or folder name, or a message that may carry one: UTF-8 as the system spells names, else
// Latin-1 as an older system did.
[[nodiscard]] inline QString FromSystemText(std::string_view text)
{
    return ToQString(SystemTextToUtf8(text));
}

} // namespace rlx::ui
