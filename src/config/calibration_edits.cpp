/*
 * Turns the custom calibration sheet's inputs into calibrations and reads them back: a wiring
 * choice maps to calibration flags and an analog type, builder rows become a table of two or three
 * points, drive-line settings become a speed table with a parameter row, and typed text becomes
 * checked table rows. BuilderRowsOf undoes the volt scaling BuildCalibration applies, and
 * MphSettingsOf parses the parameter text MphTable writes, so each pair must change together.
 * Built tables pass through the table text format, so their numbers are exactly what that text
 * prints.
 */
#include "config/calibration_edits.h"

#include "config/calibration_table_text.h"
#include "config/sensor_generic.h"
#include "core/text.h"

#include <algorithm>
#include <iterator>

namespace rlx {
namespace {

// Analog builder inputs are volts, stored as thousandths: 2.5 V becomes raw 2500 and reads back as
// 2.5.
constexpr double kVoltsToTableUnits = 1000.0;
// Raw of the speed table's upper row; with the row (0, 0) its line gives reading = raw x factor
// for any raw.
constexpr float kMphTableRaw = 15000.0f;
constexpr double kInchesPerMileAndHourPerMagnet = 17.6; // 63360 inches per mile / 3600 seconds per hour
constexpr double kInchesPerMileAndHourPerRpm = 1056.0;  // 63360 inches per mile / 60 minutes per hour
constexpr double kKilometresPerMile = 1.609344;
// MphSettingsOf reads these four keys back by name, so the key names here and there must stay the
// same.
constexpr const char* kMphParameters = "type=%s&tirecircumference=%g&rearendratio=%g&numberofmagnets=%d";

// IsAnalog counts every wiring except the two digital ones as analog, which matches the split
// between these two arrays.
constexpr EConnectivity kAnalogChoices[] = {EConnectivity::DirectVoltage, EConnectivity::HighRangeK,
                                            EConnectivity::LowRangeK, EConnectivity::SystemVoltage};
constexpr EConnectivity kDigitalChoices[] = {EConnectivity::DigitalFrequency, EConnectivity::DigitalSwitch};

// The rows of a table that stand for readings: no markers, no labels.
std::vector<CS_CALIB_ENTRY> NumericRows(const std::vector<CS_CALIB_ENTRY>& entries)
{
    std::vector<CS_CALIB_ENTRY> rows;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(rows),
                 [](const CS_CALIB_ENTRY& entry) { return !IsMarkerRaw(entry.m_raw) && !entry.IsLabel(); });
    return rows;
}

// The numbers as the table text prints them ("%g"), so that the table holds what a library line would.
std::vector<CS_CALIB_ENTRY> AsPrinted(const std::vector<CS_CALIB_ENTRY>& entries)
{
    // The round trip rounds each number to the six significant digits of "%g": a reading of
    // 0.1234567 is stored as 0.123457.
    return ParseCalibrationTable(FormatCalibrationTable(entries));
}

// The field is quoted with its surrounding blanks trimmed.
std::optional<std::string> NotANumber(std::string_view field)
{
    return Sprintf("\"%s\" in the calibration table is not a number.", std::string(TrimBlanks(field)).c_str());
}

// Every raw and every reading a number, each raw with its reading.
std::optional<std::string> TableTextFieldsRefusal(std::string_view text)
{
    // Fields are walked the way ParseCalibrationTable walks them, so each check lands on the field
    // the parser will read as a raw, a reading or a label.
    const std::vector<std::string_view> fields = SplitAtSemicolons(text);
    for (std::size_t i = 0; i < fields.size();) {
        // Blank fields are skipped rather than refused: "0;0;;5000;100" holds two rows.
        if (TrimBlanks(fields[i]).empty()) {
            ++i;
            continue;
        }
        if (!ParseRealNumber(fields[i]))
            return NotANumber(fields[i]);
        // A lone raw at the end is refused here, where the parser would silently drop it.
        if (i + 1 >= fields.size())
            return Sprintf("The raw value %s in the calibration table has no reading.",
                           std::string(TrimBlanks(fields[i])).c_str());
        const std::optional<double> value = ParseRealNumber(fields[i + 1]);
        if (!value)
            return NotANumber(fields[i + 1]);
        // A label row's label follows its reading.
        i += static_cast<float>(*value) == kLabelValue ? 3 : 2;
    }
    return std::nullopt;
}

} // namespace

// Any value other than the two digital wirings, including one outside the enum, counts as analog.
bool IsAnalog(EConnectivity connectivity)
{
    return connectivity != EConnectivity::DigitalFrequency && connectivity != EConnectivity::DigitalSwitch;
}

