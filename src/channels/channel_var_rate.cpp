#include "channels/channel_var_rate.h"

#include "core/cid.h"

#include <utility>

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

} // namespace

CLgvChannelIntVarRate::CLgvChannelIntVarRate(std::int32_t id, std::int32_t sampleType, std::string name,
                                             std::string typeKey, CLgvRun& logfile, bool present, bool recorded,
                                             std::int32_t reserved, std::string key, bool superSampling)
    : CLgvSpacedChannel(id, sampleType, std::move(name), std::move(typeKey), logfile, present, recorded, reserved,
                        std::move(key))
{
    SetRate({VeltrixRateCode(id), superSampling});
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
    : CLgvSpacedChannel(id, sampleType, std::move(name), std::move(typeKey), logfile, present, recorded, reserved,
                        std::move(key))
{
    SetRate({0, superSampling});
}

} // namespace rlx
