#pragma once

#include "config/calibration.h"

#include <cstdint>
#include <string>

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

// The raw count in 0..1023 (or the period that stands for it in a frequency calibration) whose value
// lies nearest to value; the first of equally near counts wins.
[[nodiscard]] std::int32_t RawForValue(const CS_CALIB& calib, float value);

// Same conversion: decimals, both constants and the rows; flags, units and name are not compared.
[[nodiscard]] bool CalibrationsEqual(const CS_CALIB& a, const CS_CALIB& b);

} // namespace rlx
