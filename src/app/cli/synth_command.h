#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace rlx::cli {

struct SSynthCliOptions {
    std::string format = "runlogix"; // the only format synthesised so far
    double seconds = 12.0;
    std::uint32_t seed = 1;
    std::string channels = "pass"; // "pass": the sample run's sensors; "40": the benchmark's forty channels
    bool gaps = false;
    bool repeats = false;
    std::string output; // empty or "-": the logfile's bytes go to out
};

// Writes a synthesised logfile of one pass to the output file, or its bytes to out. Unknown formats,
// channel presets and durations out of range are usage errors, told on err.
int RunSynth(const SSynthCliOptions& options, std::ostream& out, std::ostream& err);

} // namespace rlx::cli
