/*
 * Converts Veltrix configuration counts for people: samples per second from the clock dividers,
 * the engine factor k1 from cylinders and strokes, and RPM to and from counts kept in 1/65536
 * units of k1.
 */
#include "comm/veltrix_timing.h"

#include "comm/thinking_area.h"
#include "formats/legacy/veltrix_format.h"
#include "formats/legacy/veltrix_scale.h"

namespace rlx {

namespace {

constexpr std::int64_t kCountScale = 65536;

} // namespace

std::int64_t SamplesPerSecond(std::int64_t timerPeriod, std::int64_t timerPerMs, std::int64_t msps)
{
    const std::int64_t dividers = timerPeriod * 4 * timerPerMs * msps;
    return dividers <= 0 ? 0 : veltrix::kCrystalHz / dividers;
}

std::int64_t SamplesPerSecond(const SThinkingArea& area)
{
    return SamplesPerSecond(area.timerPeriod, area.timerPerMs, area.msps);
}

std::int64_t EngineRpmFactor(const SThinkingArea& area)
{
    return veltrix::RpmFactor(area.cylinders, area.strokes == 2);
}

std::int64_t RpmForCount(std::int64_t k1, std::int64_t count)
{
    const std::int64_t rpm = k1 * count / kCountScale;
    // Rounds to the nearest 10, with halves going up: 1234 gives 1230 and 1235 gives 1240.
    return rpm + 5 - (rpm + 5) % 10;
}

std::int64_t CountForRpm(std::int64_t k1, std::int64_t rpm)
{
    // Adding k1 / 2 rounds to the nearest count: k1 = 1000 and rpm = 1 give (500 + 65536) / 1000 =
    // 66.
    return (k1 / 2 + rpm * kCountScale) / k1;
}

} // namespace rlx
