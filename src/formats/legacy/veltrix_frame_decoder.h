#pragma once

#include "formats/legacy/legacy_calibration.h"
#include "formats/legacy/veltrix_format.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace rlx {

class CLgvChannelContinuous;
class CLgvChannelInt;
class CVeltrixBitCursor;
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

// What one call of CVeltrixFrameDecoder::DecodeFrames read.
struct SVeltrixFramesRead {
    std::int32_t frames = 0; // whole frames
    bool ended = false;      // the stream ended before the frames asked for
};

// Reads Veltrix frames into their channels. No input is wider than 13 bits, so in a run whose values of an
// input outnumber the readings it may have, the input converts through a table of the samples of all its
// readings, each worked out the first time its reading comes; in a shorter run each value converts on its
// own, as a table would cost more than it saves. Storing in a channel costs per call, and a frame's
// layout is the same in every even and every odd frame: the frames of a call are held whole, and each input's values
// are taken from them in one sweep and reach its channel in one call.
class CVeltrixFrameDecoder {
public:
    // The most frames one call reads.
    static constexpr std::int32_t kFramesPerCall = 512;

    // step: base positions per frame. The frames start at base index 0.
    CVeltrixFrameDecoder(std::vector<SVeltrixTarget> targets, std::int32_t step);

    // The frames the run holds at most, which decide for each input whether a table pays; without it
    // every input converts through its table.
    void ExpectFrames(std::int64_t frames);

    // Reads the next frames, at most frames and kFramesPerCall, and hands their samples to the channels.
    // When the stream ends within a frame, the values of that frame before its end still count.
    [[nodiscard]] SVeltrixFramesRead DecodeFrames(CVeltrixBitReader& reader, std::int32_t frames);

    // The whole frames, from the first one on, that bits hold; none when frames hold no bits, so that
    // any number of them fit.
    [[nodiscard]] std::optional<std::int64_t> FramesHeldBy(std::int64_t bits) const;

private:
    // A table entry not worked out yet, every byte the same so that a page is marked with one memset; a
    // sample that happens to equal it is only worked out again.
    static constexpr unsigned char kUnconvertedByte = 0x80;
    static constexpr auto kUnconverted = static_cast<std::int32_t>(0x80808080u);

    // The sample of each reading of an input, kUnconverted until worked out. The table is held in pages
    // made as readings first fall in them: a short run pays for the few pages its readings reach.
    class CSampleTable {
    public:
        explicit CSampleTable(std::int32_t bits = 0)
            : m_pages(std::max<std::size_t>((std::size_t{1} << bits) >> kPageBits, 1))
        {
        }

        [[nodiscard]] std::int32_t& operator[](std::uint32_t reading)
        {
            std::unique_ptr<Page>& page = m_pages[reading >> kPageBits];
            if (!page) {
                page = std::make_unique_for_overwrite<Page>();
                std::memset(page->data(), kUnconvertedByte, sizeof(Page));
            }
            return (*page)[reading & ((1u << kPageBits) - 1)];
        }

    private:
        static constexpr std::uint32_t kPageBits = 8;
        using Page = std::array<std::int32_t, std::size_t{1} << kPageBits>;
        std::vector<std::unique_ptr<Page>> m_pages;
    };

    // Where an input's values lie in the frames and what becomes of them.
    struct SInputState {
        CSampleTable samples;
        std::int32_t bits = 0; // per value
        // Six for a suspension input, at consecutive base positions: a run that records one is super-sampled,
        // so its frames lie six base positions apart.
        std::int32_t values = 1;
        std::int32_t readingScale = 1; // suspension bits count 4 each
        std::int32_t stride = 1;       // base positions between two samples
        std::int32_t nextIndex = 0;    // of the next sample
        bool tabled = true;            // readings convert through samples
        // The bit offset of the input's values in an even and an odd frame; none in a frame without them.
        std::array<std::optional<std::size_t>, 2> offset;
    };
    // An input's values in a frame.
    struct SPlace {
        std::size_t target = 0;
        std::size_t bits = 0; // of all its values
    };

    [[nodiscard]] std::int32_t Convert(const SVeltrixTarget& target, std::int32_t reading) const;
    // The bits of frames whole frames from the first one of a call on.
    [[nodiscard]] std::size_t FramesBits(std::int32_t frames) const;
    // The whole frames in held bits, from a frame of the given parity on; frames hold bits.
    [[nodiscard]] std::size_t WholeFrames(std::size_t held, std::size_t firstParity) const;
    // How many values of each input the frame cut short by the stream's end holds in its bits.
    void CountCutValues(std::size_t parity, std::size_t bits);
    // The samples of the target's values in the frames read, and in the frame cut short, to its channel.
    void StoreTarget(std::size_t target, const CVeltrixBitCursor& frames, std::int32_t wholeFrames);

    std::vector<SVeltrixTarget> m_targets;
    std::vector<SInputState> m_states;
    // The places of an even and an odd frame, in frame order, and the bits they take.
    std::array<std::vector<SPlace>, 2> m_places;
    std::array<std::size_t, 2> m_frameBits{};
    std::int32_t m_frames = 0; // read whole
    // The values of each input in the frame cut short, after the stream ended within one.
    std::vector<std::int32_t> m_cutValues;
    // The samples of one call, on their way to a channel.
    std::vector<std::int32_t> m_values;
};

} // namespace rlx
