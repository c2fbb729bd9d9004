#pragma once

#include "channels/filter_kernels.h"

#include <cstdint>
#include <vector>

namespace rlx {

class CLgvChannel;
class CLgvChannelContinuous;
class CPrompter;

// One pass of the filter engine over the channel's visits.
enum class EFilterPass {
    WindowedAverage,
    WindowedMaximum,
    WindowedMinimum,
    HalfLifeAverage,
    HalfLifeMaximum,
    HalfLifeMinimum,
    Interpolate,
    DespikeStep,
    DespikeZigzag,
    AccelerometerZero,
};

// What the engine does to one channel, decided before any sample is read.
struct SFilterPlan {
    // In order; the first appends to the filtered array, the others rewrite it in place.
    std::vector<EFilterPass> passes;
    // The windowed passes.
    SFilterWindow window;
    // The half-life passes.
    double halfLifeWeight = 1.0;
    // Interpolate: the value of one pulse per sample period.
    std::int32_t pulseLimit = 0;
};

// trunc(seconds * samplesPerSecond + 0.0001), limited to the int32 range (0 when not a number).
[[nodiscard]] std::int32_t SamplesIn(double seconds, double samplesPerSecond);

// The window of a windowed filter at baseRate: an offset of half the width centres it on an odd
// number of samples. A window narrower than one sample holds the one sample at the offset.
[[nodiscard]] SFilterWindow WindowFromSeconds(float width, float offset, double baseRate);

// Applies the channel's filter settings: asks and tells through the prompter and sets the channel's
// filter code and numbers the way the passes need them (Accelerometer Zero runs as a windowed
// average first).
[[nodiscard]] SFilterPlan PlanFilter(CLgvChannelContinuous& channel, const CLgvChannel* driveshaft,
                                     CPrompter& prompter);

} // namespace rlx
