#pragma once

#include "logfile/file_doc_link.h"
#include "logfile/logfile.h"
#include "platform/file.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace rlx {
struct CLgvEnvironment;
}

namespace rlx::cli {

// Which run a command opens when no run number is given.
enum class EDefaultRun {
    TypeDefault, // the run the logfile type opens with
    Last,
};

// A logfile opened read-only with one run open, and what it needs to stay open.
struct SCliLogfile {
    explicit SCliLogfile(const std::string& path) : document(path) {}

    CFileDocLink document;
    CFile file;
    std::unique_ptr<CLgvLogfile> logfile;
};

// Opens the logfile at path as the viewer does (type recognition, its class, the run's passes, the
// post-load step and a time-shift repair the logfile remembers, in memory) without ever writing to it:
// run N when run >= 1, else the default run. Null after the problem was told (file unreadable, type
// unknown or without a class yet, no run opened).
[[nodiscard]] std::unique_ptr<SCliLogfile> OpenCliLogfile(const std::string& path, int run, EDefaultRun defaultRun,
                                                          CLgvEnvironment& env);

// The frame of a command that works on one run: opens run N (N >= 1) or the type's default run, as
// OpenCliLogfile does, and hands it to work. kExitOk when the logfile opened and work succeeded; every
// failure was told on the way.
[[nodiscard]] int WithLogfile(const std::string& path, int run, CLgvEnvironment& env,
                              const std::function<bool(SCliLogfile& opened)>& work);

// A time on the graph's axis, given in seconds, in ticks.
[[nodiscard]] std::int64_t SecondsToTicks(double seconds);

} // namespace rlx::cli
