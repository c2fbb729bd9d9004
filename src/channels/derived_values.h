// The arithmetic of the derived channels on fixed-point samples (engineering value x 10000). Products
// that outgrow 32 bits are taken in 64 bits or in doubles. A product with a factor of 0 is 0 without its
// divisions: a run spends most of its steps standing still.
#pragma once

#include "core/sample.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace rlx {

inline constexpr double kFeetPerSecondSquaredPerG = 32.2;
inline constexpr double kSecondsPerHour = 3600.0;
inline constexpr double kFeetPerMile = 5280.0;
inline constexpr double kRpmTorquePerHorsepower = 5252.0;
// Pounds x g x MPH per horsepower (375), times the 10000 of each of the two fixed-point factors.
inline constexpr double kPowerDivisor = 3'750'000.0;

// A computed fixed-point value as a sample: limited to the sample range, truncated toward zero; a value
// that is not a number is 0.
[[nodiscard]] inline std::int32_t FixedSample(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<std::int32_t>(std::clamp(value, double{kSampIntMin}, double{kSampIntMax}));
}

// The quotient of two samples, truncated toward zero; 32-bit division is the cheaper, and only the lowest
// sample over -1 would not fit it.
[[nodiscard]] inline std::int64_t SampleQuotient(std::int32_t dividend, std::int32_t divisor)
{
    if (divisor == -1)
        return -std::int64_t{dividend};
    return dividend / divisor;
}

// Slip of the part driving at rpm `driving` over the part it drives at `driven`, in percent: 100 x (1 -
// driven / driving), kept within 0 to 100. An engine below 1 RPM slips nothing.
[[nodiscard]] inline std::int32_t SlipSample(std::int32_t driving, std::int32_t driven)
{
    constexpr std::int64_t kFull = 1'000'000; // 100.00 %
    constexpr std::int64_t kRatioLimit = 3'276'700;
    const std::int32_t drivingRpm = driving / 10000;
    if (drivingRpm == 0)
        return 0;
    const std::int64_t ratio = SampleQuotient(driven, drivingRpm);
    if (ratio > kRatioLimit)
        return static_cast<std::int32_t>(kFull);
    if (ratio < -kRatioLimit)
        return 0;
    return static_cast<std::int32_t>(std::max<std::int64_t>(std::min(kFull, kFull - 100 * ratio), 0));
}

// The gear ratio of the shaft turning at `source` over the driveshaft, limited to -1.00 ... 5.00; a
// standing driveshaft under a turning source reads the top of the range.
[[nodiscard]] inline std::int32_t GearRatioSample(std::int32_t source, std::int32_t driveshaft)
{
    constexpr std::int64_t kHighest = 50'000;
    constexpr std::int64_t kLowest = -10'000;
    constexpr std::int64_t kRatioLimit = 3'276'700;
    const std::int32_t driveshaftRpm = driveshaft / 10000;
    if (driveshaftRpm == 0)
        return source != 0 ? static_cast<std::int32_t>(kHighest) : 0;
    const std::int64_t ratio = SampleQuotient(source, driveshaftRpm);
    if (ratio > kRatioLimit)
        return static_cast<std::int32_t>(kHighest);
    if (ratio < -kRatioLimit)
        return 0;
    return static_cast<std::int32_t>(std::clamp(ratio, kLowest, kHighest));
}

// MPH from the sum of accelerometer samples (g) over the run so far.
[[nodiscard]] inline std::int32_t AccelSpeedSample(std::int64_t accelSum, double samplesPerSecond)
{
    const double speed =
        static_cast<double>(accelSum) * kFeetPerSecondSquaredPerG / samplesPerSecond * kSecondsPerHour / kFeetPerMile;
    return FixedSample(std::max(0.0, speed));
}

// Horsepower of a car of weightPounds accelerating at `accel` (g) while going `speed` (MPH); never negative.
[[nodiscard]] inline std::int32_t PowerSample(int weightPounds, std::int32_t accel, std::int32_t speed)
{
    if (accel == 0 || speed == 0)
        return 0;
    const double power = static_cast<double>(weightPounds) * accel * speed / kPowerDivisor;
    return FixedSample(std::max(0.0, power));
}

// Horsepower of `torque` (lb-ft) at engine RPM e.
[[nodiscard]] inline std::int32_t TorquePowerSample(std::int32_t torque, std::int32_t engine)
{
    constexpr std::int64_t kDivisor = 5252 * 10000;
    if (torque == 0 || engine == 0)
        return 0;
    return FixedSample(static_cast<double>(std::int64_t{torque} * engine / kDivisor));
}

// Torque (lb-ft) that `power` (HP) means at engine RPM e; 0 when the engine stands. Taken in doubles: the
// power is far below the RPM, so an integer quotient would always be 0.
[[nodiscard]] inline std::int32_t TorqueSample(std::int32_t power, std::int32_t engine)
{
    if (power == 0 || engine == 0)
        return 0;
    return FixedSample(static_cast<double>(power) / engine * kRpmTorquePerHorsepower * 10000.0);
}

// Feet covered at the speeds summed so far (MPH), one sample period each.
[[nodiscard]] inline std::int32_t DistanceOfSpeedsSample(std::int64_t speedSum, double samplesPerSecond)
{
    const double feet = static_cast<double>(speedSum) / samplesPerSecond * kFeetPerMile / kSecondsPerHour;
    return FixedSample(std::max(0.0, feet));
}

// MPH of a step of `feet` over one sample period; never negative.
[[nodiscard]] inline std::int32_t SpeedOfStepSample(std::int64_t feet, double samplesPerSecond)
{
    if (feet == 0)
        return 0;
    const double speed = static_cast<double>(feet) * samplesPerSecond * kSecondsPerHour / kFeetPerMile;
    return FixedSample(std::max(0.0, speed));
}

// Acceleration (g) of a change of `speed` (MPH) over one sample period.
[[nodiscard]] inline std::int32_t AccelOfStepSample(std::int64_t speed, double samplesPerSecond)
{
    if (speed == 0)
        return 0;
    return FixedSample(static_cast<double>(speed) * samplesPerSecond * kFeetPerMile / kSecondsPerHour /
                       kFeetPerSecondSquaredPerG);
}

// A running sum of samples and its conversion, worked out again only when the sum moved.
template <std::int32_t (*TConversion)(std::int64_t sum, double samplesPerSecond)> class CRunningSum {
public:
    explicit CRunningSum(double samplesPerSecond) : m_samplesPerSecond(samplesPerSecond) {}

    // The conversion of the sum with sample added.
    [[nodiscard]] std::int32_t Add(std::int32_t sample)
    {
        if (sample != 0 || !m_known) {
            m_sum += sample;
            m_value = TConversion(m_sum, m_samplesPerSecond);
            m_known = true;
        }
        return m_value;
    }

private:
    double m_samplesPerSecond;
    std::int64_t m_sum = 0;
    std::int32_t m_value = 0;
    bool m_known = false;
};

} // namespace rlx
