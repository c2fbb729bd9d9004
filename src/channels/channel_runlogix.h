#pragma once

#include "channels/channel_bool.h"
#include "channels/channel_frequency.h"
#include "channels/channel_int.h"

#include <cstdint>
#include <string>

namespace rlx {

// Runlogix channels: a sensor sends one sample every divisor logfile units (milliseconds), so stored
// sample k lies at base index k x divisor; a base index in between reads the sample that follows it.

class CLgvChannelRunlogixIntVarRate : public CLgvChannelInt {
public:
    using CLgvChannelInt::CLgvChannelInt;

    [[nodiscard]] int GetSampleDivisor() const override;
    [[nodiscard]] int ToStorageIndex(int baseIndex) const override;
    [[nodiscard]] int NextIndex(int baseIndex) const override;
    [[nodiscard]] int PreviousIndex(int baseIndex) const override;
    [[nodiscard]] int GetStride() const override;

    // The sample interval in logfile units; below 1 counts as 1. The channel's rate follows it.
    void SetDivisor(int divisor);
    int GetDivisor() const { return m_divisor; }

private:
    std::int32_t m_divisor = 1;
};

// A Runlogix RPM channel.
class CLgvChannelRunlogixFreqVarRate : public CLgvChannelRunlogixIntVarRate, public CLgvChannelIsFrequency {
public:
    CLgvChannelRunlogixFreqVarRate(std::int32_t id, std::int32_t sampleType, std::string name, std::string typeKey,
                                   CLgvRun& logfile, bool present, bool recorded, std::int32_t reserved,
                                   std::string key, double pulsesPerRev);
};

// A Runlogix switch, shown with the names its configuration gives the two states.
class CLgvChannelRunlogixBoolVarRate : public CLgvChannelBool {
public:
    using CLgvChannelBool::CLgvChannelBool;

    // The state's name, through FormatState.
    [[nodiscard]] std::string FormatBool(int width, std::int32_t value) const override;
    [[nodiscard]] int GetSampleDivisor() const override;
    [[nodiscard]] int ToStorageIndex(int baseIndex) const override;
    [[nodiscard]] int NextIndex(int baseIndex) const override;
    [[nodiscard]] int PreviousIndex(int baseIndex) const override;
    [[nodiscard]] int GetStride() const override;
    // The on or off name, or in compact form the readout table's mark.
    [[nodiscard]] virtual std::string FormatState(int width, std::int32_t value, bool compact) const;

    void SetDivisor(int divisor);
    int GetDivisor() const { return m_divisor; }
    void SetStateLabels(std::string offText, std::string onText);

private:
    std::int32_t m_divisor = 1;
    std::string m_offText;
    std::string m_onText;
};

} // namespace rlx
