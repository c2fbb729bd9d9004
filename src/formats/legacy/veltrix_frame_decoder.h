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
// table of the samples of all its readings. Storing in a channel costs per call, so the values of 512
// frames are held per input and reach its channel in one call.
class CVeltrixFrameDecoder {
public:
    // step: base positions per frame. The frames start at base index 0.
    CVeltrixFrameDecoder(std::vector<SVeltrixTarget> targets, std::int32_t step);
    // Hands the samples still held to their channels.
    ~CVeltrixFrameDecoder();
    CVeltrixFrameDecoder(const CVeltrixFrameDecoder&) = delete;
    CVeltrixFrameDecoder& operator=(const CVeltrixFrameDecoder&) = delete;

    // Reads the next frame; false once the stream has ended (the values before its end still count).
    [[nodiscard]] bool DecodeFrame(CVeltrixBitReader& reader);
    // Hands the samples held so far to their channels.
    void Flush();

private:
    // Frames whose values are held before they go to the channels.
    static constexpr std::int32_t kFramesHeld = 512;

    struct SState {
        std::vector<std::int32_t> samples; // the sample of each value of the input's bits
        std::vector<std::uint16_t> held;   // the values' bits, for kFramesHeld frames
        std::int32_t readingScale = 1;     // suspension bits count 4 each
        std::int32_t stride = 1;           // base positions between two samples
        std::int32_t firstIndex = 0;       // of the first value held
    };
    // Where an input's values lie in a frame.
    struct SPlace {
        std::size_t target = 0;
        std::int32_t bits = 0; // per value
        // Six for a suspension input, at consecutive base positions: a run that records one is super-sampled,
        // so its frames lie six base positions apart.
        std::int32_t values = 1;
    };

    [[nodiscard]] std::int32_t Convert(const SVeltrixTarget& target, std::int32_t reading) const;
    // The next frame's values. read(bits, count, held) puts the next count values of bits each into held
    // and says how many it put there: fewer once the stream has ended.
    template <class TRead> [[nodiscard]] bool DecodeValues(TRead read)
    {
        for (const SPlace& place : m_places[static_cast<std::size_t>(m_frames % 2)]) {
            std::uint16_t*& next = m_next[place.target];
            const std::int32_t got = read(place.bits, place.values, next);
            next += got;
            if (got < place.values)
                return false;
        }
        return true;
    }
    void FlushTarget(std::size_t target);

    std::vector<SVeltrixTarget> m_targets;
    std::vector<SState> m_states;
    // Where each target's next value goes in its held values.
    std::vector<std::uint16_t*> m_next;
    // The places of an even and an odd frame, in frame order, and the bits they take.
    std::array<std::vector<SPlace>, 2> m_places;
    std::array<std::size_t, 2> m_frameBits{};
    std::int32_t m_frames = 0; // read whole
    // The samples of the values held, on their way to a channel.
    std::vector<std::int32_t> m_values;
};

} // namespace rlx
