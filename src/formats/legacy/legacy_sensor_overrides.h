#pragma once

#include "formats/legacy/legacy_calibration.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace rlx {

class CIniFile;
class CSettingsLine;

// A sensor of the user's library that replaces a calibration record by a table of millivolts against
// engineering values. It stands in for every record with its coefficients and flags.
struct SSensorOverride {
    struct SPoint {
        double millivolts = 0.0;
        double value = 0.0;
    };

    SLegacyCalibration record; // a to e, and the flags the library's "dec" stands for
    std::vector<SPoint> table; // ascending millivolts
    int tableDecimals = 0;

    [[nodiscard]] bool Matches(const SLegacyCalibration& calibration) const { return calibration == record; }
    // The table at millivolts: its first or last value outside it, else interpolated between the two
    // points around it.
    [[nodiscard]] double Lookup(double millivolts) const;
};

// The calibration a sensor library entry's "a", "b", "c", "d", "e" and "dec" items stand for.
[[nodiscard]] SLegacyCalibration LibraryCalibration(const CSettingsLine& items);

// One library entry ("a=..,b=..,c=..,d=..,e=..,dec=..,table=x;y;x;y..,tabledec=.."); none without a table.
[[nodiscard]] std::optional<SSensorOverride> ParseSensorOverride(std::string_view line);

// The overrides of section "sensors,<typeKey>": keys sensor1 upward, up to the first missing one or 199.
[[nodiscard]] std::vector<SSensorOverride> LoadSensorOverrides(const CIniFile& settings, std::string_view typeKey);

[[nodiscard]] const SSensorOverride* FindSensorOverride(std::span<const SSensorOverride> overrides,
                                                        const SLegacyCalibration& calibration);

} // namespace rlx
