#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace rlx::cli {

struct SSynthCliOptions {
    std::string format = "runlogix"; // one of SynthFormatNames()
    double seconds = 12.0;           // the recording, or each run of a legacy logfile
    std::uint32_t seed = 1;
    std::string channels = "pass"; // "pass": the sample run's sensors; "40": the benchmark's forty channels
    bool gaps = false;
    bool repeats = false;
    int runs = 2;              // legacy logfiles: how many runs they hold
    bool noSuspension = false; // Veltrix: runs without the suspension inputs, not super-sampled
    std::string output;        // empty or "-": the logfile's bytes go to out
};

// The formats the command writes, for the option's check.
[[nodiscard]] std::vector<std::string> SynthFormatNames();

// The bytes of the synthesised logfile the options ask for; none after a usage error was told on err.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> SynthesizeLogfile(const SSynthCliOptions& options,
                                                                         std::ostream& err);

// Writes a synthesised logfile to the output file, or its bytes to out. Unknown formats, channel presets,
// run counts and durations out of range are usage errors, told on err.
int RunSynth(const SSynthCliOptions& options, std::ostream& out, std::ostream& err);

} // namespace rlx::cli
