#include "app/cli/synth_command.h"

#include "app/cli/commands.h"
#include "platform/file.h"
#include "synth/runlogix_synth.h"

#include <optional>
#include <ostream>

namespace rlx::cli {
namespace {

std::optional<ESynthPreset> PresetNamed(const std::string& name)
{
    if (name == "pass")
        return ESynthPreset::Pass;
    if (name == "40")
        return ESynthPreset::Channels40;
    return std::nullopt;
}

bool WritesToOut(const SSynthCliOptions& options)
{
    return options.output.empty() || options.output == "-";
}

} // namespace

int RunSynth(const SSynthCliOptions& options, std::ostream& out, std::ostream& err)
{
    if (options.format != "runlogix") {
        err << "synth: unknown format '" << options.format << "' (known: runlogix)\n";
        return kExitUsage;
    }
    const std::optional<ESynthPreset> preset = PresetNamed(options.channels);
    if (!preset) {
        err << "synth: unknown channel preset '" << options.channels << "' (known: pass, 40)\n";
        return kExitUsage;
    }
    if (!(options.seconds >= SSynthOptions::kShortestSeconds && options.seconds <= SSynthOptions::kLongestSeconds)) {
        err << "synth: --seconds must lie between " << SSynthOptions::kShortestSeconds << " and "
            << SSynthOptions::kLongestSeconds << '\n';
        return kExitUsage;
    }

    SSynthOptions synth;
    synth.seconds = options.seconds;
    synth.seed = options.seed;
    synth.preset = *preset;
    synth.gaps = options.gaps;
    synth.repeats = options.repeats;
    if (WritesToOut(options)) {
        const SSynthResult result = SynthesizeRunlogix(synth);
        out.write(reinterpret_cast<const char*>(result.bytes.data()),
                  static_cast<std::streamsize>(result.bytes.size()));
        out.flush();
        if (!out) {
            err << "synth: could not write the logfile to standard output\n";
            return kExitFailed;
        }
        return kExitOk;
    }
    int error = 0;
    if (!WriteRunlogixLogfile(options.output, synth, error)) {
        err << "Error " << error << " writing\n" << options.output << '\n' << SystemErrorText(error) << '\n';
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace rlx::cli
