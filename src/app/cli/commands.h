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

// Tells what a logfile is: its type and, when its class reads it, the opened run and its channels.
int RunInfo(const SInfoOptions& options, CLgvEnvironment& env, std::ostream& out);

struct SExportOptions {
    std::string logfile;
    int run = 0;        // 0: the last run
    std::string output; // empty: standard output
};

// Writes a run as comma-separated text.
int RunExport(const SExportOptions& options, CLgvEnvironment& env, std::ostream& out);

struct SDumpOptions {
    std::string logfile;
};

// Writes the CAN trace of a Runlogix logfile whatever the autodump setting says; prints its path.
int RunDump(const SDumpOptions& options, CLgvEnvironment& env, std::ostream& out);

// Puts the bundled settings file into the data folder when the folder has none; never overwrites.
int RunInstallSettings(std::ostream& out, std::ostream& err);

// Writes the sample run into the "Sample Event" folder of the data folder when it is not there yet,
// and prints its path.
int RunInstallSample(std::ostream& out, std::ostream& err);

} // namespace rlx::cli
