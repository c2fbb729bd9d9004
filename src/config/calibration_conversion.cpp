#include "config/calibration_conversion.h"

#include "core/text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace rlx {
namespace {

// The reading the table is looked up with.
float ScaledInput(const CS_CALIB& calib, std::int64_t raw)
{
    const auto rawFloat = static_cast<float>(raw);
    if ((calib.m_flags & SCCF_FREQUENCY) == 0)
        return rawFloat * calib.m_directScale;
    if ((calib.m_flags & SCCF_TRACE) != 0)
        return rawFloat / 10000.0f;
    if (raw == 0)
        return 0.0f;
    const float quotient = calib.m_frequencyNumerator / rawFloat;
    return (calib.m_flags & SCCF_FREQDIV4) != 0 ? quotient * 4.0f : quotient;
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

float Interpolate(const CS_CALIB_ENTRY& lower, const CS_CALIB_ENTRY& upper, float x)
{
    const double slope =
        (static_cast<double>(upper.m_value) - lower.m_value) / (static_cast<double>(upper.m_raw) - lower.m_raw);
    return static_cast<float>(lower.m_value + (static_cast<double>(x) - lower.m_raw) * slope);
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
    const float x = ScaledInput(calib, raw);
    // Without rows there is nothing to look up: the scaled reading is the value.
    return calib.m_entries.empty() ? Number(x) : LookUp(calib.m_entries, x);
}

// A traced calibration reports fixed point, as the channels store it.
float ReportedValue(const CS_CALIB& calib, float value)
{
    return (calib.m_flags & SCCF_TRACE) != 0 ? value * 10000.0f : value;
}

} // namespace

SConvertedValue ConvertRaw(const CS_CALIB& calib, std::int64_t raw)
{
    const SLookup lookup = LookUpRaw(calib, raw);
    SConvertedValue result;
    result.value = ReportedValue(calib, lookup.value);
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
    return ReportedValue(calib, LookUpRaw(calib, raw).value);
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
