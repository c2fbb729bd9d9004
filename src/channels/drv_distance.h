#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace rlx {

// The times a run's notes record: elapsed times at the marks in seconds and the trap speeds in MPH.
struct SRunTimes {
    double et60 = 0.0;
    double et330 = 0.0;
    double et660 = 0.0;
    double et1000 = 0.0;
    double et1320 = 0.0;
    double mph660 = 0.0;
    double mph1320 = 0.0;
};

// The run timing record: where the run starts, where its finish line lies and the timing slip's trap
// speeds, from the run notes; the derived computation keeps its driveshaft sums and distance factors
// here. Split k ends at its split time; a split time of 0 is not set. The notes give only the finish,
// so splits 1 to 5 stay unset and the finish split runs from the zero position to the finish line.
struct CDRVDistance {
    static constexpr int kSplitCount = 6;
    static constexpr int kFinishSplit = kSplitCount - 1;
    static constexpr int kSegmentCount = 5;
    // The split whose distance each segment factor covers: the 60, 330, 660 and 1000 foot marks and
    // the finish.
    static constexpr std::array<int, kSegmentCount> kSegmentSplits = {0, 1, 2, 3, kFinishSplit};
    static constexpr double kQuarterMile = 1320.0;
    static constexpr double kEighthMile = 660.0;

    std::int32_t m_zeroPosition = 0; // logfile units
    std::array<std::int32_t, kSplitCount> m_splitTimes{};
    float m_mph660 = 0.0f;
    float m_mph1320 = 0.0f;
    std::int32_t m_state = 1; // the split being accumulated, 1 to 6; 7 once past the last
    std::array<double, kSplitCount> m_splitSums{};
    double m_distanceBase = 0.0;
    std::array<double, kSegmentCount> m_segmentFactors{}; // feet x 10000 per unit of driveshaft sum
    std::int32_t m_finishKnown = 0;
    std::int32_t m_eighthMile = 0;
    double m_finishDistance = 0.0;

    [[nodiscard]] std::int32_t FinishTime() const { return m_splitTimes[kFinishSplit]; }
    // The trap speed at the finish line the notes give.
    [[nodiscard]] double FinishSpeed() const { return m_eighthMile != 0 ? m_mph660 : m_mph1320; }
    // Feet from the start line at the end of split (0-based).
    [[nodiscard]] double SplitDistance(int split) const;
    // The first split from split (0-based) on whose time is set; kSplitCount when there is none.
    [[nodiscard]] int NextSetSplit(int split) const;
};

// The record of a session that opens with the run notes' times; ticksToUnits is the logfile's conversion
// of a time from its zero point to the logfile unit that time falls in.
[[nodiscard]] CDRVDistance MakeRunTiming(std::int32_t zeroPosition, const SRunTimes& times,
                                         const std::function<std::int32_t(std::int64_t ticks)>& ticksToUnits);

} // namespace rlx
