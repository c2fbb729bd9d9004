#include "comm/legacy_sensors.h"

#include "core/ini_file.h"
#include "core/settings_line.h"
#include "core/text.h"

#include <algorithm>

namespace rlx {

namespace {

constexpr int kMostSensors = 199;
constexpr const char* kMissing = "\n";

std::string SectionKey(ELogfileType schema)
{
    switch (schema) {
    case ELogfileType::Veltrix:
        return "veltrix";
    case ELogfileType::DragPro:
        return "drag_pro";
    default:
        return "drag_sportsman";
    }
}

SLegacySensor ParseSensor(std::string_view line)
{
    const CSettingsLine items(line, "name");
    int a = 0;
    long b = 0;
    long c = 0;
    int d = 0;
    int e = 0;
    int dec = 0;
    items.Read("a", a);
    items.Read("b", b);
    items.Read("c", c);
    items.Read("d", d);
    items.Read("e", e);
    items.Read("dec", dec);
    std::string name(items.Find("name").value_or(std::string_view()));
    name.erase(std::find_if(name.begin(), name.end(), [](char ch) { return ch == ' ' || ch == '\t'; }), name.end());
    return {name,
            CustomCalibration(static_cast<std::int16_t>(a), static_cast<std::int32_t>(b), static_cast<std::int32_t>(c),
                              static_cast<std::int16_t>(d), static_cast<std::int16_t>(e), dec)};
}

} // namespace

std::vector<SLegacySensor> LoadLegacySensors(const CIniFile& settings, ELogfileType schema)
{
    const std::string section = "sensors," + SectionKey(schema);
    std::vector<SLegacySensor> sensors;
    for (int i = 1; i <= kMostSensors; ++i) {
        const std::string line = settings.GetString(section, Sprintf("sensor%d", i), kMissing);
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
    return CustomSensor(sensors).value_or(0);
}

SLegacyCalibration CustomCalibration(std::int16_t a, std::int32_t b, std::int32_t c, std::int16_t d, std::int16_t e,
                                     int decimals)
{
    SLegacyCalibration record;
    record.a = a;
    record.b = b;
    record.c = c;
    record.d = d;
    record.e = e;
    record.flags = static_cast<std::uint16_t>((decimals & 0x3FFF) | 0x8000);
    return record;
}

} // namespace rlx
