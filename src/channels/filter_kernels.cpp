/*
 * Computes filtered channel values: sliding-window averages and extremes, half-life smoothing,
 * ramps across repeated readings, pulse-step and zig-zag despiking of frequency readings, and
 * accelerometer zeroing. Each kernel fills the results for visits [begin, end) and can be called
 * piece by piece. The sliding window and the zero pass keep their window state in members between
 * calls, and the despike and half-life kernels read results written just before begin, so pieces
 * must be given in increasing order without gaps. CVisits maps a visit number to a base index;
 * with no stored positions, visit k is base index k.
 */
#include "channels/filter_kernels.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <numeric>

namespace rlx {
namespace {

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

// Clamps to the int32 range, so 3,000,000,000 becomes 2,147,483,647 rather than wrapping.
std::int32_t SaturatingNarrow(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, kInt32Min, kInt32Max));
}

// The part of a window that lies inside a run of count samples: [first, end).
struct SWindowSpan {
    std::size_t first;
    std::size_t end;
};

// The window ends offset samples after baseIndex and holds width samples up to that end. Example:
// baseIndex 5, offset 0, width 3, count 100 gives last 5 and the span [3, 6); at baseIndex 0 the
// start clamps and gives [0, 1); past the run's end the end clamps to count.
inline SWindowSpan ClipWindow(std::int32_t baseIndex, SFilterWindow window, std::int64_t count)
{
    const std::int64_t last = std::int64_t{baseIndex} + window.offset;
    const std::int64_t end = std::clamp<std::int64_t>(last + 1, 0, count);
    // A width below one sample leaves the window empty.
    const std::int64_t first = std::clamp<std::int64_t>(last - window.width + 1, 0, end);
    return {static_cast<std::size_t>(first), static_cast<std::size_t>(end)};
}

// sum / count truncated toward zero. A double holds every sum below 2^53 exactly, and then its
// correctly rounded quotient truncates to the same integer; the double division is the cheaper one.
inline std::int32_t TruncatedAverage(std::int64_t sum, std::int64_t count)
{
    constexpr std::int64_t kExactInDouble = std::int64_t{1} << 53;
    // An empty window averages to 0. An example of truncation toward zero: a sum of -7 over 2
    // samples gives -3, the same as the integer division.
    if (count == 0)
        return 0;
    if (sum > -kExactInDouble && sum < kExactInDouble)
        return static_cast<std::int32_t>(static_cast<double>(sum) / static_cast<double>(count));
    return static_cast<std::int32_t>(sum / count);
}

std::int32_t Sign(std::int64_t value)
{
    return (value > 0) - (value < 0);
}

// The two readings of a one-sample zig-zag b2, b1, c, nx: the middle step goes against the steps on
// either side, is at least twice the net change across the four and at least a tenth of a pulse.
// Readings at or below 0 have no pulse period and are never repaired.
bool IsZigzag(std::int32_t b2, std::int32_t b1, std::int32_t c, std::int32_t nx, const PulseStepFunction& pulseStep)
{
    if (b2 <= 0 || b1 <= 0 || c <= 0 || nx <= 0)
        return false;
    const std::int32_t before = Sign(std::int64_t{b1} - b2);
    if (before == 0 || Sign(std::int64_t{c} - b1) != -before || Sign(std::int64_t{nx} - c) != before)
        return false;
    // Example: readings 100, 110, 90, 105 step up, down, up; the jump is 20, the net change is
    // |105 - 100| = 5, and 20 >= 10, so this is a zig-zag if a tenth of the pulse step at 90 is at
    // most 20.
    const std::int64_t jump = std::llabs(std::int64_t{c} - b1);
    return jump >= 2 * std::llabs(std::int64_t{nx} - b2) && jump >= pulseStep(c) / 10;
}

} // namespace

// NaN gives 0; other values truncate toward zero (-2.7 gives -2) and clamp at the int32 limits.
std::int32_t SaturatingTrunc(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(kInt32Max))
        return kInt32Max;
    if (value <= static_cast<double>(kInt32Min))
        return kInt32Min;
    return static_cast<std::int32_t>(value);
}

