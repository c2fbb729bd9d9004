#pragma once

#include <cstdint>

namespace rlx {

// Every time that crosses logfiles, views and zoom steps is a signed count of ticks.
inline constexpr std::int64_t kTicksPerSecond = 12'000'000;

// Ticks per logfile unit: a unit of 0.1 s unless the format says otherwise; Runlogix records in 1 ms units.
inline constexpr std::int64_t kDefaultTimeScale = 1'200'000;
inline constexpr std::int64_t kRunlogixTimeScale = 12'000;

} // namespace rlx
