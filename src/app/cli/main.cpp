// runlogix-cli: the viewer's command-line companion.
#include "app/cli/commands.h"
#include "app/cli/settings_choice.h"
#include "app/cli/simulate_logger_command.h"
#include "app/cli/synth_command.h"
#include "app/cli/terminal_lines.h"

#include "core/app_config.h"
#include "core/environment.h"
#include "core/failure_message.h"
#include "core/ini_file.h"
#include "platform/console_prompter.h"
#include "platform/paths.h"
#include "simlogger/logger_faults.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace {

using namespace rlx;

// Times given on the command line stay within what a logfile's 32-bit unit counts can reach.
constexpr double kLargestSeconds = 1e6;

// Options shared by every subcommand; CLI11 fills them during parse, and the commands read them
// afterwards.
struct SGlobalOptions {
    std::string settingsPath;
    // Set by --yes; the console prompter answers Yes with it, and download also takes it as leave
    // to retry.
    bool yes = false;
    // Starts as standard error; main points it at a stream that writes through the terminal lines
    // buffer.
    std::ostream* messages = &std::cerr;
};

// Tells what escaped a command (the memory ran out, a library gave up) and names the file it worked on;
// called while the exception is handled.
void ReportEscaped(const SGlobalOptions& global, const std::string& file)
{
    // The message names the file the command was working on, so a failure tells which logfile it
    // concerns.
    const SFailureMessage message = DescribeCurrentException(file);
    // The second argument is false here, unlike the prompter WithEnvironment builds, which is
    // given global.yes.
    CConsolePrompter(*global.messages, false).Message(message.text, message.caption, EIcon::Error);
}

// Runs a command; whatever escapes it ends the command with a message and the failure exit status.
template <typename Command> int Guarded(const SGlobalOptions& global, const std::string& file, Command command)
{
    try {
        // The command's own exit status is passed on unchanged when nothing escapes.
        return command();
    } catch (...) {
        ReportEscaped(global, file);
        return cli::kExitFailed;
    }
}

// Locates and checks the settings file, then runs the command on file with the program's environment.
template <typename Command> int WithEnvironment(const SGlobalOptions& global, const std::string& file, Command command)
{
    return Guarded(global, file, [&] {
        // Built first inside the lambda, so it is destroyed last: the private settings copy it may
        // make has to outlive the ini, the settings and the command, since the destructor removes
        // that folder.
        cli::CSettingsChoice choice(global.settingsPath);
        // The ini is read from whichever path the choice settled on: --settings, the user's file,
        // or the private copy.
        CIniFile ini(choice.Path());
        CConsolePrompter prompter(*global.messages, global.yes);
        CLgvSwitches switches;
        // The settings are built over the ini read just above, so the ini has to be constructed
        // before them.
        CLgvSettings settings(ini);
        // A settings file that GetConfig rejects stops here with the failure status, before the
        // command runs at all.
        if (!GetConfig(ini, prompter, switches, settings))
            return cli::kExitFailed;
        // The environment is built from objects local to this lambda, so the command has to use it
        // within this call.
        CLgvEnvironment env{prompter, ini, switches};
        // The command's exit status becomes the lambda's result and then Guarded's.
        return command(env);
    });
}

