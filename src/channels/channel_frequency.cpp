/*
 * Works out the fixed-point value of one counted pulse for RPM channels from the channel's rate
 * and pulses per revolution, and builds the base-rate RPM channel from an integer channel plus
 * this part. UpdatePulseValue caches the pulse value, while GetPulseStep works out the step for a
 * given reading on each call.
 */
#include "channels/channel_frequency.h"

#include "channels/channel_continuous.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rlx {

namespace {

// Fixed-point results that do not fit (or are not numbers) must not become undefined conversions.
std::int32_t TruncateToInt32(double value)
{
    // NaN would pass through the clamp unchanged, so it is mapped to 0 first.
    if (std::isnan(value))
        return 0;
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(std::trunc(value), kLowest, kHighest));
}

} // namespace

CLgvChannelIsFrequency::CLgvChannelIsFrequency(CLgvChannelContinuous& channel, double pulsesPerRev)
    : m_channel(&channel), m_pulsesPerRev(pulsesPerRev)
{
    channel.AttachFrequency(this);
    UpdatePulseValue();
}

int CLgvChannelIsFrequency::GetPulseValue() const
{
    return m_pulseValue;
}

int CLgvChannelIsFrequency::GetPulseStep(int value) const
{
    const double rate = m_channel->GetRate();
    if (value <= 0 || !(m_pulsesPerRev > 0.0) || !(rate > 0.0))
        return 0;
    // Readings are RPM times 10000, so 600000 / value is seconds per revolution: 30,000,000 (3000
    // RPM) with 2 pulses per revolution gives 0.01 s per pulse.
    const double pulsePeriod = 600000.0 / value / m_pulsesPerRev; // seconds
    const double pulsesPerSample = std::max(std::ceil((1.0 / rate) / pulsePeriod), 1.0);
    // At 100 samples per second that is 1 pulse per sample, which turns back into 30,000,000, so
    // one pulse is worth the whole reading.
    return TruncateToInt32(std::trunc(600000.0 / (pulsesPerSample * pulsePeriod)) / m_pulsesPerRev);
}

void CLgvChannelIsFrequency::UpdatePulseValue()
{
    // Without pulses per revolution there is no pulse to count.
    m_pulseValue =
        m_pulsesPerRev > 0.0 ? TruncateToInt32(m_channel->GetRate() * 60.0 / m_pulsesPerRev * 10000.0 + 0.1) : 0;
}

CLgvChannelFreq::CLgvChannelFreq(std::int32_t id, std::int32_t sampleType, std::string name, std::string typeKey,
                                 CLgvRun& logfile, bool present, bool recorded, std::int32_t reserved,
                                 std::string key, double pulsesPerRev)
    : CLgvChannelInt(id, sampleType, std::move(name), std::move(typeKey), logfile, present, recorded, reserved,
                     std::move(key)),
      CLgvChannelIsFrequency(*this, pulsesPerRev)
{
}

} // namespace rlx
