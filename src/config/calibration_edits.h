#pragma once

#include "config/calibration.h"
#include "config/sensor_edits.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rlx {

class CSensorGeneric;

// What the pages of the custom calibration sheet build: a calibration from three points, a speed
// calibration from the car's drive line, or a table typed as text.

// ---- How the sensor is wired -----------------------------------------------------------------------

enum class EConnectivity {
    DirectVoltage,
    HighRangeK,
    LowRangeK,
    SystemVoltage,
    DigitalFrequency,
    DigitalSwitch,
};

[[nodiscard]] bool IsAnalog(EConnectivity connectivity);
// The choice as the lists show it ("Direct Voltage (0V to 5V, safe up to battery voltage)").
[[nodiscard]] const char* ConnectivityName(EConnectivity connectivity);
// An analog input is wired as one of the four analog kinds, every other input as a digital one.
[[nodiscard]] std::span<const EConnectivity> ConnectivityChoices(bool analogInput);
// The sensor's wiring as its analog type or its calibration flags say.
[[nodiscard]] EConnectivity ConnectivityOf(const CSensorGeneric& sensor);
// The calibration flags and analog type a wiring stands for.
struct SCalibrationKind {
    std::uint8_t flags = 0;
    std::uint8_t analogType = AST_DIRECT;
};
[[nodiscard]] SCalibrationKind KindOf(EConnectivity connectivity);

// ---- Calibration Builder ---------------------------------------------------------------------------

// One of the rows "Low", "(optional) Mid" and "High": what the input reads (volts for an analog input,
// hertz for a digital one) and the reading it stands for. A row without an input is left out.
struct SBuilderRow {
    std::optional<double> input;
    double reading = 0.0;
    bool operator==(const SBuilderRow&) const = default;
};
inline constexpr std::size_t kBuilderRows = 3;
using BuilderRows = std::array<SBuilderRow, kBuilderRows>;

// The rows a calibration of two or three points shows (Low, High or Low, Mid, High); empty rows for a
// table of any other shape, which the builder can not show.
[[nodiscard]] BuilderRows BuilderRowsOf(const CS_CALIB& calib, EConnectivity connectivity);
// "ADD Adjustment to All Readings".
void AddAdjustment(BuilderRows& rows, double adjustment);

struct SBuilderInput {
    EConnectivity connectivity = EConnectivity::DirectVoltage;
    BuilderRows rows;
    int decimals = 0;
    std::string units;
};
// The calibration the builder's rows make: analog inputs stored in thousandths of a volt, every number
// as "%g" prints it. A refusal when fewer than two rows are filled or their inputs do not rise.
[[nodiscard]] std::optional<std::string> BuildCalibration(const SBuilderInput& input, SCalibrationChoice& choice);

// ---- MPH -------------------------------------------------------------------------------------------

struct SMphSettings {
    double tireCircumference = 0.0; // inches
    double rearEndRatio = 0.0;
    int magnets = 1;
    bool kph = false;
    bool operator==(const SMphSettings&) const = default;
};

// Speed per unit of the input: the tire's circumference over the inches one input count (a magnet's
// pass, or a shaft revolution per minute for a fixed-point input) moves the car, in miles or kilometres
// per hour.
[[nodiscard]] double MphFactor(const SMphSettings& settings, bool shaftSpeedInput);
// A refusal of a circumference or ratio not above 0, or magnets below 1 where the input counts them.
[[nodiscard]] std::optional<std::string> MphRefusal(const SMphSettings& settings, bool shaftSpeedInput);
// The speed table: (0, 0), (15000, 15000 x factor), the "HI" label row and the parameter row the page
// reads its settings back from.
[[nodiscard]] std::vector<CS_CALIB_ENTRY> MphTable(const SMphSettings& settings, bool shaftSpeedInput);
// The settings of a table MphTable made; nullopt for any other table.
[[nodiscard]] std::optional<SMphSettings> MphSettingsOf(const CS_CALIB& calib);

// ---- Advanced --------------------------------------------------------------------------------------

// The table text as the Advanced page takes it: line breaks removed, every number a number, the rows
// rising. A refusal names what is wrong.
[[nodiscard]] std::optional<std::string> ParseTableText(std::string_view text, std::vector<CS_CALIB_ENTRY>& entries);

} // namespace rlx
