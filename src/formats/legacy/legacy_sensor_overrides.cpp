/*
 * Reads a user's sensor library from an INI section and matches its entries against calibration
 * records. LoadSensorOverrides reads keys sensor1, sensor2 and so on and hands each line to
 * ParseSensorOverride, which builds the record through LibraryCalibration and the table through
 * ParseTable. FindSensorOverride then picks the first loaded entry whose record equals a given
 * calibration, and Lookup turns millivolts into a value from that entry's table.
 */
#include "formats/legacy/legacy_sensor_overrides.h"

#include "core/ini_file.h"
#include "core/settings_line.h"
#include "core/text.h"

#include <algorithm>

namespace rlx {

namespace {

// Caps the keys read at sensor199 even when every key up to it is present.
constexpr int kMaxOverrides = 199;

// "x;y;x;y...": pairs up to the first item that is not a number.
std::vector<SSensorOverride::SPoint> ParseTable(std::string_view text)
{
    std::vector<SSensorOverride::SPoint> points;
    std::string_view cursor = text;
    for (;;) {
        float x = 0.0f;
        float y = 0.0f;
        // A pair is kept only when x, ';' and y all scan, so "1;2;3" gives the single point (1, 2)
        // and the unpaired 3 is dropped.
        if (!ScanFloat(cursor, x) || !ScanLiteral(cursor, ';') || !ScanFloat(cursor, y))
            break;
        points.push_back({x, y});
        // A missing separator after y ends the table, so any text after the last pair is ignored.
        if (!ScanLiteral(cursor, ';'))
            break;
    }
    return points;
}

} // namespace

double SSensorOverride::Lookup(double millivolts) const
{
    // An empty table gives 0; ParseSensorOverride never returns one, but a default-built override
    // has one.
    if (table.empty())
        return 0.0;
    if (millivolts <= table.front().millivolts)
        return table.front().value;
    if (millivolts >= table.back().millivolts)
        return table.back().value;
    // The bounds checks above ensure that some point lies at or above millivolts and that it is
    // not the first, so std::prev below stays inside the table.
    const auto above = std::find_if(table.begin(), table.end(),
                                    [millivolts](const SPoint& point) { return point.millivolts >= millivolts; });
    const SPoint& high = *above;
    const SPoint& low = *std::prev(above);
    if (high.millivolts == low.millivolts)
        return low.value;
    // Linear interpolation: between (100, 10) and (200, 30), 150 mV gives 10 + 50 * 20 / 100 = 20.
    return low.value + (millivolts - low.millivolts) * (high.value - low.value) / (high.millivolts - low.millivolts);
}

SLegacyCalibration LibraryCalibration(const CSettingsLine& items)
{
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
    // The items are read at wide types and narrowed by these casts without any range check.
    return SLegacyCalibration::MakePolynomial(static_cast<std::int16_t>(a), static_cast<std::int32_t>(b),
                                              static_cast<std::int32_t>(c), static_cast<std::int16_t>(d),
                                              static_cast<std::int16_t>(e), dec);
}

std::optional<SSensorOverride> ParseSensorOverride(std::string_view line)
{
    const CSettingsLine items(line);
    SSensorOverride sensor;
    // tabledec is read first, but an entry without a usable table is dropped anyway.
    items.Read("tabledec", sensor.tableDecimals);
    const std::optional<std::string_view> table = items.Find("table");
    if (!table)
        return std::nullopt;
    sensor.table = ParseTable(*table);
    // A table item that does not start with an x;y pair counts the same as no table.
    if (sensor.table.empty())
        return std::nullopt;
    sensor.record = LibraryCalibration(items);
    return sensor;
}

std::vector<SSensorOverride> LoadSensorOverrides(const CIniFile& settings, std::string_view typeKey)
{
    // For example, typeKey "zav" gives the section "sensors,zav".
    const std::string section = Sprintf("%s,%s", "sensors", std::string(typeKey).c_str());
    std::vector<SSensorOverride> overrides;
    for (int n = 1; n <= kMaxOverrides; ++n) {
        const std::string line = settings.GetString(section, Sprintf("sensor%d", n), "");
        // A missing key and an empty one both read as "", and either ends the scan, so sensor3 is
        // never read when sensor2 is empty; a line that fails to parse is skipped without stopping
        // the scan.
        if (line.empty())
            break;
        if (std::optional<SSensorOverride> sensor = ParseSensorOverride(line))
            overrides.push_back(std::move(*sensor));
    }
    return overrides;
}

const SSensorOverride* FindSensorOverride(std::span<const SSensorOverride> overrides,
                                          const SLegacyCalibration& calibration)
{
    const auto found = std::find_if(overrides.begin(), overrides.end(),
                                    [&](const SSensorOverride& sensor) { return sensor.Matches(calibration); });
    // When several entries carry the same record, the first wins; the pointer points into
    // overrides and is only valid while that storage lives.
    return found == overrides.end() ? nullptr : &*found;
}

} // namespace rlx