// Writes the base indexes of visits begin to begin + out.size() - 1; the stored positions must
// reach that far.
void CVisits::Fill(std::size_t begin, std::span<std::int32_t> out) const
{
    if (m_positions.empty())
        std::iota(out.begin(), out.end(), static_cast<std::int32_t>(begin));
    else
        std::copy_n(m_positions.begin() + static_cast<std::ptrdiff_t>(begin), out.size(), out.begin());
}

// Returns the first visit in [begin, end) whose base index is at least baseIndex, or end when none
// is. lower_bound needs the positions in ascending order. With every base index a visit, baseIndex
// 50 in [0, 16384) gives 50.
std::size_t CVisits::FirstAtOrAfter(std::int64_t baseIndex, std::size_t begin, std::size_t end) const
{
    if (m_positions.empty())
        return static_cast<std::size_t>(
            std::clamp<std::int64_t>(baseIndex, static_cast<std::int64_t>(begin), static_cast<std::int64_t>(end)));
    const auto first = m_positions.begin();
    return static_cast<std::size_t>(std::lower_bound(first + static_cast<std::ptrdiff_t>(begin),
                                                     first + static_cast<std::ptrdiff_t>(end), baseIndex) -
                                    first);
}

SValueRange RangeOf(std::span<const std::int32_t> values)
{
    SValueRange range;
    for (const std::int32_t value : values)
        range.Widen(value);
    return range;
}

// An average needs only a running sum. An extreme starts its newer part at the value that loses
// every comparison and keeps one suffix slot per sample, written by the older-part refresh before
// it is read.
CSlidingWindow::CSlidingWindow(std::span<const std::int32_t> samples, EFilterStatistic statistic, SFilterWindow window)
    : m_samples(samples), m_statistic(statistic), m_window(window)
{
    if (statistic == EFilterStatistic::Average)
        return;
    m_newerExtreme = statistic == EFilterStatistic::Maximum ? kSampIntMin : kSampIntMax;
    m_suffix = std::make_unique_for_overwrite<std::int32_t[]>(samples.size());
}

void CSlidingWindow::Evaluate(const CVisits& visits, std::size_t begin, std::size_t end,
                              std::span<std::int32_t> results)
{
    switch (m_statistic) {
    case EFilterStatistic::Average:
        EvaluateAverage(visits, begin, end, results);
        break;
    case EFilterStatistic::Maximum:
        EvaluateExtreme<std::greater<>>(visits, begin, end, results, kSampIntMin);
        break;
    case EFilterStatistic::Minimum:
        EvaluateExtreme<std::less<>>(visits, begin, end, results, kSampIntMax);
        break;
    }
}

// The loops keep the window in locals: stores to results could otherwise be taken to change members.
void CSlidingWindow::EvaluateAverage(const CVisits& visits, std::size_t begin, std::size_t end,
                                     std::span<std::int32_t> results)
{
    // The sum and the window bounds only move forward, so each sample is added once and removed
    // once over the whole run.
    const std::int32_t* const samples = m_samples.data();
    const auto count = static_cast<std::int64_t>(m_samples.size());
    const SFilterWindow window = m_window;
    std::size_t windowFirst = m_first;
    std::size_t windowEnd = m_end;
    std::int64_t sum = m_sum;
    // The one-in, one-out loop is used only when consecutive visits are consecutive base indexes,
    // so each visit moves the window by exactly one sample.
    const bool stepsByOne = visits.IsEveryBaseIndex();
    for (std::size_t k = begin; k < end;) {
        const SWindowSpan span = ClipWindow(visits[k], window, count);
        for (; windowEnd < span.end; ++windowEnd)
            sum += samples[windowEnd];
        for (; windowFirst < span.first; ++windowFirst)
            sum -= samples[windowFirst];
        // The divisor is the window's current length, shorter near the run's start: width 4 at
        // base index 1 averages the two samples of [0, 2).
        results[k++] = TruncatedAverage(sum, static_cast<std::int64_t>(windowEnd - windowFirst));
        // Inside the run a whole window moves on by one sample per visit: one sample in, one out.
        if (!stepsByOne || window.width < 1 || windowEnd - windowFirst != static_cast<std::size_t>(window.width))
            continue;
        // Stops when the window would pass the last sample; there ClipWindow shrinks the window
        // and the general path above takes over.
        for (; k < end && windowEnd < m_samples.size(); ++k) {
            sum += samples[windowEnd++];
            sum -= samples[windowFirst++];
            results[k] = TruncatedAverage(sum, window.width);
        }
    }
    // Saving the state lets the next piece continue where this one ended.
    m_first = windowFirst;
    m_end = windowEnd;
    m_sum = sum;
}

