#pragma once

#include <cstdint>

namespace rlx {

// How a channel stores its samples.
enum ESampleKind : std::int32_t {
    SAMP_INT = 1,  // engineering value times 10000
    SAMP_BOOL = 2, // 0 or 1
    SAMP_TIME = 3, // ticks, computed, never stored
};

// The largest magnitude an integer sample holds (32767.0000); also the start values of every
// channel's minimum (kSampIntMax) and maximum (kSampIntMin).
inline constexpr std::int32_t kSampIntMax = 327'670'000;
inline constexpr std::int32_t kSampIntMin = -327'670'000;
inline constexpr double kSampIntScale = 10000.0;

// A real value as an integer sample: limited to +-32767.0, then four decimals kept, truncated
// toward zero. A value that is not a number has no sensible sample and is stored as 0.
[[nodiscard]] constexpr std::int32_t ToSampInt(double value)
{
    if (value != value) // not a number
        return 0;
    if (value >= 32767.0)
        return kSampIntMax;
    if (value <= -32767.0)
        return kSampIntMin;
    return static_cast<std::int32_t>(value * kSampIntScale);
}

} // namespace rlx
