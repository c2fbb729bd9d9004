/*
 * Works out the vertical scale of a zone's analog area in raw sample units. It finds the span the
 * traces need and rounds it to at most ten grid steps. It can also narrow the scale for a small
 * trace and maps a scale to pixel rows and grid lines. The functions keep no state. RoundScale
 * returns a base and range that are whole multiples of its tick step; the pixel helpers and
 * OwnTraceScale take a scale like that.
 */
#include "ui/graph/vertical_scale.h"

#include "core/sample.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace rlx::ui {

namespace {

constexpr int kMaxSteps = 10;
// kMaxGridLines caps the values GridValues returns, and kMaxHalvings caps the rounds of
// OwnTraceScale.
constexpr int kMaxGridLines = 1000;
constexpr int kMaxHalvings = 64;
constexpr std::int64_t kUnit = 10000; // one engineering unit in raw samples

// FloorDiv and CeilDiv round towards minus and plus infinity for the positive divisors passed
// here: FloorDiv(-7, 10) is -1 and CeilDiv(7, 10) is 1, where plain division gives 0.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor)
{
    return value / divisor - (value % divisor != 0 && value < 0 ? 1 : 0);
}

std::int64_t CeilDiv(std::int64_t value, std::int64_t divisor)
{
    return value / divisor + (value % divisor != 0 && value > 0 ? 1 : 0);
}

// While the span counts more than maxCount steps, bottom and top are divided outwards by factor and
// the step grows by it.
void CoarsenSteps(std::int64_t& bottom, std::int64_t& top, std::int64_t& step, std::int64_t factor,
                  std::int64_t maxCount)
{
    while (top - bottom > maxCount) {
        bottom = FloorDiv(bottom, factor);
        top = CeilDiv(top, factor);
        step *= factor;
    }
}

bool Holds(const SScale& scale, SValueSpan trace)
{
    return scale.base <= trace.min && trace.max <= scale.Top();
}

} // namespace

SValueSpan ZoneValueSpan(const SScaleSettings& settings, std::span<const SValueSpan> traces)
{
    if (!settings.automatic)
        return {std::min(settings.minscale, settings.maxscale), std::max(settings.minscale, settings.maxscale)};
    SValueSpan span{kSampIntMax, kSampIntMin};
    for (const SValueSpan& trace : traces) {
        if (!trace.HasData())
            continue;
        span.min = std::min(span.min, trace.min);
        span.max = std::max(span.max, trace.max);
    }
    // The limits only widen: the bottom is pulled down to autohighmin and the top is raised to
    // autolowmax where the data does not already reach them.
    span.min = std::min(span.min, settings.autohighmin);
    span.max = std::max(span.max, settings.autolowmax);
    // A span still empty here collapses onto its bottom if a limit moved that, else onto its top,
    // else onto 0.
    if (!span.HasData()) {
        if (span.min != kSampIntMax)
            span.max = span.min;
        else if (span.max != kSampIntMin)
            span.min = span.max;
        else
            span = {0, 0};
    }
    return span;
}

bool IsNarrowSpan(std::int64_t base, std::int64_t range)
{
    if (base == 0)
        return range <= kUnit;
    // The percent is an integer, truncated and signed like the base. Base 40000 with range 5000
    // gives 12 and is narrow, and so is base -40000, which gives -12.
    const std::int64_t percent = range * 100 / base;
    return percent > -25 && percent < 25;
}

SScale RoundScale(SValueSpan span, bool automatic)
{
    std::int64_t base = std::min(span.min, span.max);
    std::int64_t range = std::abs(span.max - span.min);
    if (range == 0)
        range = 10;
    if (automatic && IsNarrowSpan(base, range)) {
        // Widened downwards whatever the sign of the base, so that the top stays where the data ends.
        const std::int64_t quarter = std::abs(base) / 4;
        // Example: 40000 .. 45000 is narrow, so a quarter of 10000 makes it 30000 .. 45000.
        range += quarter;
        base -= quarter;
    }
    std::int64_t bottom = base;
    std::int64_t top = base + range;
    std::int64_t step = 1;
    // Example without widening: 0 .. 1234 coarsens by 10 to 0 .. 124 (step 10) and then to 0 .. 13
    // (step 100). It passes the 5 stage at 13 and halves to 0 .. 7 (step 200), giving base 0,
    // range 1400 and tick step 200.
    CoarsenSteps(bottom, top, step, 10, 5 * kMaxSteps);
    CoarsenSteps(bottom, top, step, 5, 25);
    CoarsenSteps(bottom, top, step, 2, kMaxSteps);
    return {bottom * step, (top - bottom) * step, step};
}

