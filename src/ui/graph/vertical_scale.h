#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace rlx::ui {

// The vertical scale of a zone's analog area, in raw sample units: the value at the bottom (base),
// the value span (range) and the spacing of its grid lines (tick step).
struct SScale {
    std::int64_t base = 0;
    std::int64_t range = 10;
    std::int64_t tickStep = 1;

    [[nodiscard]] std::int64_t Top() const { return base + range; }
    bool operator==(const SScale&) const = default;
};

// The lowest and highest value of a trace; no data when the maximum lies below the minimum.
struct SValueSpan {
    std::int64_t min = 0;
    std::int64_t max = 0;

    [[nodiscard]] bool HasData() const { return max >= min; }
};

// What a zone record says about its scale.
struct SScaleSettings {
    bool automatic = true;
    std::int64_t minscale = -327670000;
    std::int64_t maxscale = 327670000;
    std::int64_t autohighmin = 327670000; // the automatic bottom never lies above this
    std::int64_t autolowmax = -327670000; // the automatic top never lies below this
};

// What the scale dialog shows and returns for a zone: automatic or the fixed span.
struct SScaleChoice {
    bool automatic = true;
    std::int64_t minscale = 0;
    std::int64_t maxscale = 0;

    bool operator==(const SScaleChoice&) const = default;
};

// The span a zone's scale must show: its traces' data widened to the automatic limits, or the fixed
// span. A fixed span given upside down is turned round; no data at all shows an empty span at the
// limit that was given.
[[nodiscard]] SValueSpan ZoneValueSpan(const SScaleSettings& settings, std::span<const SValueSpan> traces);

// True when a span is too narrow for its base to show well: under a quarter of the base, or, for a
// base of 0, no more than one unit (10000 raw).
[[nodiscard]] bool IsNarrowSpan(std::int64_t base, std::int64_t range);

// Rounds a span to a scale of at most ten steps of 1, 2 or 5 times a power of ten. An automatic
// scale that would be narrow for its base is first widened downwards by a quarter of the base.
[[nodiscard]] SScale RoundScale(SValueSpan span, bool automatic);

// Raw units per pixel of an analog area plotHeight pixels high; at least 1.
[[nodiscard]] std::int64_t UnitsPerPixel(const SScale& scale, int plotHeight);
// The tick step doubled until grid lines lie at least minSpacing pixels apart.
[[nodiscard]] std::int64_t SpacedTickStep(const SScale& scale, int plotHeight, int minSpacing);
// The values of the grid lines: every multiple of the tick step inside the scale.
[[nodiscard]] std::vector<std::int64_t> GridValues(const SScale& scale, std::int64_t tickStep);
// The row of value v in an area whose rows are top .. bottom - 1, clamped into it.
[[nodiscard]] int RowOfValue(const SScale& scale, std::int64_t unitsPerPixel, int top, int bottom, std::int64_t v);

// A trace's own scale in a zone shared by traces of different sizes: the zone scale halved, keeping
// the upper, lower or middle half that still holds the trace, as long as the halves do not become
// narrow for their base. Nothing when the trace is narrow itself or no half holds it: it then uses
// the zone scale.
[[nodiscard]] std::optional<SScale> OwnTraceScale(const SScale& zoneScale, SValueSpan trace);

// A zone made to fit one channel: its span with a fiftieth of it added above and below.
[[nodiscard]] SValueSpan ScaleToChannelSpan(SValueSpan channel);

} // namespace rlx::ui
