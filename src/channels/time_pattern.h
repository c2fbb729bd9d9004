#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace rlx {

// A time shown through a printf-like pattern of integer conversions that take, in order, hours,
// minutes, seconds, tenths, hundredths, thousandths and ten-thousandths of a second. A conversion
// written "%.0d" hides its field.
inline constexpr int kTimeFieldCount = 7;
using TimeFields = std::array<std::int64_t, kTimeFieldCount>;

// The fields of a time of ticks (a magnitude), rounded half up to a ten-thousandth of a second;
// hours wrap at 24.
[[nodiscard]] TimeFields SplitTime(std::uint64_t ticks);

struct STimePattern {
    std::string text;
    // Per field: its conversion is "%.0d".
    std::array<bool, kTimeFieldCount> suppressed{};
};

// Finds the hidden fields among the conversions that start within the first scanLimit characters.
[[nodiscard]] STimePattern ParseTimePattern(std::string_view text, std::size_t scanLimit);

// The pattern with its conversions replaced by their fields. Only integer conversions (d, i, with
// flags, width, precision and length) take a field; "%%" is a percent sign, any other conversion is
// copied as text, and conversions after the seventh have no field and show nothing.
[[nodiscard]] std::string ApplyTimePattern(const STimePattern& pattern, const TimeFields& fields);

} // namespace rlx
