#pragma once

#include "channels/channel_int.h"

#include <cstdint>

namespace rlx {

class CLgvChannelContinuous;

// The pulse-frequency part of an RPM channel: its reading counts shaft pulses per sample period.
// The clean-up filters use the value of one pulse to tell real changes from counting noise.
class CLgvChannelIsFrequency {
public:
    CLgvChannelIsFrequency(CLgvChannelContinuous& channel, double pulsesPerRev);
    virtual ~CLgvChannelIsFrequency() = default;
    CLgvChannelIsFrequency(const CLgvChannelIsFrequency&) = delete;
    CLgvChannelIsFrequency& operator=(const CLgvChannelIsFrequency&) = delete;

    // The value (fixed point) of one pulse per sample period.
    [[nodiscard]] virtual int GetPulseValue() const;
    // The value (fixed point) of one pulse at reading value. A reading of 0 or below has no step
    // (its pulse period is endless): the result is then 0, which callers take as "no step".
    [[nodiscard]] virtual int GetPulseStep(int value) const;

    double GetPulsesPerRev() const { return m_pulsesPerRev; }

private:
    friend class CLgvChannelContinuous;
    // The pulse value follows the channel's rate, which variable-rate loaders set after construction.
    void UpdatePulseValue();

    CLgvChannelContinuous* m_channel;
    double m_pulsesPerRev;
    std::int32_t m_pulseValue = 0;
};

// An RPM channel of the older hardware at the base rate.
class CLgvChannelFreq : public CLgvChannelInt, public CLgvChannelIsFrequency {
public:
    CLgvChannelFreq(std::int32_t id, std::int32_t sampleType, std::string name, std::string typeKey,
                    CLgvRun& logfile, bool present, bool recorded, std::int32_t reserved, std::string key,
                    double pulsesPerRev);
};

} // namespace rlx
