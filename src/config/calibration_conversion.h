#pragma once

#include "config/calibration.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rlx {

struct SConvertedValue {
    std::string text; // what to show, with the units after a numeric result
    float value = 0.0f;
};

// A raw count through a calibration. Hardware counts are unsigned; user-calculated channels pass their
// signed fixed-point samples, hence the wide signed type.
[[nodiscard]] SConvertedValue ConvertRaw(const CS_CALIB& calib, std::int64_t raw);

// The value only; the text (and with it the units) does not matter. Allocates nothing, for decoders.
[[nodiscard]] float ValueOfRaw(const CS_CALIB& calib, std::int64_t raw);

// How a calibration scales a raw count into the reading its table is looked up with.
struct SRawScaling {
    std::uint8_t flags = 0;
    float directScale = 0.0f;
    float frequencyNumerator = 0.0f;
};

// ValueOfRaw of one calibration, made ready for many raw counts: the table's rows are laid out once as
// the increasing readings at which a lookup stops, so a count is found by a binary search instead of a
// walk over the rows, and interpolation slopes are worked out once. Gives exactly what ValueOfRaw gives
// for the calibration as it was when this was made.
class CRawValueLookup {
public:
    explicit CRawValueLookup(const CS_CALIB& calib);

    [[nodiscard]] float ValueOf(std::int64_t raw) const;

private:
    // The value of readings below a stop and above the stop before it: a constant, or a straight line.
    struct SBelow {
        bool interpolates = false;
        float raw = 0.0f;
        float value = 0.0f;
        double slope = 0.0;

        static SBelow Constant(float value) { return {false, 0.0f, value, 0.0}; }
    };
    // A row at which a lookup can stop: readings equal to its raw take atRaw.
    struct SStop {
        float raw = 0.0f;
        float atRaw = 0.0f;
        SBelow below;
    };

    void LayOutTable(const std::vector<CS_CALIB_ENTRY>& entries);
    [[nodiscard]] float TableValue(float x) const;
    // The first stop whose raw reaches x; the number of stops when none does.
    [[nodiscard]] std::size_t StopIndexOf(float x) const;

    SRawScaling m_scaling;
    bool m_hasTable = false;
    std::vector<SStop> m_stops;
    // Readings beyond every stop, or not a number.
    float m_beyondTable = 0.0f;
};

// The raw count in 0..1023 (or the period that stands for it in a frequency calibration) whose value
// lies nearest to value; the first of equally near counts wins.
[[nodiscard]] std::int32_t RawForValue(const CS_CALIB& calib, float value);

// Same conversion: decimals, both constants and the rows; flags, units and name are not compared.
[[nodiscard]] bool CalibrationsEqual(const CS_CALIB& a, const CS_CALIB& b);

} // namespace rlx
