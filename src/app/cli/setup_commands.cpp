#include "app/cli/commands.h"

#include "platform/file.h"
#include "platform/paths.h"

#include <cerrno>
#include <ostream>

namespace rlx::cli {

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

int RunSamplePath(std::ostream& out)
{
    const std::string sample = BundledSampleRunPath();
    if (!sample.empty())
        out << '"' << sample << "\"\n";
    return kExitOk;
}

} // namespace rlx::cli
