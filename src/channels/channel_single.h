#pragma once

#include "channels/channel_int.h"

#include <cstdint>

namespace rlx {

// An integer channel with one value for the whole run (the Veltrix "VRT" value): every base index
// reads the one stored sample.
class CLgvChannelIntSingle : public CLgvChannelInt {
public:
    CLgvChannelIntSingle(std::int32_t id, std::int32_t sampleType, std::string name, std::string typeKey,
                         CLgvRun& logfile, bool present, bool recorded, std::int32_t reserved, std::string key);

    [[nodiscard]] int ToStorageIndex(int baseIndex) const override;
};

// The same for Runlogix logfiles.
class CLgvChannelRunlogixIntSingle : public CLgvChannelInt {
public:
    CLgvChannelRunlogixIntSingle(std::int32_t id, std::int32_t sampleType, std::string name, std::string typeKey,
                                 CLgvRun& logfile, bool present, bool recorded, std::int32_t reserved,
                                 std::string key);

    [[nodiscard]] int ToStorageIndex(int baseIndex) const override;
};

} // namespace rlx
