#pragma once

#include "app/cli/synth_command.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace rlx::cli {

struct SSimulateLoggerOptions {
    SSynthCliOptions synth; // the logfile the logger holds: format, runs, seconds, seed
    std::string faults;     // comma-separated fault names
    int stallMs = 3000;
    bool noPace = false;
};

// The formats a simulated logger serves: the legacy ones.
[[nodiscard]] std::vector<std::string> SimulatedLoggerFormats();

// Plays a legacy logger on a new pseudo-terminal, whose path goes to out, until the program is
// interrupted; what the logger does goes to err.
int RunSimulateLogger(const SSimulateLoggerOptions& options, std::ostream& out, std::ostream& err);

} // namespace rlx::cli
