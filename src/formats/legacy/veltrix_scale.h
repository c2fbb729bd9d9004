#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace rlx::veltrix {

// The sample clock of a recording, from the header's three clock dividers.
struct STimeBase {
    std::int64_t framesPerSecond = 0;
    std::int64_t frameTicks = 0; // ticks per frame
    std::int64_t timeScale = 0;  // ticks per base position: a frame, or a sixth of one when super-sampled
    bool superSampled = false;
    bool frameTicksOdd = false;       // not a multiple of 10 (or below 10)
    bool superSampleTicksOdd = false; // super-sampled and not a multiple of 6
};

// The time base of a header. A divider of 0 counts as 1 and a clock slower than one frame per second
// as one frame per second, so that no division fails.
[[nodiscard]] STimeBase TimeBase(std::span<const std::uint8_t> header, bool superSampled);

// The recording's length in base positions from the session sector's duration.
[[nodiscard]] std::int32_t RecordedLength(std::span<const std::uint8_t> session, std::int64_t timeScale);

// The scale factors of the shaft and flow counts and the switch polarities of a header.
struct SScale {
    std::int32_t k1 = 0;                    // engine RPM
    std::int32_t k2 = 0;                    // driveshaft
    std::int32_t k3 = 0;                    // input shaft
    std::int32_t k4 = 0;                    // F1
    std::int32_t k5 = 0;                    // F2
    std::array<std::int32_t, 4> polarity{}; // switch k reads as on (1) when its input is not 0
};

[[nodiscard]] SScale Scale(std::span<const std::uint8_t> header);

// The engine RPM factor k1 of a divisor n (above 16 counts as 1) from the first table or the second;
// the first has none for n = 0 and gives 0.
[[nodiscard]] std::int32_t RpmFactor(std::int32_t divisor, bool secondTable);

// The pulses per revolution the factors stand for.
[[nodiscard]] double RpmPulsesPerRev(std::int32_t k1);
[[nodiscard]] double ShaftPulsesPerRev(std::int32_t k);

// Sample values (engineering value times 10000) of a reading.
[[nodiscard]] std::int32_t RpmValue(std::int32_t k1, std::int32_t reading);
[[nodiscard]] std::int32_t DriveshaftValue(std::int32_t k2, std::int32_t reading);
[[nodiscard]] std::int32_t InputShaftValue(std::int32_t k3, std::int32_t reading);
// The flow inputs' count scaled to the reading their calibration takes.
[[nodiscard]] std::int32_t FlowReading(std::int32_t k, std::int32_t reading);
[[nodiscard]] std::int32_t SwitchState(std::int32_t polarity, std::int32_t reading);

} // namespace rlx::veltrix
