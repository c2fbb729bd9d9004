#pragma once

#include "config/calibration.h"
#include "config/sensor_generic.h"
#include "formats/runlogix/can_record.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace rlx {

// Where the sample decoder delivers what a packet yields. Every sample is the state's current value
// (raw, value, text, is switch), so the decoder itself stores nothing per sample.
class CSampleSink {
public:
    // Appends the state's current value to the sensor's channel.
    virtual void AddSensorSample() = 0;
    // The packet's sequence number skipped some; the gap is about to be filled with repeats.
    virtual void ReportSequenceGap(std::int32_t sequence, std::int32_t expected) = 0;

protected:
    ~CSampleSink() = default;
};

// Decodes one sample packet of a sensor (the caller has checked the identifier): checks its sequence
// number against the samples counted since the previous packet, fills a gap of a synced sensor with
// repeats, then emits the switch bitmap or the coded values the packet carries. calibration is null for a
// sensor that has none.
void DecodeSamplePacket(const SCanRecord& record, const CS_CALIB* calibration, SSampleParseState& state,
                        CSampleSink& sink);

// The state a switch's text names, compared without regard to case.
enum class ESwitchWord { Inactive, Active, Neither };
[[nodiscard]] ESwitchWord ClassifySwitchWord(std::string_view text);

// Puts a switch's state names in order: the first names the inactive state, the second the active one.
void OrderSwitchLabels(std::string& label0, std::string& label1);

} // namespace rlx