const char* ConnectivityName(EConnectivity connectivity)
{
    switch (connectivity) {
    case EConnectivity::DirectVoltage:
        return "Direct Voltage (0V to 5V, safe up to battery voltage)";
    case EConnectivity::HighRangeK:
        return "High Range K Thermocouple (1800 degrees, EGT)";
    case EConnectivity::LowRangeK:
        return "Low Range K Thermocouple (470 degrees)";
    case EConnectivity::SystemVoltage:
        return "System Voltage (normally connected to car battery)";
    case EConnectivity::DigitalFrequency:
        return "Digital Frequency Sensor (for example: an RPM)";
    case EConnectivity::DigitalSwitch:
        return "Digital Switch Sensor (for example: a Switch)";
    }
    // Reached only for a value outside the enum.
    return "";
}

std::span<const EConnectivity> ConnectivityChoices(bool analogInput)
{
    if (analogInput)
        return kAnalogChoices;
    return kDigitalChoices;
}

EConnectivity ConnectivityOf(const CSensorGeneric& sensor)
{
    // Without an analog type, a switch needs the level flag with the frequency flag clear; with
    // both flags set, frequency wins.
    if (!sensor.m_config.m_hasAnalogType)
        return (sensor.m_calib.m_flags & SCCF_FREQUENCY) == 0 && (sensor.m_calib.m_flags & SCCF_LEVEL) != 0
                   ? EConnectivity::DigitalSwitch
                   : EConnectivity::DigitalFrequency;
    switch (sensor.m_config.m_analogType) {
    case AST_KOVER2:
        return EConnectivity::HighRangeK;
    case AST_KTIMES2:
        return EConnectivity::LowRangeK;
    case AST_BATT:
        return EConnectivity::SystemVoltage;
    // Any analog type other than the three named ones is shown as Direct Voltage.
    default:
        return EConnectivity::DirectVoltage;
    }
}

SCalibrationKind KindOf(EConnectivity connectivity)
{
    // The digital wirings both carry AST_DIRECT and differ only in their flags; a value outside
    // the enum gets no flags and AST_DIRECT.
    switch (connectivity) {
    case EConnectivity::DirectVoltage:
        return {0, AST_DIRECT};
    case EConnectivity::HighRangeK:
        return {0, AST_KOVER2};
    case EConnectivity::LowRangeK:
        return {0, AST_KTIMES2};
    case EConnectivity::SystemVoltage:
        return {0, AST_BATT};
    case EConnectivity::DigitalFrequency:
        return {SCCF_FREQUENCY, AST_DIRECT};
    case EConnectivity::DigitalSwitch:
        return {SCCF_LEVEL, AST_DIRECT};
    }
    return {};
}

BuilderRows BuilderRowsOf(const CS_CALIB& calib, EConnectivity connectivity)
{
    const std::vector<CS_CALIB_ENTRY> points = NumericRows(calib.m_entries);
    BuilderRows rows{};
    // Any other count of numeric rows leaves all three rows without an input.
    if (points.size() != 2 && points.size() != kBuilderRows)
        return rows;
    // Analog raws are thousandths of a volt: raw 2500 shows as 2.5 V; digital raws show as they
    // are.
    const double scale = IsAnalog(connectivity) ? kVoltsToTableUnits : 1.0;
    const auto rowOf = [scale](const CS_CALIB_ENTRY& point) { return SBuilderRow{point.m_raw / scale, point.m_value}; };
    // Two points fill Low and High and leave Mid empty; three fill all rows in table order.
    rows.front() = rowOf(points.front());
    rows.back() = rowOf(points.back());
    if (points.size() == kBuilderRows)
        rows[1] = rowOf(points[1]);
    return rows;
}

void AddAdjustment(BuilderRows& rows, double adjustment)
{
    for (SBuilderRow& row : rows) {
        // Rows without an input keep their reading, so an empty Mid row stays empty.
        if (row.input)
            row.reading += adjustment;
    }
}

std::optional<std::string> BuildCalibration(const SBuilderInput& input, SCalibrationChoice& choice)
{
    const double scale = IsAnalog(input.connectivity) ? kVoltsToTableUnits : 1.0;
    std::vector<CS_CALIB_ENTRY> entries;
    for (const SBuilderRow& row : input.rows) {
        // An empty row, usually Mid, is left out, so Low and High alone make a table of two
        // entries.
        if (row.input)
            entries.push_back({static_cast<float>(*row.input * scale), static_cast<float>(row.reading), {}});
    }
    if (entries.size() < 2)
        return "Please fill in at least the Low and the High row.";
    // The check runs on the scaled float raws, so inputs must rise strictly: Low 1.0 V and High
    // 1.0 V are refused.
    for (std::size_t i = 1; i < entries.size(); ++i) {
        // Written as a negation so that a not-a-number input fails the comparison and is refused
        // too.
        if (!(entries[i].m_raw > entries[i - 1].m_raw))
            return std::string("The inputs must rise from the Low row to the High row.");
    }
    const SCalibrationKind kind = KindOf(input.connectivity);
    // choice is written only here, after every check passed; on a refusal the caller's choice is
    // left as it was.
    choice = {kind.flags, kind.analogType, input.decimals, input.units, AsPrinted(entries)};
    return std::nullopt;
}

