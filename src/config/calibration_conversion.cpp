#include "config/calibration_conversion.h"

#include "core/text.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>

namespace rlx {
namespace {

SRawScaling ScalingOf(const CS_CALIB& calib)
{
    return {calib.m_flags, calib.m_directScale, calib.m_frequencyNumerator};
}

// The reading the table is looked up with.
float ScaledInput(const SRawScaling& scaling, std::int64_t raw)
{
    const auto rawFloat = static_cast<float>(raw);
    if ((scaling.flags & SCCF_FREQUENCY) == 0)
        return rawFloat * scaling.directScale;
    if ((scaling.flags & SCCF_TRACE) != 0)
        return rawFloat / 10000.0f;
    if (raw == 0)
        return 0.0f;
    const float quotient = scaling.frequencyNumerator / rawFloat;
    return (scaling.flags & SCCF_FREQDIV4) != 0 ? quotient * 4.0f : quotient;
}

bool IsRangeMarker(const CS_CALIB_ENTRY& entry)
{
    return entry.m_raw == kBelowRangeRaw || entry.m_raw == kAboveRangeRaw;
}

// The outcome of a table lookup: a number, or a label together with the value reported alongside it.
// The label points into the calibration, which outlives the lookup.
struct SLookup {
    std::optional<std::string_view> label;
    float value = 0.0f;
};

SLookup Number(float value)
{
    return {std::nullopt, value};
}

SLookup Label(std::string_view text, std::optional<float> reportedValue)
{
    return {text, reportedValue.value_or(0.0f)};
}

double SlopeBetween(const CS_CALIB_ENTRY& lower, const CS_CALIB_ENTRY& upper)
{
    return (static_cast<double>(upper.m_value) - lower.m_value) / (static_cast<double>(upper.m_raw) - lower.m_raw);
}

float InterpolateFrom(float lowerRaw, float lowerValue, double slope, float x)
{
    return static_cast<float>(lowerValue + (static_cast<double>(x) - lowerRaw) * slope);
}

// whenTrue or whenFalse, by masking their bits.
float PickIf(bool condition, float whenTrue, float whenFalse)
{
    const std::uint32_t mask = 0u - static_cast<std::uint32_t>(condition);
    return std::bit_cast<float>((std::bit_cast<std::uint32_t>(whenTrue) & mask) |
                                (std::bit_cast<std::uint32_t>(whenFalse) & ~mask));
}

float Interpolate(const CS_CALIB_ENTRY& lower, const CS_CALIB_ENTRY& upper, float x)
{
    return InterpolateFrom(lower.m_raw, lower.m_value, SlopeBetween(lower, upper), x);
}

SLookup LookUp(const std::vector<CS_CALIB_ENTRY>& entries, float x)
{
    const CS_CALIB_ENTRY* previous = nullptr;
    const CS_CALIB_ENTRY* aboveRange = nullptr;
    std::optional<float> firstNumeric;
    std::optional<float> lastNumeric;
    const auto resultOf = [&firstNumeric](const CS_CALIB_ENTRY& entry) {
        return entry.IsLabel() ? Label(entry.m_text, firstNumeric) : Number(entry.m_value);
    };

    for (const CS_CALIB_ENTRY& entry : entries) {
        if (IsRangeMarker(entry)) {
            if (entry.m_raw == kAboveRangeRaw)
                aboveRange = &entry;
            previous = &entry;
            continue;
        }
        if (!entry.IsLabel()) {
            if (!firstNumeric)
                firstNumeric = entry.m_value;
            lastNumeric = entry.m_value;
        }
        if (entry.m_raw == x)
            return resultOf(entry);
        if (entry.m_raw > x) {
            if (previous == nullptr)
                return Label("Low", firstNumeric);
            // A range entry says what to show out there; its marker raw is no point to interpolate from.
            if (previous->IsLabel() || IsRangeMarker(*previous))
                return resultOf(*previous);
            if (entry.IsLabel())
                return Number(previous->m_value);
            return Number(Interpolate(*previous, entry, x));
        }
        previous = &entry;
    }
    if (aboveRange != nullptr)
        return aboveRange->IsLabel() ? Label(aboveRange->m_text, lastNumeric) : Number(aboveRange->m_value);
    // The table clamps at its top: the last row examined, shown as a label when it is one.
    return resultOf(entries.back());
}

SLookup LookUpRaw(const CS_CALIB& calib, std::int64_t raw)
{
    const float x = ScaledInput(ScalingOf(calib), raw);
    // Without rows there is nothing to look up: the scaled reading is the value.
    return calib.m_entries.empty() ? Number(x) : LookUp(calib.m_entries, x);
}

// A traced calibration reports fixed point, as the channels store it.
float ReportedValue(std::uint8_t flags, float value)
{
    return (flags & SCCF_TRACE) != 0 ? value * 10000.0f : value;
}

} // namespace

CRawValueLookup::CRawValueLookup(const CS_CALIB& calib)
    : m_scaling(ScalingOf(calib)), m_hasTable(!calib.m_entries.empty())
{
    if (m_hasTable)
        LayOutTable(calib.m_entries);
}

void CRawValueLookup::LayOutTable(const std::vector<CS_CALIB_ENTRY>& entries)
{
    // The walk stops at the first row (range markers aside) whose raw reaches the reading. A row can be
    // that first row only when its raw lies above every earlier one, so the rows that can stop it have
    // increasing raws, and the first of them that reaches a reading is where the walk stops.
    const CS_CALIB_ENTRY* previous = nullptr;
    const CS_CALIB_ENTRY* aboveRange = nullptr;
    std::optional<float> firstNumeric;
    std::optional<float> lastNumeric;
    std::optional<float> highestRaw;
    const auto valueOf = [&firstNumeric](const CS_CALIB_ENTRY& entry) {
        return entry.IsLabel() ? firstNumeric.value_or(0.0f) : entry.m_value;
    };
    for (const CS_CALIB_ENTRY& entry : entries) {
        if (IsRangeMarker(entry)) {
            if (entry.m_raw == kAboveRangeRaw)
                aboveRange = &entry;
            previous = &entry;
            continue;
        }
        if (!entry.IsLabel()) {
            if (!firstNumeric)
                firstNumeric = entry.m_value;
            lastNumeric = entry.m_value;
        }
        // A raw that is not a number never stops the walk.
        if (!std::isnan(entry.m_raw) && (!highestRaw || entry.m_raw > *highestRaw)) {
            SStop stop{entry.m_raw, valueOf(entry), {}};
            if (previous == nullptr)
                stop.below = SBelow::Constant(firstNumeric.value_or(0.0f));
            else if (previous->IsLabel() || IsRangeMarker(*previous))
                stop.below = SBelow::Constant(valueOf(*previous));
            else if (entry.IsLabel())
                stop.below = SBelow::Constant(previous->m_value);
            else
                stop.below = {true, previous->m_raw, previous->m_value, SlopeBetween(*previous, entry)};
            m_stops.push_back(stop);
        }
        if (!std::isnan(entry.m_raw))
            highestRaw = highestRaw ? std::max(*highestRaw, entry.m_raw) : entry.m_raw;
        previous = &entry;
    }
    if (aboveRange != nullptr)
        m_beyondTable = aboveRange->IsLabel() ? lastNumeric.value_or(0.0f) : aboveRange->m_value;
    else
        m_beyondTable = valueOf(entries.back());
}

float CRawValueLookup::ValueOf(std::int64_t raw) const
{
    const float x = ScaledInput(m_scaling, raw);
    const float value = m_hasTable ? TableValue(x) : x;
    return ReportedValue(m_scaling.flags, value);
}

float CRawValueLookup::TableValue(float x) const
{
    if (std::isnan(x))
        return m_beyondTable;
    const std::size_t index = StopIndexOf(x);
    if (index == m_stops.size())
        return m_beyondTable;
    // Every outcome is worked out and one is picked, so that no branch waits on the reading.
    const SStop& stop = m_stops[index];
    const SBelow& below = stop.below;
    const float line = InterpolateFrom(below.raw, below.value, below.slope, x);
    return PickIf(stop.raw == x, stop.atRaw, PickIf(below.interpolates, line, below.value));
}

std::size_t CRawValueLookup::StopIndexOf(float x) const
{
    // The stops below x are counted, each comparison on its own; a longer table is halved instead, the
    // halves chosen by arithmetic rather than by a branch on the reading.
    constexpr std::size_t kCountedStops = 8;
    if (m_stops.size() <= kCountedStops) {
        std::size_t below = 0;
        for (const SStop& stop : m_stops)
            below += static_cast<std::size_t>(stop.raw < x);
        return below;
    }
    const SStop* stop = m_stops.data();
    for (std::size_t count = m_stops.size(); count > 1;) {
        const std::size_t half = count / 2;
        stop += static_cast<std::size_t>(stop[half].raw < x) * half;
        count -= half;
    }
    return static_cast<std::size_t>(stop - m_stops.data()) + static_cast<std::size_t>(stop->raw < x);
}

SConvertedValue ConvertRaw(const CS_CALIB& calib, std::int64_t raw)
{
    const SLookup lookup = LookUpRaw(calib, raw);
    SConvertedValue result;
    result.value = ReportedValue(calib.m_flags, lookup.value);
    if (lookup.label) {
        result.text = *lookup.label;
        return result;
    }
    result.text = Sprintf("%.*f", std::clamp(calib.m_decimals, 0, kMaxDecimals), static_cast<double>(lookup.value));
    if (!calib.m_units.empty())
        result.text += " " + calib.m_units;
    return result;
}

float ValueOfRaw(const CS_CALIB& calib, std::int64_t raw)
{
    return ReportedValue(calib.m_flags, LookUpRaw(calib, raw).value);
}

namespace {

// Raw counts the search tries: 0..1023 directly, or the periods whose frequency they stand for.
std::optional<std::int64_t> CandidateRaw(const CS_CALIB& calib, int i)
{
    if ((calib.m_flags & SCCF_FREQUENCY) == 0)
        return i;
    if (i == 0)
        return 0;
    float candidate = calib.m_frequencyNumerator / static_cast<float>(i);
    if ((calib.m_flags & SCCF_FREQDIV4) != 0)
        candidate *= 4.0f;
    // A nonsense numerator gives no usable count rather than an undefined conversion.
    if (!std::isfinite(candidate))
        return std::nullopt;
    constexpr float kLimit = static_cast<float>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int64_t>(std::clamp(candidate, -kLimit, kLimit));
}

} // namespace

std::int32_t RawForValue(const CS_CALIB& calib, float value)
{
    constexpr int kCandidates = 1024;
    double bestDistance = 9999999.0;
    std::int64_t bestRaw = 0;
    for (int i = 0; i < kCandidates; ++i) {
        const std::optional<std::int64_t> raw = CandidateRaw(calib, i);
        if (!raw)
            continue;
        const double distance = std::fabs(static_cast<double>(ValueOfRaw(calib, *raw)) - value);
        if (distance < bestDistance) {
            bestDistance = distance;
            bestRaw = *raw;
        }
    }
    return static_cast<std::int32_t>(bestRaw);
}

bool CalibrationsEqual(const CS_CALIB& a, const CS_CALIB& b)
{
    if (a.m_decimals != b.m_decimals || a.m_frequencyNumerator != b.m_frequencyNumerator ||
        a.m_directScale != b.m_directScale || a.m_entries.size() != b.m_entries.size())
        return false;
    for (std::size_t i = 0; i < a.m_entries.size(); ++i) {
        const CS_CALIB_ENTRY& left = a.m_entries[i];
        const CS_CALIB_ENTRY& right = b.m_entries[i];
        if (left.m_raw != right.m_raw || left.m_value != right.m_value)
            return false;
        if (left.IsLabel() && left.m_text != right.m_text)
            return false;
    }
    return true;
}

} // namespace rlx
