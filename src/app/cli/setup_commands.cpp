/*
 * Installs the default settings file and the sample runs into the data folder. Files that already
 * exist are left alone. Samples are synthesised in memory and written one by one, and any failure
 * reports the error number, its system text and the path. The legacy set holds one Veltrix run and
 * three Chronova editions, numbered as runs 1 to 4.
 */
#include "app/cli/commands.h"

#include "platform/file.h"
#include "platform/paths.h"
#include "synth/chronova_synth.h"
#include "synth/runlogix_synth.h"
#include "synth/synth_file.h"
#include "synth/veltrix_synth.h"

#include <cerrno>
#include <cstdint>
#include <ostream>
#include <vector>

namespace rlx::cli {

namespace {

// The event folders the sample runs are filed in, named as a racer would name an event.
constexpr const char* kSampleEvent = "Sample Event";
constexpr const char* kLegacySampleEvent = "Sample Legacy Runs";

std::vector<std::uint8_t> ChronovaSample(EChronovaEdition edition)
{
    SChronovaSynthOptions options;
    options.edition = edition;
    return SynthesizeChronova(options).bytes;
}

// One sample of each older logger's format, numbered as runs of the legacy sample event.
std::vector<std::uint8_t> LegacySample(int run)
{
    switch (run) {
    case 1:
        return SynthesizeVeltrix(SVeltrixSynthOptions{}).bytes;
    case 2:
        return ChronovaSample(EChronovaEdition::DragPro);
    case 3:
        return ChronovaSample(EChronovaEdition::Drag);
    default:
        return ChronovaSample(EChronovaEdition::Standard);
    }
}
// Runs 1 to 3 each pick a format in LegacySample, and run 4 takes its default, the Standard
// edition.
constexpr int kLegacySampleCount = 4;

std::string SamplePath(const std::string& event, int run)
{
    // For "Sample Event" and run 1: DataFolder()/Sample Event/=Sample= Run 1 - Sat 02.15PM Sample
    // Event.log.
    return DataFolder() + "/" + event + "/=Sample= Run " + std::to_string(run) + " - Sat 02.15PM " + event + ".log";
}

bool ReportWriteError(int error, const std::string& path, std::ostream& err)
{
    // An error of 0 means the failure set no error itself, as when MakeFolders fails, so errno is
    // reported.
    error = error != 0 ? error : errno;
    err << "Error " << error << " writing the sample run\n" << SystemErrorText(error) << '\n' << path << '\n';
    return false;
}

bool InstallLegacySamples(std::ostream& err)
{
    const std::string folder = DataFolder() + "/" + kLegacySampleEvent;
    for (int run = 1; run <= kLegacySampleCount; ++run) {
        const std::string path = SamplePath(kLegacySampleEvent, run);
        int error = 0;
        // An existing file skips both the folder and the synthesis; the first failure stops the
        // remaining runs.
        if (!FileExists(path) && (!MakeFolders(folder) || !WriteSynthBytes(path, LegacySample(run), error)))
            return ReportWriteError(error, path, err);
    }
    return true;
}

} // namespace

int RunInstallSettings(std::ostream& out, std::ostream& err)
{
    const std::string target = SettingsFilePath();
    if (FileExists(target)) {
        out << "Settings file already present: " << target << '\n';
        return kExitOk;
    }
    const std::string bundled = BundledSettingsPath();
    if (bundled.empty()) {
        err << "No bundled settings file found to install.\n";
        return kExitFailed;
    }
    if (!MakeFolders(DataFolder()) || !CopyFileNoOverwrite(bundled, target)) {
        // errno is read right after the failure, before the stream writes below can change it.
        const int error = errno;
        err << "Error " << error << " installing the settings file\n"
            << SystemErrorText(error) << '\n'
            << target << '\n';
        return kExitFailed;
    }
    out << "Installed settings file: " << target << '\n';
    return kExitOk;
}

int RunInstallSample(std::ostream& out, std::ostream& err)
{
    const std::string folder = DataFolder() + "/" + kSampleEvent;
    const std::string path = SamplePath(kSampleEvent, 1);
    int error = 0;
    // Same pattern as the legacy runs: an existing sample is neither rebuilt nor rewritten.
    if (!FileExists(path) && (!MakeFolders(folder) || !WriteRunlogixLogfile(path, SSynthOptions{}, error))) {
        (void)ReportWriteError(error, path, err);
        return kExitFailed;
    }
    // The legacy runs are installed even when the main sample already existed; if they fail, the
    // sample path is not printed.
    if (!InstallLegacySamples(err))
        return kExitFailed;
    out << path << '\n';
    return kExitOk;
}
} // namespace rlx::cli