// The window is split into an older part [windowFirst, split), whose suffix[j] holds the extreme
// of samples j to split - 1, and a newer part [split, windowEnd), whose extreme is kept in newer.
// The window's extreme is the better of suffix[windowFirst] and newer. When windowFirst reaches
// split, the suffixes are rebuilt over the whole current window and the newer part starts empty.
template <typename Better>
void CSlidingWindow::EvaluateExtreme(const CVisits& visits, std::size_t begin, std::size_t end,
                                     std::span<std::int32_t> results, std::int32_t startValue)
{
    const Better better;
    const auto pick = [&better](std::int32_t a, std::int32_t b) { return better(a, b) ? a : b; };
    const std::int32_t* const samples = m_samples.data();
    std::int32_t* const suffix = m_suffix.get();
    const auto count = static_cast<std::int64_t>(m_samples.size());
    const SFilterWindow window = m_window;
    std::size_t windowFirst = m_first;
    std::size_t windowEnd = m_end;
    std::size_t split = m_split;
    std::int32_t newer = m_newerExtreme;
    // Once the older part has left the window, what remains becomes the older part.
    const auto renewOlderPart = [&] {
        std::int32_t extreme = startValue;
        // Walking backward makes suffix[j] the extreme of samples j to windowEnd - 1.
        for (std::size_t j = windowEnd; j-- > windowFirst;) {
            extreme = pick(samples[j], extreme);
            suffix[j] = extreme;
        }
        split = windowEnd;
        newer = startValue;
    };
    const bool stepsByOne = visits.IsEveryBaseIndex();
    for (std::size_t k = begin; k < end;) {
        const SWindowSpan span = ClipWindow(visits[k], window, count);
        for (; windowEnd < span.end; ++windowEnd)
            newer = pick(newer, samples[windowEnd]);
        windowFirst = span.first;
        if (windowFirst >= split)
            renewOlderPart();
        // A window of width below one sample is empty and yields startValue.
        results[k++] = pick(windowFirst < split ? suffix[windowFirst] : startValue, newer);
        // Inside the run a whole window moves on by one sample per visit: one sample in, one out.
        if (!stepsByOne || window.width < 1 || windowEnd - windowFirst != static_cast<std::size_t>(window.width))
            continue;
        for (; k < end && windowEnd < m_samples.size(); ++k) {
            newer = pick(newer, samples[windowEnd++]);
            if (++windowFirst >= split)
                renewOlderPart();
            // The refresh leaves split at windowEnd, and the window holds at least one sample
            // here, so windowFirst is below split and suffix[windowFirst] is always written.
            results[k] = pick(suffix[windowFirst], newer);
        }
    }
    m_first = windowFirst;
    m_end = windowEnd;
    m_split = split;
    m_newerExtreme = newer;
}

// keep = 1 - weight satisfies keep^n = 0.5 for n half-life samples, so a reading's influence
// halves after the half-life. Example: 0.1 s at 100 samples per second is 10 samples, keep =
// 0.5^(1/10) ≈ 0.933 and weight ≈ 0.067. A zero, negative or NaN length gives weight 1, which
// passes the samples through.
double HalfLifeWeight(double halfLifeSeconds, double samplesPerSecond)
{
    const double halfLifeSamples = halfLifeSeconds * samplesPerSecond;
    if (!(halfLifeSamples > 0.0))
        return 1.0;
    return 1.0 - std::exp(std::log(0.5) / halfLifeSamples);
}

