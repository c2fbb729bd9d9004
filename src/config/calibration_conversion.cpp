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

SCalibrationLine LineBetween(const CS_CALIB_ENTRY& from, const CS_CALIB_ENTRY& to)
{
    return {from.m_raw, from.m_value, static_cast<double>(to.m_value) - from.m_value,
            static_cast<double>(to.m_raw) - from.m_raw};
}

// What a row gives as a result: its text when it is a label, reported with the first number met, or its
// value.
SLookup ResultOf(const CS_CALIB_ENTRY& entry, std::optional<float> firstNumeric)
{
    return entry.IsLabel() ? Label(entry.m_text, firstNumeric) : Number(entry.m_value);
}

// A row at which the table walk can stop, and the rows passed before it, which decide what the readings
// that stop there give.
struct STableStop {
    const CS_CALIB_ENTRY& row;
    const CS_CALIB_ENTRY* previous = nullptr; // the row passed last; none before the first
    std::optional<float> firstNumeric;        // the first number met up to and with this row

    [[nodiscard]] float Raw() const { return row.m_raw; }
    // What a reading equal to the row's raw gives.
    [[nodiscard]] SLookup AtRaw() const { return ResultOf(row, firstNumeric); }
    // The line that readings below the row lie on: from the row passed last to this one, when both are
    // numbers. A range row starts a line like any other row.
    [[nodiscard]] std::optional<SCalibrationLine> Line() const
    {
        if (previous == nullptr || previous->IsLabel() || row.IsLabel())
            return std::nullopt;
        return LineBetween(*previous, row);
    }
    // What readings below the row give when they lie on no line.
    [[nodiscard]] SLookup Below() const
    {
        if (previous == nullptr)
            return Label("Low", firstNumeric);
        return previous->IsLabel() ? ResultOf(*previous, firstNumeric) : Number(previous->m_value);
    }
};

// The walk over a table's rows in their order, the one both lookups follow. A reading stops at the first
// row (range markers aside) whose raw reaches it; such a row lies above every earlier one, so only those
// rows are handed to onStop, which ends the walk by giving a result. A walk no row ends gives what lies
// beyond the table. The table has rows.
template <class TOnStop> SLookup WalkTable(const std::vector<CS_CALIB_ENTRY>& entries, TOnStop onStop)
{
    const CS_CALIB_ENTRY* previous = nullptr;
    const CS_CALIB_ENTRY* aboveRange = nullptr;
    std::optional<float> firstNumeric;
    std::optional<float> lastNumeric;
    std::optional<float> highestRaw;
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
            highestRaw = entry.m_raw;
            if (const std::optional<SLookup> result = onStop(STableStop{entry, previous, firstNumeric}))
                return *result;
        }
        previous = &entry;
    }
    if (aboveRange != nullptr)
        return aboveRange->IsLabel() ? Label(aboveRange->m_text, lastNumeric) : Number(aboveRange->m_value);
    // The table clamps at its top: the last row examined, shown as a label when it is one.
    return ResultOf(entries.back(), firstNumeric);
}

// whenTrue or whenFalse, by masking their bits.
float PickIf(bool condition, float whenTrue, float whenFalse)
{
    const std::uint32_t mask = 0u - static_cast<std::uint32_t>(condition);
    return std::bit_cast<float>((std::bit_cast<std::uint32_t>(whenTrue) & mask) |
                                (std::bit_cast<std::uint32_t>(whenFalse) & ~mask));
}

SLookup LookUp(const std::vector<CS_CALIB_ENTRY>& entries, float x)
{
    return WalkTable(entries, [x](const STableStop& stop) -> std::optional<SLookup> {
        // A reading that is not a number reaches no row.
        if (!(stop.Raw() >= x))
            return std::nullopt;
        if (stop.Raw() == x)
            return stop.AtRaw();
        if (const std::optional<SCalibrationLine> line = stop.Line())
            return Number(line->At(x));
        return stop.Below();
    });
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
    if (!m_hasTable)
        return;
    const SLookup beyond = WalkTable(calib.m_entries, [this](const STableStop& stop) -> std::optional<SLookup> {
        const std::optional<SCalibrationLine> line = stop.Line();
        m_stops.push_back(
            {stop.Raw(), stop.AtRaw().value, stop.Below().value, line.has_value(), line.value_or(SCalibrationLine{})});
        return std::nullopt;
    });
    m_beyondTable = beyond.value;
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
    return PickIf(stop.raw == x, stop.atRaw, PickIf(stop.interpolates, stop.line.At(x), stop.below));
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
