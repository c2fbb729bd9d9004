/*
 * Turns header bytes into scale factors and raw pulse readings into fixed-point samples. Each
 * factor function takes a divisor or pulse count from the header, divides a numerator by it and
 * keeps a few entries of the logger's own tables. Each value function multiplies a reading by its
 * factor, divides by 65536 and scales by 10000 through LimitedSample.
 */
#include "formats/legacy/chronova_scale.h"

#include "core/sample.h"

#include <algorithm>

namespace rlx {

namespace {

constexpr std::int32_t kDragFirstNumerator = 1'875'000;
constexpr std::int32_t kLargestDivisor = 16;

} // namespace

std::int32_t EngineDivisor(std::uint8_t headerByte)
{
    // Example: 20 gives 1 and 16 gives 16, while 0 passes through as 0, which both engine factor
    // functions handle themselves.
    return headerByte > kLargestDivisor ? 1 : headerByte;
}

std::int32_t DragEngineFactor(std::uint8_t divisorByte, bool secondTable)
{
    const std::int32_t n = EngineDivisor(divisorByte);
    if (secondTable)
        return n == 0 ? 117'187 : kDragEngineNumerator / n;
    // The logger's own table rounds this one entry differently.
    if (n == 10)
        return 187'510;
    // Its table holds 0 for n = 0, which would leave the engine without pulses per revolution; such
    // a header is read as n = 1.
    return kDragFirstNumerator / std::max(n, 1);
}

std::int32_t StandardEngineFactor(std::uint8_t divisorByte, bool secondTable)
{
    const std::int32_t n = EngineDivisor(divisorByte);
    // Checked before the table choice, so n = 0 gives the same factor from both tables.
    if (n == 0)
        return 58'593;
    if (secondTable)
        return kStandardEngineNumerator / n;
    // Two entries of the logger's own table differ from the quotient.
    if (n == 3)
        return 312'420;
    if (n == 11)
        return 85'222;
    return kDragEngineNumerator / n;
}

std::int32_t ShaftFactor(std::uint8_t pulsesPerRev)
{
    return kShaftNumerator / std::max<std::int32_t>(pulsesPerRev, 1);
}

double PulsesPerRev(std::int32_t numerator, std::int32_t factor)
{
    // The quotient is taken in integers before conversion: 937'500 / 234'375 gives 4.0, and any
    // remainder is dropped.
    return factor > 0 ? static_cast<double>(numerator / factor) : 1.0;
}

std::int32_t LimitedSample(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, kSampIntMin, kSampIntMax));
}

std::int32_t EngineRpmValue(std::int32_t reading, std::int32_t k1)
{
    if (reading <= 0)
        return 0;
    // Dividing by 65536 before scaling drops the fraction: k1 = 468'750 and reading 100 give 715
    // RPM, stored as 7'150'000.
    return LimitedSample(std::int64_t{k1} * reading / 65536 * 10000);
}

std::int32_t DriveshaftRpmValue(std::int32_t reading, std::int32_t k2)
{
    // The mask keeps bits 0 to 10, so the switch bits stored above them never count as pulses.
    const std::int64_t rpm = std::int64_t{reading & 0x7FF} * k2 * 16 / 65536;
    return rpm < 0 ? 0 : LimitedSample(rpm * 10000);
}

std::int32_t InputShaftRpmValue(std::int32_t reading, std::int32_t k3)
{
    if (reading <= 0)
        return 0;
    return LimitedSample(std::int64_t{k3} * reading * 16 / 65536 * 10000);
}

std::int32_t SpeedValue(std::int32_t reading, std::int32_t kM)
{
    const std::int64_t tenths = std::int64_t{reading & 0x7FF} * kM / 655'360;
    return tenths < 0 ? 0 : LimitedSample(tenths * 1000);
}

} // namespace rlx
