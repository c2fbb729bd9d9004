#pragma once

#include "channels/channel_bool.h"
#include "channels/channel_frequency.h"
#include "channels/channel_int.h"
#include "channels/spaced_channel.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace rlx {

// Runlogix channels: a sensor sends one sample every divisor logfile units (milliseconds), so stored
// sample k lies at base index k x divisor; a base index in between reads the sample that follows it.
struct SRunlogixRate {
    int divisor = 1;

    [[nodiscard]] int Divisor() const { return divisor; }
    [[nodiscard]] int Stride() const { return divisor; }
    // In 64 bits so that no base index overflows on the way.
    [[nodiscard]] int StorageIndex(int baseIndex) const
    {
        const std::int64_t index = baseIndex;
        return static_cast<int>(index > 0 ? (index + divisor - 1) / divisor : index / divisor);
    }
    // Storage index s serves base indexes (s - 1) x divisor + 1 to s x divisor, so from base index 0 on
    // the next one is found without stepping through the indexes: a sequential reader asks once per stored
    // sample. Below 0 the truncating division makes the spans uneven, and past the highest index no step
    // fits an int: those are stepped.
    [[nodiscard]] std::optional<int> NextIndex(int baseIndex) const
    {
        constexpr int kHighestIndex = std::numeric_limits<int>::max();
        if (baseIndex < 0 || baseIndex == kHighestIndex)
            return std::nullopt;
        const std::int64_t next = std::int64_t{StorageIndex(baseIndex)} * divisor + 1;
        return static_cast<int>(std::min<std::int64_t>(next, kHighestIndex));
    }
};

class CLgvChannelRunlogixIntVarRate : public CLgvSpacedChannel<CLgvChannelInt, SRunlogixRate> {
public:
    using CLgvSpacedChannel::CLgvSpacedChannel;

    // The sample interval in logfile units; below 1 counts as 1. The channel's rate follows it.
    void SetDivisor(int divisor) { SetRate({std::max(divisor, 1)}); }
    int GetDivisor() const { return Rate().divisor; }
};

// A Runlogix RPM channel.
class CLgvChannelRunlogixFreqVarRate : public CLgvChannelRunlogixIntVarRate, public CLgvChannelIsFrequency {
public:
    CLgvChannelRunlogixFreqVarRate(std::int32_t id, std::int32_t sampleType, std::string name, std::string typeKey,
                                   CLgvRun& logfile, bool present, bool recorded, std::int32_t reserved,
                                   std::string key, double pulsesPerRev);
};

// A Runlogix switch, shown with the names its configuration gives the two states.
class CLgvChannelRunlogixBoolVarRate : public CLgvSpacedChannel<CLgvChannelBool, SRunlogixRate> {
public:
    using CLgvSpacedChannel::CLgvSpacedChannel;

    // The state's name, through FormatState.
    [[nodiscard]] std::string FormatBool(int width, std::int32_t value) const override;
    // The on or off name, or in compact form the readout table's mark.
    [[nodiscard]] virtual std::string FormatState(int width, std::int32_t value, bool compact) const;

    void SetDivisor(int divisor) { SetRate({std::max(divisor, 1)}); }
    int GetDivisor() const { return Rate().divisor; }
    void SetStateLabels(std::string offText, std::string onText);

private:
    std::string m_offText;
    std::string m_onText;
};

} // namespace rlx
