#pragma once

#include "core/graph_settings.h"

#include <array>
#include <string>
#include <string_view>

namespace rlx {

class CIniFile;
struct CLgvEnvironment;

// The program-wide presentation settings of the "Miscellaneous Settings" page, as the settings file
// holds them.
struct SMiscSettings {
    int vehicleWeight = 0; // pounds, for the horsepower channels
    int ghostPercent = 0;  // brightness of the traces of overlaid runs
    bool blackBackground = true;
    bool enableBeta = false;
    bool enableVeltrix = false;
    // The chosen size preset of each ESizePreset, by name ("Small", "Medium", "Large" or typed).
    std::array<std::string, 3> presetNames;

    bool operator==(const SMiscSettings&) const = default;
};

struct SWholeNumberRange {
    int min;
    int max;
};
inline constexpr SWholeNumberRange kVehicleWeightRange{0, 65535};
inline constexpr SWholeNumberRange kGhostPercentRange{0, 1000};

// "Please enter a whole number from 0 to 1000."
[[nodiscard]] std::string WholeNumberRangeText(SWholeNumberRange range);

inline constexpr std::array<std::string_view, 3> kOfferedPresetNames{"Small", "Medium", "Large"};

[[nodiscard]] SMiscSettings ReadMiscSettings(const CIniFile& ini);

// A typed preset name is taken only when its section holds a size of that name.
[[nodiscard]] bool IsKnownPresetName(const CIniFile& ini, ESizePreset preset, std::string_view name);
// Whether the chosen preset name is another than the one in force; case and surrounding blanks aside.
[[nodiscard]] bool IsPresetNameChanged(std::string_view opened, std::string_view chosen);

// What writing the page asks of the caller.
struct SMiscSettingsOutcome {
    // The background, the beta switch or a size preset changed: the graphs are built again, with new fonts.
    bool rebuildGraphs = false;
    // The brightness of overlaid traces changed: the logfiles are reopened to draw them anew.
    bool reopenLogfiles = false;
};

// Writes what changed between opened and chosen and updates the program's switches. A changed Veltrix
// and Chronova switch is told to take full effect only at the next start.
[[nodiscard]] SMiscSettingsOutcome WriteMiscSettings(CLgvEnvironment& env, const SMiscSettings& opened,
                                                     const SMiscSettings& chosen);

} // namespace rlx
