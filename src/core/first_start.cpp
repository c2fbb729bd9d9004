/*
 * Runs the one-time start-up checks that depend on flags in the settings file's "onetime" section.
 */
#include "core/first_start.h"

#include "core/environment.h"
#include "core/ini_file.h"
#include "core/old_logfile_transfer.h"
#include "core/settings_write.h"

namespace rlx {

void TransferOldLogfilesOnce(CLgvEnvironment& env, const std::string& eventsFolder, const std::string& homeFolder)
{
    if (env.settings.GetInt("onetime", "asked_about_moving_veltrix_files", 0) != 0)
        return;
    // The flag is written after the offer whatever came of it; the write's result is ignored, so
    // if the write fails the offer comes again at the next start.
    TransferOldLogfiles(env.prompter, OldLogfileSources(env.settings, homeFolder), eventsFolder);
    (void)WriteSetting(env.settings, env.prompter, "onetime", "asked_about_moving_veltrix_files", "1");
}

bool SdCardSetupPending(const CIniFile& ini)
{
    return ini.GetInt("onetime", "sdcard_not_used", 0) == 0 &&
           ini.GetInt("onetime", "sdcard_setup_wizard_complete", 0) == 0;
}

} // namespace rlx
