#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rlx {

// printf-style formatting into a std::string; the program's message texts are printf formats.
[[gnu::format(printf, 1, 2)]] std::string Sprintf(const char* format, ...);

// Case-insensitive comparison of ASCII text, as settings sections and keys are compared.
bool EqualsNoCase(std::string_view a, std::string_view b);

// The text without blanks (spaces, tabs, line ends) at either end.
[[nodiscard]] std::string_view TrimBlanks(std::string_view text);

// Text typed where a whole number belongs: digits only (blanks around them allowed), within min..max;
// none for anything else.
[[nodiscard]] std::optional<int> ParseWholeNumber(std::string_view text, int min, int max);

// Text typed where a real number belongs ("1.5", "-3", "2e3"; a leading "+" and blanks around it
// allowed), finite; none for anything else.
[[nodiscard]] std::optional<double> ParseRealNumber(std::string_view text);

// The text with its ASCII letters in lower case.
[[nodiscard]] std::string LowerCase(std::string_view text);

} // namespace rlx
