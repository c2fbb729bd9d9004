#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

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

// The edits: each opens the logfile's default run, changes the logfile through its type's own operation
// and says nothing more on success than the new value.
struct SZeroOptions {
    std::string logfile;
    double seconds = 0.0; // after the current zero point
};
// Moves the zero point to the given time.
int RunZero(const SZeroOptions& options, CLgvEnvironment& env, std::ostream& out);

struct STruncateOptions {
    std::string logfile;
    double seconds = 0.0; // after the current zero point
};
// Truncates the run at the given time.
int RunTruncate(const STruncateOptions& options, CLgvEnvironment& env, std::ostream& out);

struct SRestoreOptions {
    std::string logfile;
};
// Takes a truncation back.
int RunRestore(const SRestoreOptions& options, CLgvEnvironment& env);

struct SNotesOptions {
    std::string logfile;
    std::vector<std::string> assignments; // FIELD=VALUE; none prints the notes
};
// Prints the run notes as a printed graph shows them, or stores changed fields.
int RunNotes(const SNotesOptions& options, CLgvEnvironment& env, std::ostream& out);

struct SDeleteRunOptions {
    std::string logfile;
    int run = 1;
};
// Deletes a run from a logfile whose type keeps several runs in one file.
int RunDeleteRun(const SDeleteRunOptions& options, CLgvEnvironment& env);

struct SLapvaultOptions {
    std::string logfile;
    std::string request;   // empty: the request file the settings name
    std::string answerDir; // empty: the answer folder the settings name
};
// Answers the race-database program's request about the logfile's run; prints the answer file's path.
int RunLapvault(const SLapvaultOptions& options, CLgvEnvironment& env, std::ostream& out);

struct SConfigFileOptions {
    std::string logfile;
    std::string output;
    bool factoryReset = false;
    bool setClock = false;
};
// Writes the logfile's configuration as the SD card file the hardware loads, or the factory-reset file.
int RunConfigFile(const SConfigFileOptions& options, CLgvEnvironment& env);

struct SConfigOptions {
    std::string logfile;
    std::string sensor; // the channel's name
    std::optional<std::string> rename;
    std::optional<double> rate;     // samples per second
    std::optional<std::string> mph; // TIRE,RATIO,MAGNETS,mph|kph
    std::optional<std::string> table;
    bool enable = false;
    bool disable = false;
};
// Changes one sensor of a Runlogix logfile's configuration as its pages would and appends the
// configuration to the logfile; prints the sensor's settings then.
int RunConfig(const SConfigOptions& options, CLgvEnvironment& env, std::ostream& out);

struct SDownloadOptions {
    std::string port;   // a device path, or a port as the settings name it ("1" to "4", "USB_Adapter")
    std::string output; // the logfile to write; never an existing file
    int baud = 0;       // 0: the settings' `baud`
    bool retry = false; // questions about retrying are answered Retry (--yes), else Cancel
};
// Downloads a Veltrix or Chronova logger's memory over a serial line into a new logfile; prints its path.
int RunDownload(const SDownloadOptions& options, CLgvEnvironment& env, std::ostream& out, std::ostream& err);

struct SImportOptions {
    std::string folder;
    std::string event; // empty: the current event
};
// Copies the logfiles of a folder as from an SD card into an event; prints each new recording's path.
int RunImport(const SImportOptions& options, CLgvEnvironment& env, std::ostream& out, std::ostream& err);

struct SCompareOptions {
    std::vector<std::string> paths; // event folders and logfiles
    bool csv = false;
    bool json = false;
    int reference = 0; // the run number the others are measured against; 0: none
};
// Sums up every run of the logfiles and event folders and prints them side by side, in run-number order,
// with the differences to the run before and to the reference run. A logfile that does not open gets its
// column with the reason; the others are still compared.
int RunCompare(const SCompareOptions& options, CLgvEnvironment& env, std::ostream& out, std::ostream& err);

// Puts the bundled settings file into the data folder when the folder has none; never overwrites.
int RunInstallSettings(std::ostream& out, std::ostream& err);

// Writes the sample run into the "Sample Event" folder of the data folder when it is not there yet,
// and prints its path.
int RunInstallSample(std::ostream& out, std::ostream& err);

} // namespace rlx::cli
