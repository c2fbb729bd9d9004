#pragma once

#include <string>
#include <string_view>

namespace rlx {

// Sample texts are right-aligned in a column of width characters; a width below 1 leaves them as they are.
[[nodiscard]] inline std::string PadToWidth(std::string_view text, int width)
{
    std::string result;
    if (width >= 1 && text.size() < static_cast<std::size_t>(width))
        result.assign(static_cast<std::size_t>(width) - text.size(), ' ');
    result += text;
    return result;
}

// As PadToWidth, and a longer text keeps only its first width characters.
[[nodiscard]] inline std::string FitToWidth(std::string_view text, int width)
{
    if (width >= 1 && text.size() > static_cast<std::size_t>(width))
        return std::string(text.substr(0, static_cast<std::size_t>(width)));
    return PadToWidth(text, width);
}

} // namespace rlx