void HalfLifeFilter(std::span<const std::int32_t> samples, std::span<std::int32_t> results, std::size_t begin,
                    std::size_t end, double weight, EFilterStatistic statistic)
{
    if (begin >= end)
        return;
    // Each value waits for the one before, so that one is kept at hand rather than read back.
    std::int32_t previous = begin > 0 ? results[begin - 1] : samples[begin];
    const double keep = 1.0 - weight;
    for (std::size_t k = begin; k < end; ++k) {
        const std::int32_t sample = samples[k];
        // Visit 0 passes through unchanged. Example: keep 0.9, weight 0.1, previous 100, sample
        // 200 gives 110. Maximum lets a rise through at once while a fall decays, and Minimum does
        // the reverse.
        std::int32_t value = k > 0 ? SaturatingTrunc(keep * previous + weight * sample) : sample;
        if (statistic == EFilterStatistic::Maximum)
            value = std::max(value, sample);
        else if (statistic == EFilterStatistic::Minimum)
            value = std::min(value, sample);
        results[k] = value;
        previous = value;
    }
}

// Replaces a flat run of a reading in (0, limit] with a ramp toward the next different reading,
// when that reading lies within kInterpolateLookLimit visits. Example with every base index a
// visit: 10, 10, 10, 20 gives 10, 13, 16, 20. The first visit of the run keeps 10; the ramp starts
// at base index 0, so visit 1 rises by 1/3 of 10 and visit 2 by 2/3.
void Interpolate(std::span<const std::int32_t> samples, const CVisits& visits, std::int32_t limit, std::size_t begin,
                 std::size_t end, std::span<std::int32_t> results)
{
    const std::size_t count = samples.size();
    // No visit in [begin, end) looks at or beyond this one.
    const std::size_t lookEnd = std::min(count, end + kInterpolateLookLimit);
    std::size_t k = begin;
    while (k < end) {
        const std::int32_t value = samples[k];
        std::size_t equalBefore = 0;
        while (equalBefore < kInterpolateLookLimit && equalBefore < k && samples[k - 1 - equalBefore] == value)
            ++equalBefore;
        std::size_t next = k + 1;
        while (next < lookEnd && samples[next] == value)
            ++next;
        // A flat run that reaches lookEnd has no known next reading and is left flat.
        const bool ramps = value > 0 && value <= limit && next < lookEnd;
        for (; k < std::min(next, end); ++k) {
            results[k] = value;
            if (ramps && equalBefore > 0 && next - k <= kInterpolateLookLimit) {
                // Stepping back from a visit lands on the last base index of the sample before it.
                const std::int64_t startIndex = visits[k - equalBefore + 1] - std::int64_t{1};
                const double along =
                    static_cast<double>(visits[k] - startIndex) / static_cast<double>(visits[next] - startIndex);
                const double rise = along * static_cast<double>(std::int64_t{samples[next]} - value);
                results[k] = SaturatingNarrow(value + std::int64_t{SaturatingTrunc(rise)});
            }
            equalBefore = std::min(equalBefore + 1, kInterpolateLookLimit);
        }
    }
}