// The files a command works on, named together in a message.
std::string JoinedPaths(const std::vector<std::string>& paths)
{
    // Joins with ", " between the names: {"a", "b"} gives "a, b", and an empty list gives an empty
    // string.
    std::string joined;
    for (const std::string& path : paths)
        joined += (joined.empty() ? "" : ", ") + path;
    return joined;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Runlogix command line: look into drag-racing logfiles without opening the viewer.", "runlogix-cli"};
    app.set_version_flag("--version", std::string("runlogix-cli ") + kProgramVersion);
    // Positive means exactly one subcommand: none at all, or two of them, is a parse error and
    // ends with the usage status.
    app.require_subcommand(1);

    // The terminal lines buffer writes to standard error; messages streams through it, and both
    // stay alive for the whole run because global.messages points at messages.
    cli::CTerminalLines terminalLines(std::cerr);
    std::ostream messages(&terminalLines);
    SGlobalOptions global;
    global.messages = &messages;
    app.add_option("--settings", global.settingsPath,
                   "Settings file to use (default: the user's, or a private copy of the bundled one)");
    app.add_flag("--yes", global.yes, "Answer every question with Yes instead of its default");

    cli::SInfoOptions info;
    CLI::App* infoCommand = app.add_subcommand("info", "Tell what a logfile is");
    infoCommand->add_option("LOGFILE", info.logfile, "The logfile")->required();
    // PositiveNumber turns away 0 and negative run numbers while parsing.
    infoCommand->add_option("--run", info.run, "Run number")->check(CLI::PositiveNumber);
    infoCommand->add_flag("--json", info.json, "Answer in JSON");

    cli::SExportOptions exportOptions;
    CLI::App* exportCommand = app.add_subcommand("export", "Write a run as comma-separated text");
    exportCommand->add_option("LOGFILE", exportOptions.logfile, "The logfile")->required();
    exportCommand->add_option("--run", exportOptions.run, "Run number (default: the last run)")
        ->check(CLI::PositiveNumber);
    exportCommand->add_option("-o,--output", exportOptions.output, "Export file (default: standard output)");

    cli::SDumpOptions dump;
    CLI::App* dumpCommand = app.add_subcommand("dump", "Write the CAN trace of a Runlogix logfile and print its path");
    dumpCommand->add_option("LOGFILE", dump.logfile, "The logfile")->required();

    cli::SZeroOptions zero;
    CLI::App* zeroCommand = app.add_subcommand("zero", "Set the zero time of a logfile's run");
    zeroCommand->add_option("LOGFILE", zero.logfile, "The logfile")->required();
    // The range keeps --at within kLargestSeconds either way, so that 1e6 seconds is still
    // accepted and anything past it is refused.
    zeroCommand->add_option("--at", zero.seconds, "Seconds after the current zero point")
        ->required()
        ->check(CLI::Range(-kLargestSeconds, kLargestSeconds));

    cli::STruncateOptions truncate;
    CLI::App* truncateCommand = app.add_subcommand("truncate", "Truncate a logfile's run");
    truncateCommand->add_option("LOGFILE", truncate.logfile, "The logfile")->required();
    truncateCommand->add_option("--at", truncate.seconds, "Seconds after the current zero point")
        ->required()
        ->check(CLI::Range(-kLargestSeconds, kLargestSeconds));

    cli::SRestoreOptions restore;
    CLI::App* restoreCommand = app.add_subcommand("restore", "Take back the truncation of a logfile's run");
    restoreCommand->add_option("LOGFILE", restore.logfile, "The logfile")->required();

    cli::SNotesOptions notes;
    CLI::App* notesCommand = app.add_subcommand("notes", "Print the run notes, or set fields of them");
    notesCommand->add_option("LOGFILE", notes.logfile, "The logfile")->required();
    // Each --set given adds one assignment; RunNotes checks them all before it opens the logfile.
    notesCommand->add_option("--set", notes.assignments,
                             "FIELD=VALUE, the field named as on the notes sheet (\"E.T. 1320=6.512\")");

    cli::SDeleteRunOptions deleteRun;
    CLI::App* deleteRunCommand = app.add_subcommand("delete-run", "Delete a run from a logfile");
    deleteRunCommand->add_option("LOGFILE", deleteRun.logfile, "The logfile")->required();
    deleteRunCommand->add_option("--run", deleteRun.run, "Run number")->required()->check(CLI::PositiveNumber);

    cli::SLapvaultOptions lapvault;
    CLI::App* lapvaultCommand =
        app.add_subcommand("lapvault", "Answer the Lapvault request about a logfile's run; print the answer file");
    lapvaultCommand->add_option("LOGFILE", lapvault.logfile, "The logfile")->required();
    lapvaultCommand->add_option("--request", lapvault.request, "Request file (default: from the settings)");
    lapvaultCommand->add_option("--answer-dir", lapvault.answerDir, "Answer folder (default: from the settings)");

    cli::SConfigFileOptions configFile;
    CLI::App* configFileCommand =
        app.add_subcommand("config-file", "Write a logfile's configuration as the SD card's configuration file");
    configFileCommand->add_option("LOGFILE", configFile.logfile, "The logfile")->required();
    configFileCommand->add_option("-o,--output", configFile.output, "Configuration file to write (Runlogix.cfg)")
        ->required();
    configFileCommand->add_flag("--factory-reset", configFile.factoryReset, "Write the factory-reset file instead");
    configFileCommand->add_flag("--set-clock", configFile.setClock, "Set the hardware clock from this computer's");

    cli::SConfigOptions config;
    CLI::App* configCommand = app.add_subcommand(
        "config", "Change a sensor of a Runlogix logfile's configuration and append the configuration to it");
    configCommand->add_option("LOGFILE", config.logfile, "The logfile")->required();
    configCommand->add_option("--sensor", config.sensor, "The sensor's channel name")->required();
    configCommand->add_option("--rename", config.rename, "New channel name");
    configCommand->add_option("--rate", config.rate, "Samples per second");
    CLI::Option* mphOption =
        configCommand->add_option("--mph", config.mph, "Speed calibration: TIRE,RATIO,MAGNETS,mph|kph");
    // --table and --mph can not be given together; CLI11 refuses that pairing as a parse error.
    configCommand->add_option("--table", config.table, "Calibration table: raw;value;raw;value...")
        ->excludes(mphOption);
    CLI::Option* enableFlag = configCommand->add_flag("--enable", config.enable, "Enable the channel");
    // --enable and --disable exclude each other in the same way.
    configCommand->add_flag("--disable", config.disable, "Disable the channel")->excludes(enableFlag);

    CLI::App* installCommand =
        app.add_subcommand("install-settings", "Put the default settings file into the data folder when it has none");
    CLI::App* sampleCommand = app.add_subcommand(
        "install-sample",
        "Put the sample run into the data folder's \"Sample Event\" and one run of each older format into "
        "\"Sample Legacy Runs\" when missing; print the sample run's path");

    cli::SImportOptions import;
    CLI::App* importCommand = app.add_subcommand(
        "import", "Copy the logfiles of a folder into an event as from an SD card; print each new recording's path");
    // The folder has to exist at parse time, otherwise the command never runs.
    importCommand->add_option("FOLDER", import.folder, "The folder holding RUNLGX*.LOG files (the card)")
        ->required()
        ->check(CLI::ExistingDirectory);
    importCommand->add_option("--event", import.event, "Event to file the runs under (default: the current event)");

    cli::SCompareOptions compare;
    CLI::App* compareCommand =
        app.add_subcommand("compare", "Sum up every run of an event (or of logfiles) and show the runs side by side");
    compareCommand->add_option("FOLDER|LOGFILE", compare.paths, "Event folders and logfiles")
        ->required()
        ->check(CLI::ExistingPath);
    CLI::Option* csvFlag = compareCommand->add_flag("--csv", compare.csv, "Answer as comma-separated text");
    // --json excludes --csv, so at most one output form can be asked for.
    compareCommand->add_flag("--json", compare.json, "Answer in JSON")->excludes(csvFlag);
    compareCommand->add_option("--reference", compare.reference, "Run number the other runs are measured against")
        ->check(CLI::PositiveNumber);

    cli::SSynthCliOptions synth;
    CLI::App* synthCommand = app.add_subcommand("synth", "Write a synthesised logfile of one pass");
    // The format has to be one of the names SynthFormatNames returns.
    synthCommand->add_option("--format", synth.format, "Logfile format")->check(CLI::IsMember(cli::SynthFormatNames()));
    synthCommand->add_option("--seconds", synth.seconds, "Length of the recording in seconds");
    synthCommand->add_option("--seed", synth.seed, "Seed of the pass's variations");
    synthCommand->add_option("--channels", synth.channels, "Sensor set: pass or 40")
        ->check(CLI::IsMember({"pass", "40"}));
    synthCommand->add_flag("--gaps", synth.gaps, "Lose some sample packets");
    synthCommand->add_flag("--repeats", synth.repeats, "Repeat some sample packets");
    synthCommand->add_option("--runs", synth.runs, "Runs in a legacy logfile");
    synthCommand->add_flag("--no-suspension", synth.noSuspension, "Veltrix runs without the suspension inputs");
    synthCommand->add_option("-o,--output", synth.output, "Logfile to write (default: standard output)");

    cli::SDownloadOptions download;
    CLI::App* downloadCommand =
        app.add_subcommand("download", "Download the logfile of a Veltrix or Chronova logger over a serial port");
    downloadCommand->add_option("--port", download.port, "Serial device (or 1 to 4, USB_Adapter)")->required();
    downloadCommand->add_option("-o,--output", download.output, "Logfile to write (must not exist)")->required();
    // Only the five listed line speeds pass; when --baud is left out, the settings' baud is used.
    downloadCommand->add_option("--baud", download.baud, "Line speed (default: the settings' baud)")
        ->check(CLI::IsMember({9600, 14400, 28800, 57600, 115200}));

    cli::SSimulateLoggerOptions simulate;
    CLI::App* simulateCommand = app.add_subcommand(
        "simulate-logger", "Play a Veltrix or Chronova logger on a new pseudo-terminal and print its path; "
                           "serves until interrupted");
    simulateCommand->add_option("--format", simulate.synth.format, "The logger and its logfile format")
        ->required()
        ->check(CLI::IsMember(cli::SimulatedLoggerFormats()));
    // Lists the fault names in the help text, joined with ", " in the same way as JoinedPaths.
    std::string faultNames;
    for (const std::string& name : LoggerFaultNames())
        faultNames += (faultNames.empty() ? "" : ", ") + name;
    simulateCommand
        ->add_option("--faults", simulate.faults, "Comma-separated troubles to put on the line: " + faultNames)
        ->check([](const std::string& list) {
            std::string error;
            return ParseLoggerFaults(list, error) ? std::string() : error;
        });
    simulateCommand->add_option("--stall-ms", simulate.stallMs, "How long the stall fault keeps quiet")
        ->check(CLI::Range(0, 600000));
    simulateCommand->add_option("--seconds", simulate.synth.seconds, "Length of each run in seconds");
    simulateCommand->add_option("--runs", simulate.synth.runs, "Runs in the logger's memory");
    simulateCommand->add_option("--seed", simulate.synth.seed, "Seed of the runs' variations");
    simulateCommand->add_flag("--no-pace", simulate.noPace, "Send as fast as the pseudo-terminal takes it");

    // Help and version go to standard output with the success status; parse errors go straight to
    // standard error, not through messages, and end with the usage status.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return cli::kExitOk;
    } catch (const CLI::CallForVersion& version) {
        std::cout << version.what() << '\n';
        return cli::kExitOk;
    } catch (const CLI::ParseError& error) {
        std::cerr << error.what() << "\nRun with --help for usage.\n";
        return cli::kExitUsage;
    }

    // Exactly one subcommand can have been parsed, so at most one of these branches runs.
    if (infoCommand->parsed())
        return WithEnvironment(global, info.logfile,
                               [&](CLgvEnvironment& env) { return cli::RunInfo(info, env, std::cout); });
    if (exportCommand->parsed())
        return WithEnvironment(global, exportOptions.logfile,
                               [&](CLgvEnvironment& env) { return cli::RunExport(exportOptions, env, std::cout); });
    if (dumpCommand->parsed())
        return WithEnvironment(global, dump.logfile,
                               [&](CLgvEnvironment& env) { return cli::RunDump(dump, env, std::cout); });
    if (zeroCommand->parsed())
        return WithEnvironment(global, zero.logfile,
                               [&](CLgvEnvironment& env) { return cli::RunZero(zero, env, std::cout); });
    if (truncateCommand->parsed())
        return WithEnvironment(global, truncate.logfile,
                               [&](CLgvEnvironment& env) { return cli::RunTruncate(truncate, env, std::cout); });
    if (restoreCommand->parsed())
        return WithEnvironment(global, restore.logfile,
                               [&](CLgvEnvironment& env) { return cli::RunRestore(restore, env); });
    if (notesCommand->parsed())
        return WithEnvironment(global, notes.logfile,
                               [&](CLgvEnvironment& env) { return cli::RunNotes(notes, env, std::cout); });
    if (deleteRunCommand->parsed())
        return WithEnvironment(global, deleteRun.logfile,
                               [&](CLgvEnvironment& env) { return cli::RunDeleteRun(deleteRun, env); });
    if (lapvaultCommand->parsed())
        return WithEnvironment(global, lapvault.logfile,
                               [&](CLgvEnvironment& env) { return cli::RunLapvault(lapvault, env, std::cout); });
    if (configFileCommand->parsed())
        return WithEnvironment(global, configFile.logfile,
                               [&](CLgvEnvironment& env) { return cli::RunConfigFile(configFile, env); });
    if (configCommand->parsed())
        return WithEnvironment(global, config.logfile,
                               [&](CLgvEnvironment& env) { return cli::RunConfig(config, env, std::cout); });
    // import names its folder in failure messages, and takes messages as its error stream.
    if (importCommand->parsed())
        return WithEnvironment(global, import.folder,
                               [&](CLgvEnvironment& env) { return cli::RunImport(import, env, std::cout, messages); });
    // compare names every path it was given, joined into one string, in a failure message.
    if (compareCommand->parsed())
        return WithEnvironment(global, JoinedPaths(compare.paths), [&](CLgvEnvironment& env) {
            return cli::RunCompare(compare, env, std::cout, messages);
        });
    // These commands run without WithEnvironment: no settings file is located, copied or read for
    // them.
    if (installCommand->parsed())
        return Guarded(global, DataFolder(), [&] { return cli::RunInstallSettings(std::cout, messages); });
    if (sampleCommand->parsed())
        return Guarded(global, DataFolder(), [&] { return cli::RunInstallSample(std::cout, messages); });
    if (synthCommand->parsed())
        return Guarded(global, synth.output, [&] { return cli::RunSynth(synth, std::cout, messages); });
    if (downloadCommand->parsed()) {
        // --yes is copied into download's retry before the command runs.
        download.retry = global.yes;
        return WithEnvironment(global, download.output, [&](CLgvEnvironment& env) {
            return cli::RunDownload(download, env, std::cout, messages);
        });
    }
    if (simulateCommand->parsed())
        return Guarded(global, "the simulated logger",
                       [&] { return cli::RunSimulateLogger(simulate, std::cout, messages); });
    // Reached only when no subcommand reports parsed(); the status is then the usage one.
    return cli::kExitUsage;
}
