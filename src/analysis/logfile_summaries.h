#pragma once

#include "analysis/run_summary.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rlx {

struct CLgvEnvironment;

// A run summed up for a comparison, or a logfile that gave none, with the reason.
struct SSummarizedRun {
    std::string path;
    // The run number the event's naming convention gives the logfile; -1 when its name carries none.
    int runNumber = -1;
    // The run within its logfile; the older loggers' logfiles hold several.
    int session = 1;
    bool logfileHoldsSeveralRuns = false;
    std::optional<SRunSummary> summary;
    // Why there is no summary: what the logfile said when it would not open.
    std::string problem;

    // "Run 7", "Run 7:2" for the second run of a logfile that holds several, or the file's title when
    // its name carries no run number.
    [[nodiscard]] std::string Title() const;
};

// How a summing up reports and is stopped; both are called from the workers.
struct SSummaryControl {
    // After each logfile, one call at a time: how many of the total are done.
    std::function<void(int done, int total)> progress;
    // Asked between runs and at each loading step of a run, by several workers at once; true ends the work
    // early, and what was summed up so far is returned.
    std::function<bool()> stopRequested;
};

// Sums up every run of the logfiles, in parallel, one worker per processor core; each worker opens one run
// at a time, sums it up and lets it go before the next, so that only as many runs are in memory as there
// are workers. Logfiles are opened read-only and nothing is written: no logfile, no trace file. The runs
// come back ordered by run number (logfiles whose names carry none last, by name), the runs of one logfile
// in their order.
[[nodiscard]] std::vector<SSummarizedRun> SummarizeLogfiles(const std::vector<std::string>& paths, CLgvEnvironment& env,
                                                            const SSummaryControl& control = {});

} // namespace rlx
