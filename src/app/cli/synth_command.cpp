/*
 * Turns the synth command's options into a synthesised logfile, in either the Runlogix format or
 * one of the legacy Veltrix and Chronova editions. SynthesizeLogfile looks the format name up in a
 * table of synthesiser functions. Each function checks its own ranges, prints the usage error on
 * err and returns no bytes when a check fails. RunSynth writes the bytes either to out or to a
 * file. The simulate-logger command shares SynthesizeLogfile, so the same checks hold there.
 */
#include "app/cli/synth_command.h"

#include "app/cli/commands.h"
#include "platform/file.h"
#include "synth/chronova_synth.h"
#include "synth/runlogix_synth.h"
#include "synth/synth_file.h"
#include "synth/veltrix_synth.h"

#include <algorithm>
#include <optional>
#include <ostream>

namespace rlx::cli {
namespace {

using TSynthBytes = std::vector<std::uint8_t>;

// Only the exact texts "pass" and "40" are known; any other text, including an empty one, gives no
// preset.
std::optional<ESynthPreset> PresetNamed(const std::string& name)
{
    if (name == "pass")
        return ESynthPreset::Pass;
    if (name == "40")
        return ESynthPreset::Channels40;
    return std::nullopt;
}

// The bounds are inclusive. A NaN fails both comparisons and is rejected. With bounds 1 and 60,
// 0.5 prints "between 1 and 60" and returns false.
bool SecondsWithin(const SSynthCliOptions& options, double shortest, double longest, std::ostream& err)
{
    if (options.seconds >= shortest && options.seconds <= longest)
        return true;
    err << "synth: --seconds must lie between " << shortest << " and " << longest << '\n';
    return false;
}

std::optional<TSynthBytes> RunlogixBytes(const SSynthCliOptions& options, std::ostream& err)
{
    const std::optional<ESynthPreset> preset = PresetNamed(options.channels);
    if (!preset) {
        err << "synth: unknown channel preset '" << options.channels << "' (known: pass, 40)\n";
        return std::nullopt;
    }
    if (!SecondsWithin(options, SSynthOptions::kShortestSeconds, SSynthOptions::kLongestSeconds, err))
        return std::nullopt;
    SSynthOptions synth;
    synth.seconds = options.seconds;
    synth.seed = options.seed;
    synth.preset = *preset;
    synth.gaps = options.gaps;
    synth.repeats = options.repeats;
    return SynthesizeRunlogix(synth).bytes;
}

std::optional<TSynthBytes> VeltrixBytes(const SSynthCliOptions& options, std::ostream& err)
{
    if (!SecondsWithin(options, SVeltrixSynthOptions::kShortestSeconds, SVeltrixSynthOptions::kLongestSeconds, err))
        return std::nullopt;
    // The run count must lie between 1 and the format's kMostRuns, inclusive; 0 and negative
    // counts are usage errors.
    if (options.runs < 1 || options.runs > SVeltrixSynthOptions::kMostRuns) {
        err << "synth: --runs must lie between 1 and " << SVeltrixSynthOptions::kMostRuns << '\n';
        return std::nullopt;
    }
    SVeltrixSynthOptions synth;
    synth.runs = options.runs;
    synth.seconds = options.seconds;
    synth.seed = options.seed;
    synth.suspension = !options.noSuspension;
    return SynthesizeVeltrix(synth).bytes;
}

// Shared by the three Chronova editions, which differ only in the edition handed down; the seconds
// are checked before the runs, so only the first error is told.
std::optional<TSynthBytes> ChronovaBytes(const SSynthCliOptions& options, EChronovaEdition edition, std::ostream& err)
{
    if (!SecondsWithin(options, SChronovaSynthOptions::kShortestSeconds, SChronovaSynthOptions::kLongestSeconds, err))
        return std::nullopt;
    if (options.runs < 1 || options.runs > SChronovaSynthOptions::kMostRuns) {
        err << "synth: --runs must lie between 1 and " << SChronovaSynthOptions::kMostRuns << '\n';
        return std::nullopt;
    }
    SChronovaSynthOptions synth;
    synth.edition = edition;
    synth.runs = options.runs;
    synth.seconds = options.seconds;
    synth.seed = options.seed;
    return SynthesizeChronova(synth).bytes;
}

std::optional<TSynthBytes> DragProBytes(const SSynthCliOptions& options, std::ostream& err)
{
    return ChronovaBytes(options, EChronovaEdition::DragPro, err);
}

std::optional<TSynthBytes> DragBytes(const SSynthCliOptions& options, std::ostream& err)
{
    return ChronovaBytes(options, EChronovaEdition::Drag, err);
}

std::optional<TSynthBytes> StandardBytes(const SSynthCliOptions& options, std::ostream& err)
{
    return ChronovaBytes(options, EChronovaEdition::Standard, err);
}

// Each format's synthesiser: the logfile's bytes, or none after the usage error was told on err.
struct SSynthFormat {
    const char* name;
    std::optional<TSynthBytes> (*bytes)(const SSynthCliOptions& options, std::ostream& err);
};

constexpr SSynthFormat kFormats[] = {
    {"runlogix", RunlogixBytes},   {"veltrix", VeltrixBytes},   {"drag_pro", DragProBytes},
    {"drag_sportsman", DragBytes}, {"standard", StandardBytes},
};

bool WritesToOut(const SSynthCliOptions& options)
{
    // An empty output and "-" both mean standard output; any other text is a file path.
    return options.output.empty() || options.output == "-";
}

} // namespace

std::vector<std::string> SynthFormatNames()
{
    std::vector<std::string> names;
    for (const SSynthFormat& format : kFormats)
        names.emplace_back(format.name);
    return names;
}

std::optional<TSynthBytes> SynthesizeLogfile(const SSynthCliOptions& options, std::ostream& err)
{
    // A linear search with an exact comparison. "Veltrix" with a capital letter finds nothing and
    // is reported as an unknown format.
    const auto format = std::find_if(std::begin(kFormats), std::end(kFormats),
                                     [&](const SSynthFormat& known) { return options.format == known.name; });
    if (format == std::end(kFormats)) {
        err << "synth: unknown format '" << options.format << "'\n";
        return std::nullopt;
    }
    return format->bytes(options, err);
}

int RunSynth(const SSynthCliOptions& options, std::ostream& out, std::ostream& err)
{
    const std::optional<TSynthBytes> bytes = SynthesizeLogfile(options, err);
    if (!bytes)
        return kExitUsage;
    if (WritesToOut(options)) {
        // The stream takes chars, so the byte vector is reinterpreted; the size is converted to
        // streamsize for write.
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        out.flush();
        // Checked after the flush, so that a failure the flush meets is caught as well as one from
        // write.
        if (!out) {
            err << "synth: could not write the logfile to standard output\n";
            return kExitFailed;
        }
        return kExitOk;
    }
    // error is only filled in, and only read, when WriteSynthBytes returns false; it goes through
    // SystemErrorText to give the message.
    if (int error = 0; !WriteSynthBytes(options.output, *bytes, error)) {
        err << "Error " << error << " writing\n" << options.output << '\n' << SystemErrorText(error) << '\n';
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace rlx::cli
