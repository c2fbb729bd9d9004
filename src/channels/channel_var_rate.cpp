#include "channels/channel_var_rate.h"

#include "core/cid.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace rlx {

namespace {

// Analog input n has the CID n + 5.
constexpr std::int32_t kAnalog16 = CID_A1 + 15;
constexpr std::int32_t kAnalog17 = CID_A1 + 16;
constexpr std::int32_t kAnalog20 = CID_A1 + 19;

// The frame of the Veltrix hardware samples analog inputs 1 to 16 every other frame, the odd inputs
// (even CIDs) in even frames and the even inputs in odd frames; the suspension inputs 17 to 20 at
// every super-sampled position; everything else once per frame.
int VeltrixRateCode(std::int32_t cid)
{
    if (cid >= CID_A1 && cid <= kAnalog16)
        return cid % 2 == 0 ? 1 : 2;
    if (cid >= kAnalog17 && cid <= kAnalog20)
        return 3;
    return 0;
}

int VeltrixDivisor(int rateCode, bool superSampling)
{
    const bool halfRate = rateCode == 1 || rateCode == 2;
    if (!superSampling)
        return halfRate ? 2 : 1;
    return rateCode == 0 ? 6 : halfRate ? 12 : 1;
}

// In 64 bits so that no base index overflows on the way.
int VeltrixStorageIndex(int rateCode, bool superSampling, int baseIndex)
{
    const std::int64_t index = baseIndex;
    if (superSampling) {
        switch (rateCode) {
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
    switch (rateCode) {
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
std::optional<int> VeltrixNextIndex(int rateCode, bool superSampling, int baseIndex)
{
    constexpr int kHighestIndex = std::numeric_limits<int>::max();
    if (baseIndex < 0 || baseIndex == kHighestIndex)
        return std::nullopt;
    const std::int64_t period = VeltrixDivisor(rateCode, superSampling);
    const std::int64_t offset = rateCode == 2 ? period / 2 : 0;
    const std::int64_t storageIndex = std::max<std::int64_t>((baseIndex - offset) / period, 0);
    return static_cast<int>(std::min<std::int64_t>(offset + (storageIndex + 1) * period, kHighestIndex));
}

} // namespace

CLgvChannelIntVarRate::CLgvChannelIntVarRate(std::int32_t id, std::int32_t sampleType, std::string name,
                                             std::string typeKey, CLgvRun& logfile, bool present, bool recorded,
                                             std::int32_t reserved, std::string key, bool superSampling)
    : CLgvChannelInt(id, sampleType, std::move(name), std::move(typeKey), logfile, present, recorded, reserved,
                     std::move(key)),
      m_rateCode(VeltrixRateCode(id)), m_superSampling(superSampling)
{
    SetRateDivisor(VeltrixDivisor(m_rateCode, m_superSampling));
}

int CLgvChannelIntVarRate::GetSampleDivisor() const
{
    return VeltrixDivisor(m_rateCode, m_superSampling);
}

int CLgvChannelIntVarRate::ToStorageIndex(int baseIndex) const
{
    return VeltrixStorageIndex(m_rateCode, m_superSampling, baseIndex);
}

int CLgvChannelIntVarRate::NextIndex(int baseIndex) const
{
    if (const std::optional<int> next = VeltrixNextIndex(m_rateCode, m_superSampling, baseIndex))
        return *next;
    return StepToOtherStorage(baseIndex, +1);
}

int CLgvChannelIntVarRate::PreviousIndex(int baseIndex) const
{
    return StepToOtherStorage(baseIndex, -1);
}

CLgvChannelFreqVarRate::CLgvChannelFreqVarRate(std::int32_t id, std::int32_t sampleType, std::string name,
                                               std::string typeKey, CLgvRun& logfile, bool present, bool recorded,
                                               std::int32_t reserved, std::string key, bool superSampling,
                                               double pulsesPerRev)
    : CLgvChannelIntVarRate(id, sampleType, std::move(name), std::move(typeKey), logfile, present, recorded, reserved,
                            std::move(key), superSampling),
      CLgvChannelIsFrequency(*this, pulsesPerRev)
{
}

int CLgvChannelFreqVarRate::GetPulseValue() const
{
    const int pulseValue = CLgvChannelIsFrequency::GetPulseValue();
    return IsSuperSampled() ? pulseValue / 6 : pulseValue;
}

CLgvChannelBoolVarRate::CLgvChannelBoolVarRate(std::int32_t id, std::int32_t sampleType, std::string name,
                                               std::string typeKey, CLgvRun& logfile, bool present, bool recorded,
                                               std::int32_t reserved, std::string key, bool superSampling)
    : CLgvChannelBool(id, sampleType, std::move(name), std::move(typeKey), logfile, present, recorded, reserved,
                      std::move(key)),
      m_superSampling(superSampling)
{
    SetRateDivisor(VeltrixDivisor(m_rateCode, m_superSampling));
}

int CLgvChannelBoolVarRate::GetSampleDivisor() const
{
    return VeltrixDivisor(m_rateCode, m_superSampling);
}

int CLgvChannelBoolVarRate::ToStorageIndex(int baseIndex) const
{
    return VeltrixStorageIndex(m_rateCode, m_superSampling, baseIndex);
}

int CLgvChannelBoolVarRate::NextIndex(int baseIndex) const
{
    if (const std::optional<int> next = VeltrixNextIndex(m_rateCode, m_superSampling, baseIndex))
        return *next;
    return StepToOtherStorage(baseIndex, +1);
}

int CLgvChannelBoolVarRate::PreviousIndex(int baseIndex) const
{
    return StepToOtherStorage(baseIndex, -1);
}

} // namespace rlx
