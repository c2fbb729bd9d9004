#pragma once

#include <cstdint>

namespace rlx {

// Scale factors of the Chronova loggers: a reading counts pulses per sample period and becomes
// RPM (or speed) through a factor taken from the header. Values are fixed point (times 10000) and
// limited to what an integer sample holds.

// The engine RPM divisor n of the header; values above 16 count as 1.
[[nodiscard]] std::int32_t EngineDivisor(std::uint8_t headerByte);

// Engine RPM factor k1 of the Zav Iror and Drag loggers for the header's divisor byte;
// secondTable when the header selects the second table.
[[nodiscard]] std::int32_t DragEngineFactor(std::uint8_t divisorByte, bool secondTable);
// The same for the Standard logger, whose tables differ.
[[nodiscard]] std::int32_t StandardEngineFactor(std::uint8_t divisorByte, bool secondTable);
// Driveshaft (k2) and input-shaft (k3) factor for the header's pulses per revolution (0 counts as 1).
[[nodiscard]] std::int32_t ShaftFactor(std::uint8_t pulsesPerRev);

// Pulses per revolution of a channel whose factor is numerator / pulses; a factor of 0 (which no
// table gives) counts as one pulse rather than dividing by zero.
[[nodiscard]] double PulsesPerRev(std::int32_t numerator, std::int32_t factor);

// The numerators the engine and shaft factors are divided from.
inline constexpr std::int32_t kDragEngineNumerator = 937'500;
inline constexpr std::int32_t kStandardEngineNumerator = 468'750;
inline constexpr std::int32_t kShaftNumerator = 58'593;

// A fixed-point sample from engineering units times 10000, kept within what a sample holds.
[[nodiscard]] std::int32_t LimitedSample(std::int64_t value);

// Engine RPM sample of reading r with factor k1; readings of 0 and below read 0.
[[nodiscard]] std::int32_t EngineRpmValue(std::int32_t reading, std::int32_t k1);
// Driveshaft RPM sample: only the low eleven bits of the reading count pulses.
[[nodiscard]] std::int32_t DriveshaftRpmValue(std::int32_t reading, std::int32_t k2);
// Input-shaft RPM sample; readings of 0 and below read 0.
[[nodiscard]] std::int32_t InputShaftRpmValue(std::int32_t reading, std::int32_t k3);
// Standard speed sample in MPH from the low eleven bits with speed factor kM.
[[nodiscard]] std::int32_t SpeedValue(std::int32_t reading, std::int32_t kM);

// A switch reading as the state it means: polarity when the bit is set, the opposite when clear.
[[nodiscard]] constexpr std::int32_t SwitchState(bool bitSet, std::int32_t polarity)
{
    return bitSet ? polarity : 1 - polarity;
}

} // namespace rlx
