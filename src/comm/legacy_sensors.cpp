/*
 * Reads the sensor library of a configuration kind from the settings file, one "sensorN" line per
 * entry, each parsed into a name cut at its first blank and a calibration. It then finds the entry
 * a list shows for a record: an equal record, else the custom entry.
 */
#include "comm/legacy_sensors.h"

#include "core/ini_file.h"
#include "core/settings_line.h"
#include "core/text.h"
#include "formats/legacy/legacy_sensor_overrides.h"

#include <algorithm>

namespace rlx {

namespace {

constexpr int kMostSensors = 199;
// GetString returns this when the key is absent, and the loading loop stops at the first such key.
constexpr const char* kMissing = "\n";

std::string SectionKey(ELogfileType schema)
{
    switch (schema) {
    case ELogfileType::Veltrix:
        return "veltrix";
    case ELogfileType::DragPro:
        return "drag_pro";
    // Every other schema, Drag/Sportsman and Standard included, shares the drag_sportsman library.
    default:
        return "drag_sportsman";
    }
}

SLegacySensor ParseSensor(std::string_view line)
{
    const CSettingsLine items(line, "name");
    std::string name(items.Find("name").value_or(std::string_view()));
    // The name is cut at its first blank or tab, so "CUSTOM  x" gives "CUSTOM".
    name.erase(std::find_if(name.begin(), name.end(), [](char ch) { return ch == ' ' || ch == '\t'; }), name.end());
    return {name, LibraryCalibration(items)};
}

} // namespace

std::vector<SLegacySensor> LoadLegacySensors(const CIniFile& settings, ELogfileType schema)
{
    const std::string section = "sensors," + SectionKey(schema);
    std::vector<SLegacySensor> sensors;
    for (int i = 1; i <= kMostSensors; ++i) {
        const std::string line = settings.GetString(section, Sprintf("sensor%d", i), kMissing);
        // A gap ends the library: with sensor1, sensor2 and sensor4 present, only two entries
        // load.
        if (line == kMissing)
            break;
        sensors.push_back(ParseSensor(line));
    }
    return sensors;
}

std::optional<std::size_t> CustomSensor(std::span<const SLegacySensor> sensors)
{
    const auto custom = std::find_if(sensors.begin(), sensors.end(),
                                     [](const SLegacySensor& sensor) { return sensor.name == kCustomSensorName; });
    if (custom == sensors.end())
        return std::nullopt;
    return static_cast<std::size_t>(custom - sensors.begin());
}

std::optional<std::size_t> SensorShownFor(std::span<const SLegacySensor> sensors, const SLegacyCalibration& record)
{
    const auto match = std::find_if(sensors.begin(), sensors.end(),
                                    [&](const SLegacySensor& sensor) { return sensor.record == record; });
    if (match != sensors.end())
        return static_cast<std::size_t>(match - sensors.begin());
    if (sensors.empty())
        return std::nullopt;
    // A record that matches no entry shows the custom entry, or entry 0 when the library has no
    // custom entry.
    return CustomSensor(sensors).value_or(0);
}

} // namespace rlx
