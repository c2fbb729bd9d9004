#pragma once

#include "config/calibration.h"

#include <cstdint>

namespace rlx {

// Sample packets carry a raw count as a 16-bit packed word: a 12-bit mantissa with a 4-bit exponent
// above it, so that long frequency periods and wide analog readings fit.
inline constexpr std::uint32_t kPackedMantissaMask = 0xFFF;
inline constexpr int kPackedExponentShift = 12;
inline constexpr std::uint16_t kLargestPackedWord = 0xFFFF;

// The raw count the decoder reads from a packed word: the shifted mantissa wraps at 32 bits, and the
// calibration reads the count as unsigned.
[[nodiscard]] constexpr std::uint32_t RawOfPackedWord(std::uint32_t word)
{
    return (word & kPackedMantissaMask) << ((word >> kPackedExponentShift) & 31);
}

// The packed word nearest to a raw count: the smallest exponent that holds it, mantissa rounded.
// Counts below 0 give 0; counts beyond the largest word give the largest word.
[[nodiscard]] std::uint16_t NearestPackedWord(double raw);

// The raw count whose reading through the calibration is the value: the table read backwards along
// its numeric rows (clamped to its ends), then the scaling undone. A frequency calibration gives the
// period, and 0 for a value of 0 or less (no pulses). Fine grained, unlike the 1024-step search the
// configuration dialogs use.
[[nodiscard]] double RawCountForValue(const CS_CALIB& calib, double value);

} // namespace rlx