// A reading that differs from the last three filtered values is moved by whole pulse steps toward
// them, at most kDespikeStepLimit steps each way. Example: step 50, the two and three visits back
// both filtered to 1000, reading 1110: it drops while above 1025, to 1060 and then 1010, and 1010
// is not below 975, so it stays. The first three visits and runs of zeros pass through, and the
// result is never negative.
void DespikeStep(std::span<const std::int32_t> source, std::span<std::int32_t> results, std::size_t begin,
                 std::size_t end, const PulseStepFunction& pulseStep)
{
    for (std::size_t k = begin; k < end; ++k) {
        std::int64_t value = source[k];
        results[k] = source[k];
        if (k < 3)
            continue;
        const std::int32_t filtered2 = results[k - 2];
        const std::int32_t filtered3 = results[k - 3];
        if (value == results[k - 1] || value == filtered2 || value == filtered3)
            continue;
        if (value == 0 && source[k - 1] == 0 && source[k - 2] == 0 && source[k - 3] == 0)
            continue;
        const std::int32_t step = value > 0 ? pulseStep(static_cast<std::int32_t>(value)) : 0;
        if (step > 0) {
            const std::int64_t half = step / 2;
            const std::int64_t upper = filtered3 + half;
            for (int n = 0; n < kDespikeStepLimit && value > upper && value > step; ++n)
                value -= step;
            const std::int64_t lower = filtered2 - half;
            for (int n = 0; n < kDespikeStepLimit && value < lower; ++n)
                value += step;
        }
        results[k] = SaturatingNarrow(std::max<std::int64_t>(value, 0));
    }
}

// Works in place and may rewrite the visit before begin, which the previous piece already handed
// on. It reads the visit after the piece before this pass has reached it.
SValueRange DespikeZigzag(std::span<std::int32_t> values, std::size_t begin, std::size_t end,
                          const PulseStepFunction& pulseStep)
{
    SValueRange range;
    for (std::size_t k = begin; k < end; ++k) {
        if (k >= 2 && k + 1 < values.size() &&
            IsZigzag(values[k - 2], values[k - 1], values[k], values[k + 1], pulseStep)) {
            const double periodC = 1.0 / values[k];
            const double periodB1 = 1.0 / values[k - 1];
            const double periodB2 = 1.0 / values[k - 2];
            const double periodNx = 1.0 / values[k + 1];
            // newPeriodC is derived so that newPeriodB1 + newPeriodC equals periodB1 + periodC:
            // the two readings' total time is kept while the step between them is evened out.
            const double newPeriodB1 =
                (periodB1 + periodC) / 2 - (periodB2 + periodNx) / 2 + periodB2 + (periodNx - periodB2) / 3;
            const double newPeriodC = periodC - (newPeriodB1 - periodB1);
            // Only periods that stay positive describe readings; anything else is left as it was.
            if (newPeriodB1 > 0.0 && newPeriodC > 0.0) {
                // Adding 0.01 before truncation turns 99.999 into 100 instead of 99.
                values[k] = SaturatingTrunc(1.0 / newPeriodC + 0.01);
                values[k - 1] = SaturatingTrunc(1.0 / newPeriodB1 + 0.01);
                range.Widen(values[k - 1]);
            }
        }
        range.Widen(values[k]);
    }
    return range;
}

CZeroPass::CZeroPass(std::span<const std::int32_t> baseSamples, std::int32_t width, std::int32_t zeroIndex)
    : m_average(baseSamples, EFilterStatistic::Average, {width, 0}), m_zeroIndex(zeroIndex)
{
}

// Before the zero visit the offset is minus the trailing average, so the output is the sample
// minus that average, for example 530 - 512 = 18. From the zero visit on, the last offset is kept.
// A zero index before begin gives zeroVisit = begin, so the whole piece uses the kept offset.
void CZeroPass::Apply(std::span<const std::int32_t> source, const CVisits& visits, std::size_t begin, std::size_t end,
                      std::span<std::int32_t> results)
{
    // Before the zero index the offset follows the window average, which passes through results[k].
    const std::size_t zeroVisit = visits.FirstAtOrAfter(m_zeroIndex, begin, end);
    for (std::size_t k = begin; k < end; ++k) {
        const std::int32_t sample = source[k];
        if (k < zeroVisit) {
            // The average is evaluated one visit at a time so the window state follows the visits;
            // results[k] holds it only until it is overwritten below.
            m_average.Evaluate(visits, k, k + 1, results);
            m_offset = SaturatingNarrow(-std::int64_t{results[k]});
        }
        results[k] = SaturatingNarrow(std::int64_t{sample} + m_offset);
    }
}

} // namespace rlx
