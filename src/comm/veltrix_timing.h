#pragma once

#include <cstdint>

namespace rlx {

struct SThinkingArea;

// The Veltrix configuration keeps times as sample counts and RPM values as counts of its engine
// input; people read seconds and RPM. These convert.

// Samples per second of the sample clock's dividers: 22118400 / (timer period x 4 x timer ms x msps);
// 0 when a divider is 0.
[[nodiscard]] std::int64_t SamplesPerSecond(std::int64_t timerPeriod, std::int64_t timerPerMs, std::int64_t msps);
[[nodiscard]] std::int64_t SamplesPerSecond(const SThinkingArea& area);
// The engine RPM factor k1 of the configuration's cylinders and strokes; 0 when it has none.
[[nodiscard]] std::int64_t EngineRpmFactor(const SThinkingArea& area);
// The RPM a count stands for, rounded to a multiple of 10. k1 > 0.
[[nodiscard]] std::int64_t RpmForCount(std::int64_t k1, std::int64_t count);
// The count for an RPM value. k1 > 0.
[[nodiscard]] std::int64_t CountForRpm(std::int64_t k1, std::int64_t rpm);

} // namespace rlx
