/*
 * Turns the bytes of a Veltrix header and session sector into a run's time base and scale factors,
 * and converts raw readings into sample values. TimeBase and Scale read the header; the factors
 * they return are then passed into RecordedLength and the converters, which keep no state of their
 * own. Every divisor goes through AtLeastOne or std::max, so a zero byte never divides by zero.
 */
#include "formats/legacy/veltrix_scale.h"

#include "core/byte_order.h"
#include "core/sample.h"
#include "formats/legacy/veltrix_format.h"

#include <algorithm>
#include <limits>

namespace rlx::veltrix {

namespace {

constexpr std::int64_t kTicksPerSecond = 12'000'000;
constexpr std::int64_t kShaftFactor = 81'000;
constexpr std::int32_t kRpmFactor = 2'592'000;
constexpr std::int32_t kSecondTableRpmFactor = 1'296'000;
constexpr std::int32_t kLargestRpmDivisor = 16;

std::int64_t AtLeastOne(std::int64_t value)
{
    return value < 1 ? 1 : value;
}

// A pulse count of 0 counts as 1: 4 pulses give 81000 / 4 = 20250, and 0 pulses give 81000.
std::int32_t ShaftFactor(std::uint8_t pulses)
{
    return static_cast<std::int32_t>(kShaftFactor / AtLeastOne(pulses));
}

// Sample values are engineering values times 10000, clamped to the sample range; e.g. 1500 rpm
// becomes 15000000 before clamping.
std::int32_t ToSample(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value * 10000, kSampIntMin, kSampIntMax));
}

} // namespace

STimeBase TimeBase(std::span<const std::uint8_t> header, bool superSampled)
{
    const std::int64_t dividers = AtLeastOne(ReadBE16(header, kClockDividerA)) * AtLeastOne(header[kClockDividerB]) *
                                  AtLeastOne(header[kClockDividerC]) * 4;
    STimeBase base;
    // A clock slower than one frame per second still gives 1; e.g. 100 frames per second give
    // frameTicks 120000, a multiple of 10, so frameTicksOdd is false.
    base.framesPerSecond = AtLeastOne(kCrystalHz / dividers);
    base.frameTicks = kTicksPerSecond / base.framesPerSecond;
    base.frameTicksOdd = base.frameTicks < 10 || base.frameTicks % 10 != 0;
    base.superSampled = superSampled;
    base.superSampleTicksOdd = superSampled && base.frameTicks % kSuperSamples != 0;
    base.timeScale = AtLeastOne(superSampled ? base.frameTicks / kSuperSamples : base.frameTicks);
    return base;
}

std::int32_t RecordedLength(std::span<const std::uint8_t> session, std::int64_t timeScale)
{
    const std::int64_t milliseconds = std::int64_t{session[kDuration]} * 3'600'000 +
                                      std::int64_t{session[kDuration + 1]} * 60'000 +
                                      std::int64_t{session[kDuration + 2]} * 1'000 + session[kDuration + 3] * 10;
    // The duration bytes are hours, minutes, seconds and hundredths, at 12000 ticks per
    // millisecond: 1 min 30.50 s is 90500 ms, or 1086000000 ticks, which is 9050 frames at
    // timeScale 120000.
    const std::int64_t units = milliseconds * 12'000 / AtLeastOne(timeScale);
    return static_cast<std::int32_t>(std::min<std::int64_t>(units, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t RpmFactor(std::int32_t divisor, bool secondTable)
{
    constexpr std::int32_t kSecondTableWithoutDivisor = 162'000;
    // A divisor of 17 or more falls back to 1, so the first table gives 2592000.
    if (divisor > kLargestRpmDivisor)
        divisor = 1;
    if (secondTable)
        return divisor == 0 ? kSecondTableWithoutDivisor : kSecondTableRpmFactor / divisor;
    return divisor == 0 ? 0 : kRpmFactor / divisor;
}

SScale Scale(std::span<const std::uint8_t> header)
{
    SScale scale;
    // A divisor of 0 counts as 1 with the first table, which has no factor for it.
    const bool secondTable = header[kRpmTable] == 2;
    const std::int32_t n = header[kRpmDivisor] == 0 && !secondTable ? 1 : header[kRpmDivisor];
    scale.k1 = RpmFactor(n, secondTable);
    scale.k2 = ShaftFactor(header[kDriveshaftPulses]);
    scale.k3 = ShaftFactor(header[kInputShaftPulses]);
    scale.k4 = ShaftFactor(header[kF1Pulses]);
    scale.k5 = ShaftFactor(header[kF2Pulses]);
    for (std::size_t k = 0; k < scale.polarity.size(); ++k)
        scale.polarity[k] = 1 - ((header[kSwitchPolarity] >> k) & 1);
    return scale;
}

double RpmPulsesPerRev(std::int32_t k1)
{
    // The quotient is an integer before the conversion, so the fraction is dropped; k1 = 162000
    // gives 8.
    return static_cast<double>(kSecondTableRpmFactor / std::max(k1, 1));
}

double ShaftPulsesPerRev(std::int32_t k)
{
    return static_cast<double>(kShaftFactor / std::max(k, 1));
}

std::int32_t RpmValue(std::int32_t k1, std::int32_t reading)
{
    return reading > 0 ? ToSample(std::int64_t{k1} * reading / 65536) : 0;
}

std::int32_t DriveshaftValue(std::int32_t k2, std::int32_t reading)
{
    const std::int64_t rpm = std::int64_t{k2} * reading * 16 / 65536;
    return rpm < 0 ? 0 : ToSample(rpm);
}

std::int32_t InputShaftValue(std::int32_t k3, std::int32_t reading)
{
    return reading > 0 ? ToSample(std::int64_t{k3} * reading * 16 / 65536) : 0;
}

std::int32_t FlowReading(std::int32_t k, std::int32_t reading)
{
    // The result stays a count narrowed to 16 bits and is not multiplied by 10000, because the
    // flow calibration converts it.
    return reading > 0 ? static_cast<std::int16_t>(std::int64_t{k} * reading * 16 / 65536) : 0;
}

std::int32_t SwitchState(std::int32_t polarity, std::int32_t reading)
{
    return reading != 0 ? polarity : 1 - polarity;
}

} // namespace rlx::veltrix