std::int64_t UnitsPerPixel(const SScale& scale, int plotHeight)
{
    const std::int64_t rows = plotHeight - 1;
    return std::max<std::int64_t>(rows > 0 ? scale.range / rows : scale.range, 1);
}

std::int64_t SpacedTickStep(const SScale& scale, int plotHeight, int minSpacing)
{
    const std::int64_t unitsPerPixel = UnitsPerPixel(scale, plotHeight);
    // Example: a range of 1400 over 101 rows is 14 units per pixel. Steps of 200 then lie 14
    // pixels apart, so a minSpacing of 20 doubles the step to 400.
    std::int64_t step = std::max<std::int64_t>(scale.tickStep, 1);
    // Past the whole range one line is all there is; doubling further changes nothing.
    while (step / unitsPerPixel < minSpacing && step <= scale.range)
        step *= 2;
    return step;
}

std::vector<std::int64_t> GridValues(const SScale& scale, std::int64_t tickStep)
{
    std::vector<std::int64_t> values;
    if (tickStep <= 0)
        return values;
    // Starts at the first multiple at or above the base: base -130 with step 50 starts at -100.
    for (std::int64_t value = CeilDiv(scale.base, tickStep) * tickStep;
         value <= scale.Top() && values.size() < kMaxGridLines; value += tickStep)
        values.push_back(value);
    return values;
}

int RowOfValue(const SScale& scale, std::int64_t unitsPerPixel, int top, int bottom, std::int64_t v)
{
    if (bottom <= top)
        return top;
    // The base sits on row bottom - 1 and higher values go up: base 0, 14 units per pixel and rows
    // 0 .. 100 put 1400 on row 0.
    const std::int64_t row = bottom - 1 - (v - scale.base) / std::max<std::int64_t>(unitsPerPixel, 1);
    return static_cast<int>(std::clamp<std::int64_t>(row, top, bottom - 1));
}

std::optional<SScale> OwnTraceScale(const SScale& zoneScale, SValueSpan trace)
{
    if (!trace.HasData() || IsNarrowSpan(trace.min, trace.max - trace.min))
        return std::nullopt;
    std::optional<SScale> own;
    SScale current = zoneScale;
    for (int halving = 0; halving < kMaxHalvings; ++halving) {
        const std::int64_t half = current.range / 2;
        if (half <= 0)
            break;
        // The upper, lower and middle halves are tried in that order, and the first one that holds
        // the trace wins. Each keeps the zone's tick step.
        const std::array<SScale, 3> halves{SScale{current.Top() - half, half, zoneScale.tickStep},
                                           SScale{current.base, half, zoneScale.tickStep},
                                           SScale{current.base + current.range / 4, half, zoneScale.tickStep}};
        const auto fitting =
            std::find_if(halves.begin(), halves.end(), [trace](const SScale& scale) { return Holds(scale, trace); });
        // Example: zone 0 .. 1400 with trace 800 .. 1300 keeps the upper half, 700 .. 1400. It
        // then stops, because no half of 350 holds the trace.
        if (fitting == halves.end() || IsNarrowSpan(fitting->base, fitting->range))
            break;
        current = *fitting;
        own = current;
    }
    return own;
}

SValueSpan ScaleToChannelSpan(SValueSpan channel)
{
    // The margin is an integer: 0 .. 1000 becomes -20 .. 1020.
    const std::int64_t margin = (channel.max - channel.min) / 50;
    return {channel.min - margin, channel.max + margin};
}

} // namespace rlx::ui
