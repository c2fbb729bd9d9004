/*
 * Moves the values of the Miscellaneous Settings page between the settings file and the program.
 * ReadMiscSettings fills an SMiscSettings when the page opens, and the page edits a copy of it.
 * WriteMiscSettings then compares the copy with the opened values and writes only the fields that
 * differ. It also updates the program's switches and returns in an SMiscSettingsOutcome what the
 * caller must rebuild or reopen.
 */
#include "core/misc_settings.h"

#include "core/app_config.h"
#include "core/environment.h"
#include "core/ini_file.h"
#include "core/settings_write.h"
#include "core/text.h"
#include "platform/prompter.h"

namespace rlx {

namespace {

// The presets that reading and writing both loop over; IndexOf uses each enumerator's value as its
// slot in the three-element presetNames array.
constexpr std::array kPresets{ESizePreset::ChannelFont, ESizePreset::ScaleFont, ESizePreset::LineWidth};

std::size_t IndexOf(ESizePreset preset)
{
    return static_cast<std::size_t>(preset);
}

bool ReadFlag(const CIniFile& ini, std::string_view key, int defaultValue)
{
    // Any nonzero integer counts as on. When the key is absent the defaultValue decides, so
    // blackbackground starts on and the two feature switches start off.
    return ini.GetInt("global", key, defaultValue) != 0;
}

// A program switch the page changes: written, and the program's copy follows.
void WriteSwitch(CLgvEnvironment& env, std::string_view key, bool on, int& programSwitch)
{
    // The program copy is set before the write and whatever the write's result, so the switch
    // takes effect in this run even when the settings file cannot be written.
    programSwitch = on ? 1 : 0;
    (void)WriteSetting(env.settings, env.prompter, "global", key, on ? "1" : "0");
}

} // namespace

std::string WholeNumberRangeText(SWholeNumberRange range)
{
    return Sprintf("Please enter a whole number from %d to %d.", range.min, range.max);
}

SMiscSettings ReadMiscSettings(const CIniFile& ini)
{
    SMiscSettings settings;
    settings.vehicleWeight = ini.GetInt("vehicle", "weight", 0);
    settings.ghostPercent = ReadGhostPercent(ini);
    settings.blackBackground = ReadFlag(ini, "blackbackground", 1);
    settings.enableBeta = ReadFlag(ini, "enablebeta", 0);
    settings.enableVeltrix = ReadFlag(ini, "enableveltrix", 0);
    for (const ESizePreset preset : kPresets)
        settings.presetNames[IndexOf(preset)] = ReadSizePresetName(ini, preset);
    return settings;
}

bool IsKnownPresetName(const CIniFile& ini, ESizePreset preset, std::string_view name)
{
    // Both the check and the lookup use the trimmed name, so " Medium " looks up "Medium". A blank
    // name is never known, and a key whose value is empty counts as absent.
    return !TrimBlanks(name).empty() && !ini.GetString(PresetSection(preset), TrimBlanks(name), "").empty();
}

bool IsPresetNameChanged(std::string_view opened, std::string_view chosen)
{
    // For example, opened "Medium" and chosen " medium " is no change, so nothing is written.
    return !EqualsNoCase(TrimBlanks(chosen), TrimBlanks(opened));
}

SMiscSettingsOutcome WriteMiscSettings(CLgvEnvironment& env, const SMiscSettings& opened, const SMiscSettings& chosen)
{
    SMiscSettingsOutcome outcome;
    if (chosen.vehicleWeight != opened.vehicleWeight)
        (void)WriteSetting(env.settings, env.prompter, "vehicle", "weight", std::to_string(chosen.vehicleWeight));
    if (chosen.ghostPercent != opened.ghostPercent) {
        (void)WriteSetting(env.settings, env.prompter, "graphs", "ghost_percent", std::to_string(chosen.ghostPercent));
        outcome.reopenLogfiles = true;
    }
    if (chosen.blackBackground != opened.blackBackground) {
        WriteSwitch(env, "blackbackground", chosen.blackBackground, env.switches.blackBackground);
        outcome.rebuildGraphs = true;
    }
    if (chosen.enableBeta != opened.enableBeta) {
        WriteSwitch(env, "enablebeta", chosen.enableBeta, env.switches.enableBeta);
        outcome.rebuildGraphs = true;
    }
    if (chosen.enableVeltrix != opened.enableVeltrix) {
        // This switch sets neither outcome flag; the user is told to restart instead.
        WriteSwitch(env, "enableveltrix", chosen.enableVeltrix, env.switches.enableVeltrix);
        env.prompter.Message(
            "Your change to enabling of Veltrix/Chronova Features\nwill not take full effect until the "
            "next time you load\nthis program.  Exit and reload now to see all changes.",
            "Veltrix/Chronova Features", EIcon::Information);
    }
    for (const ESizePreset preset : kPresets) {
        const std::string& name = chosen.presetNames[IndexOf(preset)];
        if (!IsPresetNameChanged(opened.presetNames[IndexOf(preset)], name))
            continue;
        (void)WriteSetting(env.settings, env.prompter, PresetSection(preset), "default", TrimBlanks(name));
        outcome.rebuildGraphs = true;
    }
    return outcome;
}

} // namespace rlx
