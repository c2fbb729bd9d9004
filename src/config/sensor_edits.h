#pragma once

#include "config/calibration.h"
#include "config/sensor_config.h"
#include "core/graph_settings.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rlx {

class CSensorGeneric;
struct CSensorLibraryEntry;

// What the pages of a sensor's settings do with the numbers the user types. Every function that takes
// the user's input returns a refusal text for input it can not take; the pages and the command line show
// it and keep the old value.

// ---- Sample rate ----------------------------------------------------------------------------------

inline constexpr int kFastestMsPerSample = 1;
inline constexpr int kSlowestMsPerSample = 30000;

// The hardware keeps the interval between samples in whole milliseconds: 1000 / samples per second,
// rounded to the nearest and kept within 1 to 30000. nullopt for a rate that is not above 0.
[[nodiscard]] std::optional<std::uint16_t> MsPerSampleForRate(double samplesPerSecond);
[[nodiscard]] double SamplesPerSecondOf(std::uint16_t msPerSample);
// The note beside the rate: "= 50 milliseconds/sample".
[[nodiscard]] std::string MsPerSampleNote(std::uint16_t msPerSample);
inline constexpr const char* kRateRefusal = "Samples/Second must be a number above 0.";

// ---- Warn levels and the redline ------------------------------------------------------------------

// A raw count (warn level, redline) as the value the user reads and types.
[[nodiscard]] float ValueOfLevel(const CS_CALIB& calib, std::int32_t raw);
// The raw count after the user left its value as entered: a value within 1 part in 10000 of the one
// shown (exactly 0 when 0 was shown) keeps the raw count, so that merely looking at a level never moves
// it; another value takes the raw count nearest to it.
[[nodiscard]] std::int32_t RawAfterValueEdit(const CS_CALIB& calib, std::int32_t raw, float shown, float entered);

// ---- Option bits ----------------------------------------------------------------------------------

// The option bit a check box of the "Lights + Record" page stands for. The boxes say "at or ABOVE" and
// "at or BELOW" as the reading means it; an inverted analog channel's reading falls as its voltage rises,
// so the hardware bit of each warn-level pair is the other one of the pair.
[[nodiscard]] std::uint16_t OptionBitOfBox(std::uint16_t boxBit, bool inverted);
[[nodiscard]] bool IsBoxChecked(std::uint16_t optionBits, std::uint16_t boxBit, bool inverted);
[[nodiscard]] std::uint16_t WithBox(std::uint16_t optionBits, std::uint16_t boxBit, bool inverted, bool checked);

// Only the engine and input-shaft pickups (IDs 11 and 15) can divide a high-frequency input by 4.
[[nodiscard]] bool CanDivideRpmBy4(const CSensorGeneric& sensor);

// ---- Channel names --------------------------------------------------------------------------------

inline constexpr const char* kDuplicateNameRefusal =
    "This channel name is already used.\nPlease type in a unique channel name.";

// Refusal of a new name for the channel now called ownName among the logfile's channelNames: empty,
// holding a line break, "=" or another control character (it is a key of the settings file), or the
// name of another channel. nullopt when the name may be taken.
[[nodiscard]] std::optional<std::string> ChannelNameRefusal(std::span<const std::string> channelNames,
                                                            std::string_view ownName, std::string_view wanted);

// ---- Calibrations ---------------------------------------------------------------------------------

// A calibration the pages build: it takes the place of the sensor's table, units, decimals, flags and,
// for an analog input, its analog type. The constants of the module and the name stay.
struct SCalibrationChoice {
    std::uint8_t flags = 0;
    std::uint8_t analogType = AST_DIRECT;
    int decimals = 0;
    std::string units;
    std::vector<CS_CALIB_ENTRY> entries;
};

void ApplyCalibrationChoice(CSensorGeneric& sensor, const SCalibrationChoice& choice);

// Refusal of a table whose rows do not rise: the raw values of its rows (markers aside) must increase
// from row to row.
[[nodiscard]] std::optional<std::string> TableOrderRefusal(const std::vector<CS_CALIB_ENTRY>& entries);

// A library entry chosen for the sensor: its calibration, then its warn level 2 and red light overrides.
// Returns where channels of its type go in the graphs, which the channel's display record takes.
SSensorPlacement ApplyLibraryEntry(CSensorGeneric& sensor, const CSensorLibraryEntry& entry);

} // namespace rlx
