#pragma once

#include <iosfwd>
#include <string>

namespace rlx {
struct CLgvEnvironment;
}

namespace rlx::cli {

// Exit statuses of the command line.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

struct SInfoOptions {
    std::string logfile;
    int run = 0; // 0: the run the logfile opens with
    bool json = false;
};

// Tells what a logfile is: its type and whether it can be read.
int RunInfo(const SInfoOptions& options, CLgvEnvironment& env, std::ostream& out);

// Puts the bundled settings file into the data folder when the folder has none; never overwrites.
int RunInstallSettings(std::ostream& out, std::ostream& err);

// Prints the path of the bundled sample run (nothing when none ships).
int RunSamplePath(std::ostream& out);

} // namespace rlx::cli
