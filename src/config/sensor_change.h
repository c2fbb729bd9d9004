#pragma once

#include "config/calibration_edits.h"

#include <optional>
#include <span>
#include <string>

namespace rlx {

class CSensorGeneric;

// Changes to one sensor given all at once, as a script gives them: each one the page that owns it would
// make.
struct SSensorChange {
    std::optional<std::string> name;
    std::optional<double> samplesPerSecond;
    std::optional<SMphSettings> mph;
    std::optional<std::string> tableText; // the Advanced page's table; the calibration's kind stays
    std::optional<bool> enabled;
};

// Checks every change first and makes them only when all can be made: a refusal leaves the sensor as it
// was. channelNames: the logfile's channels, which a new name must not repeat.
[[nodiscard]] std::optional<std::string>
ApplySensorChange(CSensorGeneric& sensor, std::span<const std::string> channelNames, const SSensorChange& change);

} // namespace rlx
