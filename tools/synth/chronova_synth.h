#pragma once

#include "logfile/logfile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rlx {

// The three editions of the Chronova logger.
enum class EChronovaEdition { DragPro, Drag, Standard };

struct SChronovaSynthOptions {
    static constexpr double kShortestSeconds = 1.0;
    static constexpr double kLongestSeconds = 30.0;
    static constexpr int kMostRuns = 4;

    EChronovaEdition edition = EChronovaEdition::DragPro;
    double seconds = 12.0; // per run, brought into kShortestSeconds..kLongestSeconds
    std::uint32_t seed = 1;
    int runs = 3; // brought into 1..kMostRuns
    // Standard only: the header byte that names the firmware; 4 and 5 name the analog inputs.
    std::uint8_t standardTypeByte = 4;
};

// What decoding one channel of a run must give: its samples (engineering value times 10000, or switch
// states), sample k at base position k. Inputs the run did not record have none.
struct SChronovaChannelTruth {
    std::int32_t cid = 0;
    std::string name;
    std::vector<std::int32_t> samples;
};

struct SChronovaRunTruth {
    std::int32_t session = 0; // 1 = the oldest run
    std::int32_t runLength = 0;
    std::int32_t zeroOffset = 0; // logfile units
    bool hasRunNotes = false;
    SRunTimes runTimes; // from the run notes; all 0 without them
    std::vector<SChronovaChannelTruth> channels;
};

struct SChronovaSynthResult {
    std::vector<std::uint8_t> bytes;     // the logfile
    std::vector<SChronovaRunTruth> runs; // oldest first
};

// A logfile as a Chronova logger of the edition downloads it, with one drag-race pass per run, the
// logfile notes and, for every other run, run notes with the timing slip. The same options give the
// same bytes.
[[nodiscard]] SChronovaSynthResult SynthesizeChronova(const SChronovaSynthOptions& options);

} // namespace rlx
