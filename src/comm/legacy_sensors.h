#pragma once

#include "core/logfile_type.h"
#include "formats/legacy/legacy_calibration.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rlx {

class CIniFile;

// A sensor of the legacy sensor library: a named calibration the Type of Sensor lists offer.
struct SLegacySensor {
    std::string name;
    SLegacyCalibration record; // flags: a polynomial with the entry's decimals
};

// The entry that stands for a calibration made by hand.
inline constexpr std::string_view kCustomSensorName = "CUSTOM";

// The library of a kind of configuration: section "sensors,veltrix", "sensors,drag_pro" or, for the
// Drag/Sportsman and the Standard, "sensors,drag_sportsman"; keys "sensor1" upwards to the first
// missing one, at most 199.
[[nodiscard]] std::vector<SLegacySensor> LoadLegacySensors(const CIniFile& settings, ELogfileType schema);

// The entry a list shows for a record: the one with its coefficients and flags, else the custom one,
// else the first; none for an empty library.
[[nodiscard]] std::optional<std::size_t> SensorShownFor(std::span<const SLegacySensor> sensors,
                                                        const SLegacyCalibration& record);
[[nodiscard]] std::optional<std::size_t> CustomSensor(std::span<const SLegacySensor> sensors);

} // namespace rlx
