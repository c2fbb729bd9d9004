#pragma once

// The arithmetic of the channel filters, on contiguous arrays. A run's samples are seen two ways:
// - by base index (one value per base index 0..lastIndex; a variable-rate sample repeats over the base
//   indexes it covers), which is what the windowed filters slide over;
// - by visit (the base indexes the filter visits, one per stored sample, and the raw value at each),
//   which is what every other filter walks.
// The sample-by-sample filters look back and forward by visits: one stored sample back is one visit back.

#include "core/sample.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace rlx {

// How far Interpolate looks for the ends of a run of equal readings, in visits.
inline constexpr std::size_t kInterpolateLookLimit = 201;
// How many whole pulses DespikeStep adds or removes at most, each way.
inline constexpr int kDespikeStepLimit = 25;

// value truncated toward zero and limited to the int32 range; a value that is not a number gives 0.
[[nodiscard]] std::int32_t SaturatingTrunc(double value);

// The base indexes a filter visits, one per stored sample: every base index of the run, or the
// increasing list a variable-rate channel steps through.
class CVisits {
public:
    // Base indexes 0 to count - 1.
    explicit CVisits(std::size_t count) : m_count(count) {}
    explicit CVisits(std::vector<std::int32_t> positions) : m_count(positions.size()), m_positions(std::move(positions))
    {
    }

    [[nodiscard]] std::size_t Size() const { return m_count; }
    // Visit k is base index k.
    [[nodiscard]] bool IsEveryBaseIndex() const { return m_positions.empty(); }
    // The base index of visit k.
    [[nodiscard]] std::int32_t operator[](std::size_t k) const
    {
        return m_positions.empty() ? static_cast<std::int32_t>(k) : m_positions[k];
    }
    // The base indexes of visits [begin, begin + out.size()).
    void Fill(std::size_t begin, std::span<std::int32_t> out) const;
    // The first visit in [begin, end) at or after baseIndex, or end.
    [[nodiscard]] std::size_t FirstAtOrAfter(std::int64_t baseIndex, std::size_t begin, std::size_t end) const;

private:
    std::size_t m_count;
    std::vector<std::int32_t> m_positions;
};

// The smallest and largest value a filter pass wrote; empty while min > max.
struct SValueRange {
    std::int32_t min = kSampIntMax;
    std::int32_t max = kSampIntMin;

    void Widen(std::int32_t value)
    {
        min = std::min(min, value);
        max = std::max(max, value);
    }
};

[[nodiscard]] SValueRange RangeOf(std::span<const std::int32_t> values);

enum class EFilterStatistic { Average, Maximum, Minimum };

// A window of base samples: at base index i it covers i + offset - width + 1 to i + offset.
struct SFilterWindow {
    std::int32_t width = 1;
    std::int32_t offset = 0;
};

// Slides a window over a run's base samples and gives one statistic of the samples inside the run:
// the average truncated toward zero (0 for a window outside the run), the maximum starting from
// kSampIntMin or the minimum starting from kSampIntMax. Sums are exact (int64); maximum and minimum
// keep suffix extremes of the window's older part and one running extreme of its newer part, so
// every base sample is touched a bounded number of times whatever the width.
class CSlidingWindow {
public:
    CSlidingWindow(std::span<const std::int32_t> samples, EFilterStatistic statistic, SFilterWindow window);

    // results[k] = the statistic of the window at visit k, for visits [begin, end); each call goes
    // on from where the last one ended.
    void Evaluate(const CVisits& visits, std::size_t begin, std::size_t end, std::span<std::int32_t> results);

private:
    void EvaluateAverage(const CVisits& visits, std::size_t begin, std::size_t end, std::span<std::int32_t> results);
    template <typename Better>
    void EvaluateExtreme(const CVisits& visits, std::size_t begin, std::size_t end, std::span<std::int32_t> results,
                         std::int32_t startValue);

    std::span<const std::int32_t> m_samples;
    EFilterStatistic m_statistic;
    SFilterWindow m_window;
    std::size_t m_first = 0;
    std::size_t m_end = 0;
    std::int64_t m_sum = 0;
    // [m_first, m_split) are summarised by m_suffix (extreme from each index to m_split),
    // [m_split, m_end) by m_newerExtreme.
    std::size_t m_split = 0;
    std::int32_t m_newerExtreme = 0;
    std::unique_ptr<std::int32_t[]> m_suffix;
};

// Weight of the newest sample in a half-life filter: 1 - 0.5^(1 / half life in samples). A half life
// that is not a positive number of samples smooths nothing (weight 1).
[[nodiscard]] double HalfLifeWeight(double halfLifeSeconds, double samplesPerSecond);

// Half-life filter of visits [begin, end): results[k] = trunc((1 - weight) * results[k - 1] +
// weight * samples[k]), the first visit keeping its sample; the maximum form never falls below the
// sample, the minimum form never rises above it.
void HalfLifeFilter(std::span<const std::int32_t> samples, std::span<std::int32_t> results, std::size_t begin,
                    std::size_t end, double weight, EFilterStatistic statistic);

// Interpolate of visits [begin, end): a frequency channel turning slower than one pulse per sample
// (readings above 0 and up to limit) reads as a staircase; each reading of a run of equal readings
// becomes a straight ramp from the run's start to the next different reading.
void Interpolate(std::span<const std::int32_t> samples, const CVisits& visits, std::int32_t limit, std::size_t begin,
                 std::size_t end, std::span<std::int32_t> results);

// The value of one pulse at a reading (the channel's frequency part); only asked for readings above 0.
using PulseStepFunction = std::function<std::int32_t(std::int32_t)>;

// DespikeStep of visits [begin, end): removes whole extra or missing pulses by comparing each reading
// with the filtered values three and two visits back. source is the raw samples or, in place,
// results itself; results holds the earlier filtered values.
void DespikeStep(std::span<const std::int32_t> source, std::span<std::int32_t> results, std::size_t begin,
                 std::size_t end, const PulseStepFunction& pulseStep);

// DespikeZigzag of visits [begin, end), in place: a reading and the one before it that zig-zag
// against their neighbours (a pulse counted in the wrong period) share their periods out again,
// keeping the sum of the two periods. Visit k may rewrite visit k - 1. The result is the range of the
// values written, including values a later visit rewrites.
[[nodiscard]] SValueRange DespikeZigzag(std::span<std::int32_t> values, std::size_t begin, std::size_t end,
                                        const PulseStepFunction& pulseStep);

// The accelerometer-zero pass: until the base index zeroIndex the offset follows minus the average of
// the trailing window of the raw base samples; from zeroIndex on it stays as it was last.
class CZeroPass {
public:
    // width is at least one sample, so that the window always holds the current one.
    CZeroPass(std::span<const std::int32_t> baseSamples, std::int32_t width, std::int32_t zeroIndex);

    // results[k] = source[k] + offset for visits [begin, end); source may be results itself.
    void Apply(std::span<const std::int32_t> source, const CVisits& visits, std::size_t begin, std::size_t end,
               std::span<std::int32_t> results);
    [[nodiscard]] std::int32_t Offset() const { return m_offset; }

private:
    CSlidingWindow m_average;
    std::int32_t m_zeroIndex;
    std::int32_t m_offset = 0;
};

} // namespace rlx
