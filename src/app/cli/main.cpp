// runlogix-cli: the viewer's command-line companion.
#include "app/cli/commands.h"
#include "app/cli/settings_choice.h"
#include "app/cli/synth_command.h"

#include "core/app_config.h"
#include "core/environment.h"
#include "core/ini_file.h"
#include "platform/console_prompter.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace {

using namespace rlx;

struct SGlobalOptions {
    std::string settingsPath;
    bool yes = false;
};

// Locates and checks the settings file, then runs the command with the program's environment.
template <typename Command> int WithEnvironment(const SGlobalOptions& global, Command command)
{
    cli::CSettingsChoice choice(global.settingsPath);
    CIniFile ini(choice.Path());
    CConsolePrompter prompter(std::cerr, global.yes);
    CLgvSwitches switches;
    CLgvSettings settings(ini);
    if (!GetConfig(ini, prompter, switches, settings))
        return cli::kExitFailed;
    CLgvEnvironment env{prompter, ini, switches};
    return command(env);
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Runlogix command line: look into drag-racing logfiles without opening the viewer.", "runlogix-cli"};
    app.set_version_flag("--version", std::string("runlogix-cli ") + kProgramVersion);
    app.require_subcommand(1);

    SGlobalOptions global;
    app.add_option("--settings", global.settingsPath,
                   "Settings file to use (default: the user's, or a private copy of the bundled one)");
    app.add_flag("--yes", global.yes, "Answer every question with Yes instead of its default");

    cli::SInfoOptions info;
    CLI::App* infoCommand = app.add_subcommand("info", "Tell what a logfile is");
    infoCommand->add_option("LOGFILE", info.logfile, "The logfile")->required();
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

    CLI::App* installCommand =
        app.add_subcommand("install-settings", "Put the default settings file into the data folder when it has none");
    CLI::App* sampleCommand = app.add_subcommand(
        "install-sample", "Put the sample run into the data folder's \"Sample Event\" when missing; print its path");

    cli::SSynthCliOptions synth;
    CLI::App* synthCommand = app.add_subcommand("synth", "Write a synthesised logfile of one pass");
    synthCommand->add_option("--format", synth.format, "Logfile format")->check(CLI::IsMember({"runlogix"}));
    synthCommand->add_option("--seconds", synth.seconds, "Length of the recording in seconds");
    synthCommand->add_option("--seed", synth.seed, "Seed of the pass's variations");
    synthCommand->add_option("--channels", synth.channels, "Sensor set: pass or 40")
        ->check(CLI::IsMember({"pass", "40"}));
    synthCommand->add_flag("--gaps", synth.gaps, "Lose some sample packets");
    synthCommand->add_flag("--repeats", synth.repeats, "Repeat some sample packets");
    synthCommand->add_option("-o,--output", synth.output, "Logfile to write (default: standard output)");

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

    if (infoCommand->parsed())
        return WithEnvironment(global, [&](CLgvEnvironment& env) { return cli::RunInfo(info, env, std::cout); });
    if (exportCommand->parsed())
        return WithEnvironment(global,
                               [&](CLgvEnvironment& env) { return cli::RunExport(exportOptions, env, std::cout); });
    if (dumpCommand->parsed())
        return WithEnvironment(global, [&](CLgvEnvironment& env) { return cli::RunDump(dump, env, std::cout); });
    if (installCommand->parsed())
        return cli::RunInstallSettings(std::cout, std::cerr);
    if (sampleCommand->parsed())
        return cli::RunInstallSample(std::cout, std::cerr);
    if (synthCommand->parsed())
        return cli::RunSynth(synth, std::cout, std::cerr);
    return cli::kExitUsage;
}