// Example: tire 80 inches, ratio 4, 1 magnet gives 4 x 17.6 = 70.4 inches per count and a factor
// of 80 / 70.4, about 1.136; as shaft input, 80 / (4 x 1056), about 0.0189.
double MphFactor(const SMphSettings& settings, bool shaftSpeedInput)
{
    const double inchesPerCount = shaftSpeedInput
                                      ? settings.rearEndRatio * kInchesPerMileAndHourPerRpm
                                      : settings.magnets * settings.rearEndRatio * kInchesPerMileAndHourPerMagnet;
    // MphRefusal rejects the settings that would make inchesPerCount zero.
    const double factor = settings.tireCircumference / inchesPerCount;
    return settings.kph ? factor * kKilometresPerMile : factor;
}

std::optional<std::string> MphRefusal(const SMphSettings& settings, bool shaftSpeedInput)
{
    // Written as a negation so a not-a-number circumference is refused as well.
    if (!(settings.tireCircumference > 0.0))
        return "The Tire Circumference must be a number of inches above 0.";
    if (!(settings.rearEndRatio > 0.0))
        return "The Rear End Ratio must be a number above 0.";
    // A shaft-speed input does not count magnets, so their number is not checked for it.
    if (!shaftSpeedInput && settings.magnets < 1)
        return "The No. of Magnets must be a whole number from 1 up.";
    return std::nullopt;
}

std::vector<CS_CALIB_ENTRY> MphTable(const SMphSettings& settings, bool shaftSpeedInput)
{
    const double factor = MphFactor(settings, shaftSpeedInput);
    // With a factor of about 1.136 the upper row reads 15000 x 1.136, about 17045.
    return {
        {0.0f, 0.0f, {}},
        {kMphTableRaw, static_cast<float>(kMphTableRaw * factor), {}},
        {kEmptyRowRaw, kLabelValue, "HI"},
        {kParameterRaw, kLabelValue,
         Sprintf(kMphParameters, settings.kph ? "kph" : "mph", settings.tireCircumference, settings.rearEndRatio,
                 settings.magnets)},
    };
}

std::optional<SMphSettings> MphSettingsOf(const CS_CALIB& calib)
{
    // The first label row at kParameterRaw is the one read; a table without one is not a speed
    // table.
    const auto parameters = std::find_if(calib.m_entries.begin(), calib.m_entries.end(), [](const CS_CALIB_ENTRY& e) {
        return e.m_raw == kParameterRaw && e.IsLabel();
    });
    if (parameters == calib.m_entries.end())
        return std::nullopt;
    std::optional<std::string> type;
    std::optional<double> circumference;
    std::optional<double> ratio;
    std::optional<int> magnets;
    std::string_view text = parameters->m_text;
    while (!text.empty()) {
        // An item runs up to the next '&', or to the end when none is left.
        const std::string_view item = text.substr(0, text.find('&'));
        // min keeps the last item, which has no '&' after it, from removing past the end.
        text.remove_prefix(std::min(text.size(), item.size() + 1));
        const std::size_t equals = item.find('=');
        // An item without '=' is ignored, as is any unknown key; a key given twice keeps its last
        // value.
        if (equals == std::string_view::npos)
            continue;
        const std::string_view key = item.substr(0, equals);
        const std::string_view value = item.substr(equals + 1);
        if (key == "type")
            type = std::string(value);
        else if (key == "tirecircumference")
            circumference = ParseRealNumber(value);
        else if (key == "rearendratio")
            ratio = ParseRealNumber(value);
        else if (key == "numberofmagnets")
            magnets = ParseWholeNumber(value, 0, 1000);
    }
    // All four keys must be present and the type exactly "mph" or "kph"; otherwise the table is
    // not read as a speed table.
    if (!type || (*type != "mph" && *type != "kph") || !circumference || !ratio || !magnets)
        return std::nullopt;
    return SMphSettings{*circumference, *ratio, *magnets, *type == "kph"};
}

std::optional<std::string> ParseTableText(std::string_view text, std::vector<CS_CALIB_ENTRY>& entries)
{
    std::string oneLine(text);
    // Removing the line breaks lets text in the ";\r\n" layout that FormatCalibrationTable writes
    // read as one run of fields.
    std::erase_if(oneLine, [](char c) { return c == '\r' || c == '\n'; });
    // The fields are checked first because the parser reads a non-number as 0 and silently drops a
    // trailing raw.
    if (std::optional<std::string> refusal = TableTextFieldsRefusal(oneLine))
        return refusal;
    std::vector<CS_CALIB_ENTRY> parsed = ParseCalibrationTable(oneLine);
    // Reached when the text holds only blank fields.
    if (parsed.empty())
        return "Please type in a calibration table: raw value and reading of each row, separated by \";\".";
    if (std::optional<std::string> refusal = TableOrderRefusal(parsed))
        return refusal;
    // entries is replaced only when every check passed.
    entries = std::move(parsed);
    return std::nullopt;
}

} // namespace rlx
