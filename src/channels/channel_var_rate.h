#pragma once

#include "channels/channel_bool.h"
#include "channels/channel_frequency.h"
#include "channels/channel_int.h"

#include <cstdint>

namespace rlx {

// Veltrix channels stored at a fraction of the base rate. The rate code says where the frame puts the
// channel: 0 once per frame, 1 in even frames, 2 in odd frames, 3 at every base position. A
// super-sampled run has six base positions per frame.
class CLgvChannelIntVarRate : public CLgvChannelInt {
public:
    CLgvChannelIntVarRate(std::int32_t id, std::int32_t sampleType, std::string name, std::string typeKey,
                          CLgvRun& logfile, bool present, bool recorded, std::int32_t reserved, std::string key,
                          bool superSampling);

    [[nodiscard]] int GetSampleDivisor() const override;
    [[nodiscard]] int ToStorageIndex(int baseIndex) const override;
    [[nodiscard]] int NextIndex(int baseIndex) const override;
    [[nodiscard]] int PreviousIndex(int baseIndex) const override;

    int GetRateCode() const { return m_rateCode; }
    bool IsSuperSampled() const { return m_superSampling; }

private:
    std::int32_t m_rateCode;
    bool m_superSampling;
};

// A Veltrix RPM channel.
class CLgvChannelFreqVarRate : public CLgvChannelIntVarRate, public CLgvChannelIsFrequency {
public:
    CLgvChannelFreqVarRate(std::int32_t id, std::int32_t sampleType, std::string name, std::string typeKey,
                           CLgvRun& logfile, bool present, bool recorded, std::int32_t reserved, std::string key,
                           bool superSampling, double pulsesPerRev);

    // A sixth of the pulse value in super-sampled runs.
    [[nodiscard]] int GetPulseValue() const override;
};

// A Veltrix switch: always once per frame.
class CLgvChannelBoolVarRate : public CLgvChannelBool {
public:
    CLgvChannelBoolVarRate(std::int32_t id, std::int32_t sampleType, std::string name, std::string typeKey,
                           CLgvRun& logfile, bool present, bool recorded, std::int32_t reserved, std::string key,
                           bool superSampling);

    [[nodiscard]] int GetSampleDivisor() const override;
    [[nodiscard]] int ToStorageIndex(int baseIndex) const override;
    [[nodiscard]] int NextIndex(int baseIndex) const override;
    [[nodiscard]] int PreviousIndex(int baseIndex) const override;

    int GetRateCode() const { return m_rateCode; }
    bool IsSuperSampled() const { return m_superSampling; }

private:
    std::int32_t m_rateCode = 0;
    bool m_superSampling;
};

} // namespace rlx
