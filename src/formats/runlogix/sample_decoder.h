#pragma once

#include "config/calibration.h"
#include "config/calibration_conversion.h"
#include "config/sensor_generic.h"
#include "formats/runlogix/can_record.h"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace rlx {

// The most samples the decoder hands over in one run; a longer run comes in several.
inline constexpr std::size_t kMaxSampleRun = 64;

// Samples of one kind (switch or not) that a packet yields, in order: the calibrated values as SAMP_INT
// samples, and the readings as decoded.
struct SDecodedRun {
    std::span<const std::int32_t> samples;
    std::span<const std::int32_t> raws;
    bool isSwitch = false;
};

// Where the sample decoder delivers what a packet yields. Samples come in runs of one kind, a packet's
// worth at a time, so that storing them costs one call per run and not per sample.
class CSampleSink {
public:
    // Appends the run's samples, in order, to the sensor's channel.
    virtual void AddSensorSamples(const SDecodedRun& run) = 0;
    // The packet's sequence number skipped some; the gap is about to be filled with repeats.
    virtual void ReportSequenceGap(std::int32_t sequence, std::int32_t expected) = 0;

protected:
    ~CSampleSink() = default;
};

// A sensor's calibration as the decoder uses it, made ready once for all of the sensor's packets.
class CSampleCalibration {
public:
    // calibration is null for a sensor that has none; later changes to it are not seen.
    explicit CSampleCalibration(const CS_CALIB* calibration);

    [[nodiscard]] bool IsPresent() const { return m_values.has_value(); }
    // The SAMP_INT sample of the calibrated reading of a packed value word (12-bit mantissa, exponent
    // above it); only for a calibration that is present. A reading depends on the low 17 bits of the word
    // alone, so each one is worked out once and then looked up.
    [[nodiscard]] std::int32_t SampleOfPacked(std::int32_t word) const
    {
        const auto index = static_cast<std::uint32_t>(word) & kPackedWordMask;
        const std::int32_t* known = m_packedSamples[index / kMantissaCount].get();
        if (known != nullptr && known[index % kMantissaCount] != kUnknownSample)
            return known[index % kMantissaCount];
        return WorkOutPacked(index);
    }
    // The sample a switch bitmap bit records: a calibrated switch whose text names a state takes that state.
    [[nodiscard]] std::int32_t BitmapSample(int bit) const { return m_bitmapSamples[bit != 0 ? 1 : 0]; }

    // The bits of a packed word that decide its reading.
    static constexpr std::uint32_t kPackedWordMask = 0x1FFFF;

private:
    // Packed words are looked up per exponent, each with a table of its 4096 mantissas made when the
    // first is met: a sensor's readings keep to a few exponents.
    static constexpr std::uint32_t kMantissaCount = 0x1000;
    static constexpr std::uint32_t kExponentCount = (kPackedWordMask + 1) / kMantissaCount;
    // Marks a word not worked out yet; no sample lies this far out.
    static constexpr std::int32_t kUnknownSample = std::numeric_limits<std::int32_t>::min();

    std::int32_t WorkOutPacked(std::uint32_t index) const;

    std::optional<CRawValueLookup> m_values;
    std::array<std::int32_t, 2> m_bitmapSamples{};
    mutable std::array<std::unique_ptr<std::int32_t[]>, kExponentCount> m_packedSamples;
};

// Decodes one sample packet of a sensor (the caller has checked the identifier): checks its sequence
// number against the samples counted since the previous packet, fills a gap of a synced sensor with
// repeats, then emits the switch bitmap or the coded values the packet carries.
void DecodeSamplePacket(const SCanRecord& record, const CSampleCalibration& calibration, SSampleParseState& state,
                        CSampleSink& sink);

// The state a switch's text names, compared without regard to case.
enum class ESwitchWord { Inactive, Active, Neither };
[[nodiscard]] ESwitchWord ClassifySwitchWord(std::string_view text);

// Puts a switch's state names in order: the first names the inactive state, the second the active one.
void OrderSwitchLabels(std::string& label0, std::string& label1);

} // namespace rlx
