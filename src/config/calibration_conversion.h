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

// The straight line between two table rows, kept as the four numbers its arithmetic takes. A reading x
// gives value + (x - raw) x rise / run, worked out in double precision from left to right (the product
// before the division) and rounded to a float only at the end, so that every reading lands on the same
// last digit whichever way the table is looked up.
struct SCalibrationLine {
    double raw = 0.0; // of the row the line starts from
    double value = 0.0;
    double rise = 0.0; // value of the row it runs to, less value
    double run = 1.0;  // raw of the row it runs to, less raw

    [[nodiscard]] float At(float x) const
    {
        return static_cast<float>(value + (static_cast<double>(x) - raw) * rise / run);
    }
};

// ValueOfRaw of one calibration, made ready for many raw counts: the rows at which the table walk can
// stop are laid out once, in increasing order, so a count is found by a binary search instead of a walk
// over the rows. Gives exactly what ValueOfRaw gives for the calibration as it was when this was made.
class CRawValueLookup {
public:
    explicit CRawValueLookup(const CS_CALIB& calib);

    [[nodiscard]] float ValueOf(std::int64_t raw) const;

private:
    // A row at which a lookup can stop: readings equal to its raw take atRaw, readings below it (and
    // above the stop before it) the point on the line or, without one, below.
    struct SStop {
        float raw = 0.0f;
        float atRaw = 0.0f;
        float below = 0.0f;
        bool interpolates = false;
        SCalibrationLine line;
    };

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
