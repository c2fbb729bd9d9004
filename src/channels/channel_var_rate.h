#pragma once

#include "channels/channel_bool.h"
#include "channels/channel_frequency.h"
#include "channels/channel_int.h"
#include "channels/spaced_channel.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace rlx {

// Where a Veltrix frame puts a channel: the rate code says 0 once per frame, 1 in even frames, 2 in odd
// frames, 3 at every base position. A super-sampled run has six base positions per frame.
struct SVeltrixRate {
    int code = 0;
    bool superSampled = false;

    [[nodiscard]] int Divisor() const;
    [[nodiscard]] int Stride() const { return 1; }
    [[nodiscard]] int StorageIndex(int baseIndex) const;
    [[nodiscard]] std::optional<int> NextIndex(int baseIndex) const;
};

inline int SVeltrixRate::Divisor() const
{
    const bool halfRate = code == 1 || code == 2;
    if (!superSampled)
        return halfRate ? 2 : 1;
    return code == 0 ? 6 : halfRate ? 12 : 1;
}

// In 64 bits so that no base index overflows on the way.
inline int SVeltrixRate::StorageIndex(int baseIndex) const
{
    const std::int64_t index = baseIndex;
    if (superSampled) {
        switch (code) {
        case 0:
            return static_cast<int>(index / 6);
        case 1:
            return static_cast<int>(index / 12);
        case 2:
            return static_cast<int>((index / 6 - 1) / 2);
        default:
            return baseIndex;
        }
    }
    switch (code) {
    case 1:
        return static_cast<int>(index / 2);
    case 2:
        return static_cast<int>((index - 1) / 2);
    default:
        return baseIndex;
    }
}

// A channel stores one sample per divisor base indexes, the odd-frame channels half a period later, and
// the first sample also serves the indexes before its own; so from base index 0 on the next one is found
// without stepping through the indexes: a sequential reader asks once per stored sample. Below 0 the
// truncating divisions make the spans uneven, and past the highest index no step fits an int: those are
// stepped.
inline std::optional<int> SVeltrixRate::NextIndex(int baseIndex) const
{
    constexpr int kHighestIndex = std::numeric_limits<int>::max();
    if (baseIndex < 0 || baseIndex == kHighestIndex)
        return std::nullopt;
    const std::int64_t period = Divisor();
    const std::int64_t offset = code == 2 ? period / 2 : 0;
    const std::int64_t storageIndex = std::max<std::int64_t>((baseIndex - offset) / period, 0);
    return static_cast<int>(std::min<std::int64_t>(offset + (storageIndex + 1) * period, kHighestIndex));
}

// Veltrix channels stored at a fraction of the base rate, as their input's rate code says.
class CLgvChannelIntVarRate : public CLgvSpacedChannel<CLgvChannelInt, SVeltrixRate> {
public:
    CLgvChannelIntVarRate(std::int32_t id, std::int32_t sampleType, std::string name, std::string typeKey,
                          CLgvRun& logfile, bool present, bool recorded, std::int32_t reserved, std::string key,
                          bool superSampling);

    int GetRateCode() const { return Rate().code; }
    bool IsSuperSampled() const { return Rate().superSampled; }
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
class CLgvChannelBoolVarRate : public CLgvSpacedChannel<CLgvChannelBool, SVeltrixRate> {
public:
    CLgvChannelBoolVarRate(std::int32_t id, std::int32_t sampleType, std::string name, std::string typeKey,
                           CLgvRun& logfile, bool present, bool recorded, std::int32_t reserved, std::string key,
                           bool superSampling);

    int GetRateCode() const { return Rate().code; }
    bool IsSuperSampled() const { return Rate().superSampled; }
};

} // namespace rlx
