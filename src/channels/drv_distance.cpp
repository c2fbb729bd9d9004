#include "channels/drv_distance.h"

#include "core/ticks.h"

#include <algorithm>

namespace rlx {
namespace {

// Feet to the end of each split but the last, whose distance is the finish line's.
constexpr std::array<double, CDRVDistance::kSplitCount - 1> kMarkFeet = {60.0, 330.0, 660.0, 1000.0, 1320.0};

// A typed E.T. of a million seconds is as unreachable as any longer one, and its ticks still convert to
// a logfile unit count that fits.
constexpr double kLongestElapsedSeconds = 1.0e6;

// Also false for a text that read as not a number.
bool IsElapsedTime(double seconds)
{
    return seconds > 0.0;
}

std::int64_t ElapsedTicks(double seconds)
{
    return static_cast<std::int64_t>(std::min(seconds, kLongestElapsedSeconds) * static_cast<double>(kTicksPerSecond));
}

} // namespace

double CDRVDistance::SplitDistance(int split) const
{
    return split == kFinishSplit ? m_finishDistance : kMarkFeet[static_cast<std::size_t>(split)];
}

int CDRVDistance::NextSetSplit(int split) const
{
    while (split < kSplitCount && m_splitTimes[static_cast<std::size_t>(split)] == 0)
        ++split;
    return split;
}

CDRVDistance MakeRunTiming(std::int32_t zeroPosition, const SRunTimes& times,
                           const std::function<std::int32_t(std::int64_t ticks)>& ticksToUnits)
{
    CDRVDistance timing;
    timing.m_zeroPosition = zeroPosition;
    timing.m_mph660 = static_cast<float>(times.mph660);
    timing.m_mph1320 = static_cast<float>(times.mph1320);
    double finishSeconds = 0.0;
    if (IsElapsedTime(times.et1320)) {
        finishSeconds = times.et1320;
        timing.m_finishDistance = CDRVDistance::kQuarterMile;
    } else if (IsElapsedTime(times.et660)) {
        finishSeconds = times.et660;
        timing.m_eighthMile = 1;
        timing.m_finishDistance = CDRVDistance::kEighthMile;
    } else {
        return timing;
    }
    timing.m_finishKnown = 1;
    timing.m_splitTimes[CDRVDistance::kFinishSplit] = ticksToUnits(ElapsedTicks(finishSeconds));
    return timing;
}

} // namespace rlx
