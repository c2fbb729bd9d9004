#pragma once

#include "formats/legacy/legacy_calibration.h"
#include "formats/legacy/veltrix_format.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rlx {

class CLgvChannelContinuous;
class CLgvChannelInt;
class CVeltrixBitReader;
struct SSensorOverride;

// How a recorded input's reading becomes its sample.
enum class EVeltrixConversion {
    Rpm,        // factor k1
    Driveshaft, // factor k2
    InputShaft, // factor k3
    Flow,       // factor k4 or k5, then the calibration
    Calibrated, // the calibration, looked up by reading
    Switch,     // factor: the polarity
};

// One recorded input of a run and the channel its samples go to.
struct SVeltrixTarget {
    veltrix::SInput input{};
    CLgvChannelContinuous* channel = nullptr;
    CLgvChannelInt* integer = nullptr; // null for the switches
    EVeltrixConversion conversion = EVeltrixConversion::Calibrated;
    std::int32_t factor = 0;
    SLegacyCalibration calibration;
    const SSensorOverride* sensorOverride = nullptr;
    int decimals = 0;
};

// The sample of a calibrated reading: the matching sensor override's table at the reading's millivolts,
// or the record's own calibration.
[[nodiscard]] std::int32_t CalibratedSample(const SLegacyCalibration& calibration,
                                            const SSensorOverride* sensorOverride, std::int32_t reading, int decimals);

// Reads Veltrix frames into their channels. No input is wider than 13 bits, so each converts through a
// table of the samples of all its readings; samples reach the channels 256 at a time.
class CVeltrixFrameDecoder {
public:
    // step: base positions per frame.
    CVeltrixFrameDecoder(std::vector<SVeltrixTarget> targets, std::int32_t step);
    // Hands the samples still held to their channels.
    ~CVeltrixFrameDecoder();
    CVeltrixFrameDecoder(const CVeltrixFrameDecoder&) = delete;
    CVeltrixFrameDecoder& operator=(const CVeltrixFrameDecoder&) = delete;

    // Reads the frame of number frame at base index; false once the stream has ended.
    [[nodiscard]] bool DecodeFrame(CVeltrixBitReader& reader, std::int32_t index, std::int32_t frame);
    // Hands the samples held so far to their channels.
    void Flush();

private:
    static constexpr std::size_t kBatch = 256;

    struct SState {
        std::vector<std::int32_t> samples; // the sample of each value of the input's bits
        std::int32_t readingScale = 1;     // suspension bits count 4 each
        std::int32_t stride = 1;           // base positions between two samples
        std::array<std::int32_t, kBatch> held{};
        std::size_t count = 0;
        std::int32_t firstIndex = 0;
        std::int32_t lastRaw = 0;
    };

    [[nodiscard]] std::int32_t Convert(const SVeltrixTarget& target, std::int32_t reading) const;
    void Add(SState& state, std::uint32_t bits, std::int32_t index)
    {
        if (state.count == 0)
            state.firstIndex = index;
        state.held[state.count++] = state.samples[bits];
        state.lastRaw = static_cast<std::int32_t>(bits) * state.readingScale;
        if (state.count == kBatch)
            FlushTarget(static_cast<std::size_t>(&state - m_states.data()));
    }
    void FlushTarget(std::size_t target);

    std::vector<SVeltrixTarget> m_targets;
    std::vector<SState> m_states;
    // The targets an even and an odd frame carry, in frame order.
    std::array<std::vector<std::size_t>, 2> m_frameTargets;
    std::vector<std::int32_t> m_indexes;
};

} // namespace rlx
