/*
 * Builds the single-value integer channels of Veltrix and Runlogix logfiles. Each constructor
 * calls MakeSingleValue, and ToStorageIndex sends every base index to storage index 0, so the
 * whole run reads the one stored sample.
 */
#include "channels/channel_single.h"

namespace rlx {

CLgvChannelIntSingle::CLgvChannelIntSingle(std::int32_t id, std::int32_t sampleType, std::string name,
                                           std::string typeKey, CLgvRun& logfile, bool present, bool recorded,
                                           std::int32_t reserved, std::string key)
    : CLgvChannelInt(id, sampleType, std::move(name), std::move(typeKey), logfile, present, recorded, reserved,
                     std::move(key))
{
    MakeSingleValue();
}

int CLgvChannelIntSingle::ToStorageIndex(int /*baseIndex*/) const
{
    // The base index is ignored even outside the run, so no index can reach past the single stored
    // sample.
    return 0;
}

CLgvChannelRunlogixIntSingle::CLgvChannelRunlogixIntSingle(std::int32_t id, std::int32_t sampleType, std::string name,
                                                           std::string typeKey, CLgvRun& logfile, bool present,
                                                           bool recorded, std::int32_t reserved, std::string key)
    : CLgvChannelInt(id, sampleType, std::move(name), std::move(typeKey), logfile, present, recorded, reserved,
                     std::move(key))
{
    MakeSingleValue();
}

int CLgvChannelRunlogixIntSingle::ToStorageIndex(int /*baseIndex*/) const
{
    return 0;
}

} // namespace rlx
