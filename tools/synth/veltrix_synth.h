#pragma once

#include "formats/legacy/sector_geometry.h"
#include "logfile/logfile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rlx {

struct SVeltrixSynthOptions {
    static constexpr int kMostRuns = 4;
    static constexpr double kShortestSeconds = 0.1;
    static constexpr double kLongestSeconds = 600.0;

    int runs = 2;          // brought into 1..kMostRuns
    double seconds = 12.0; // per run, brought into kShortestSeconds..kLongestSeconds
    std::uint32_t seed = 1;
    bool suspension = true; // the runs record the suspension inputs, and are super-sampled
};

// What decoding one channel of a run must give: its raw samples in storage order (engineering value
// times 10000, or switch states 0/1).
struct SVeltrixChannelTruth {
    std::int32_t cid = 0;
    std::string name;
    int decimals = 0;
    bool isSwitch = false;
    std::vector<std::int32_t> samples;
};

struct SVeltrixRunTruth {
    std::int32_t session = 0; // 1 = oldest
    SLocation sessionLocation;
    bool superSampled = false;
    std::int64_t timeScale = 0;
    std::int32_t runLength = 0; // the last base position
    std::int32_t zeroOffset = 0;
    std::int32_t vrt = 0;                       // the VRT channel's value
    SRunTimes runTimes;                         // as the run notes read
    std::vector<SVeltrixChannelTruth> channels; // recorded inputs in CID order
};

struct SVeltrixSynthResult {
    std::vector<std::uint8_t> bytes;    // the logfile
    std::vector<SVeltrixRunTruth> runs; // oldest first
};

// A Veltrix logfile of one to four drag-race passes: a header with names and calibrations, logfile
// notes, and per run a session sector, the frames of the pass (with the suspension inputs six times
// per frame when asked) and the run notes with the timing slip. The same options give the same bytes.
[[nodiscard]] SVeltrixSynthResult SynthesizeVeltrix(const SVeltrixSynthOptions& options);

} // namespace rlx
