#include "app/cli/commands.h"

#include "platform/file.h"
#include "platform/paths.h"
#include "synth/runlogix_synth.h"

#include <cerrno>
#include <ostream>

namespace rlx::cli {

namespace {

// The event folder the sample run is filed in, named as a racer would name an event.
constexpr const char* kSampleEvent = "Sample Event";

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
    const std::string path = folder + "/=Sample= Run 1 - Sat 02.15PM " + kSampleEvent + ".log";
    if (!FileExists(path)) {
        int error = 0;
        if (!MakeFolders(folder) || !WriteRunlogixLogfile(path, SSynthOptions{}, error)) {
            error = error != 0 ? error : errno;
            err << "Error " << error << " writing the sample run\n" << SystemErrorText(error) << '\n' << path << '\n';
            return kExitFailed;
        }
    }
    out << path << '\n';
    return kExitOk;
}
} // namespace rlx::cli
