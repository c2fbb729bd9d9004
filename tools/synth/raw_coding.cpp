/*
 * Inverts a sensor calibration. A target engineering value is traced back through the calibration
 * table to a scaled input. The scaling is then undone to get a raw count, analog or frequency
 * period. The count is rounded to the nearest packed word, which has a 12-bit mantissa under a
 * 4-bit exponent.
 */
#include "synth/raw_coding.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rlx {
namespace {

constexpr int kLargestExponent = 15;

struct STablePoint {
    double input;
    double value;
};

// The rows that stand for a reading: neither range markers, empty or parameter rows, nor labels.
std::vector<STablePoint> NumericPoints(const CS_CALIB& calib)
{
    std::vector<STablePoint> points;
    for (const CS_CALIB_ENTRY& entry : calib.m_entries) {
        const bool marker = entry.m_raw == kBelowRangeRaw || entry.m_raw == kAboveRangeRaw ||
                            entry.m_raw == kEmptyRowRaw || entry.m_raw == kParameterRaw;
        if (!marker && !entry.IsLabel())
            points.push_back({entry.m_raw, entry.m_value});
    }
    return points;
}

// The scaled input (what the table is looked up with) that reads as value.
double TableInputForValue(const CS_CALIB& calib, double value)
{
    const std::vector<STablePoint> points = NumericPoints(calib);
    if (points.empty())
        return value;
    // The first pair of neighbouring rows whose values bracket the target wins, interpolated
    // linearly: rows (0,0) and (100,50) give input 40 for value 20. Flat pairs are skipped so
    // nothing divides by zero.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const STablePoint& low = points[i - 1];
        const STablePoint& high = points[i];
        const double span = high.value - low.value;
        if (span == 0.0)
            continue;
        const double fraction = (value - low.value) / span;
        if (fraction >= 0.0 && fraction <= 1.0)
            return low.input + fraction * (high.input - low.input);
    }
    // Beyond the table: the nearer end.
    const STablePoint& first = points.front();
    const STablePoint& last = points.back();
    // On a tie the first row wins.
    return std::fabs(value - first.value) <= std::fabs(value - last.value) ? first.input : last.input;
}

} // namespace

std::uint16_t NearestPackedWord(double raw)
{
    // The negated test also sends NaN to 0.
    if (!(raw > 0.0))
        return 0;
    // Trying exponents from 0 upward keeps the finest resolution that fits. For raw 5000, exponent
    // 0 gives mantissa 5000, which is above 4095. Exponent 1 gives 2500, so the word is 0x19C4,
    // which decodes back to 5000.
    for (int exponent = 0; exponent <= kLargestExponent; ++exponent) {
        const double mantissa = std::round(std::ldexp(raw, -exponent));
        if (mantissa <= static_cast<double>(kPackedMantissaMask))
            return static_cast<std::uint16_t>((exponent << kPackedExponentShift) | static_cast<int>(mantissa));
    }
    return kLargestPackedWord;
}

double RawCountForValue(const CS_CALIB& calib, double value)
{
    const double input = TableInputForValue(calib, value);
    if ((calib.m_flags & SCCF_FREQUENCY) == 0)
        return calib.m_directScale != 0.0f ? input / calib.m_directScale : 0.0;
    if (input <= 0.0)
        return 0.0;
    const double multiplier = (calib.m_flags & SCCF_FREQDIV4) != 0 ? 4.0 : 1.0;
    // e.g. numerator 1000000 and input 50 give a period of 20000, or 80000 with the divide-by-4
    // flag.
    return calib.m_frequencyNumerator * multiplier / input;
}

} // namespace rlx
