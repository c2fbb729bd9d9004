#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rlx {

// Calibration flags (SCCF bits).
inline constexpr std::uint8_t SCCF_DIRECT = 0x00;    // value = raw x direct scale
inline constexpr std::uint8_t SCCF_FREQUENCY = 0x80; // value = frequency numerator / raw (the raw count is a period)
inline constexpr std::uint8_t SCCF_LEVEL = 0x40;     // level input; carried, no effect on conversion
inline constexpr std::uint8_t SCCF_FREQDIV4 = 0x20;  // with SCCF_FREQUENCY: the quotient is multiplied by 4
inline constexpr std::uint8_t SCCF_TRACE = 0x10;     // fixed-point input: divided by 10000, result multiplied back

// Table values that mark a row instead of standing for a reading.
inline constexpr float kBelowRangeRaw = -9990.0f; // what to show below the first real entry
inline constexpr float kAboveRangeRaw = -9991.0f; // what to show beyond the last real entry
inline constexpr float kLabelValue = -9992.0f;    // the row's result is its text
inline constexpr float kEmptyRowRaw = -9993.0f;   // a row the table editor keeps empty
inline constexpr float kParameterRaw = -9994.0f;  // the row's text holds a parameter string

// A raw value that marks a row (below or above range, empty, parameter) rather than a reading.
[[nodiscard]] constexpr bool IsMarkerRaw(float raw)
{
    return raw == kBelowRangeRaw || raw == kAboveRangeRaw || raw == kEmptyRowRaw || raw == kParameterRaw;
}

inline constexpr int kMaxDecimals = 10;

// One table row.
struct CS_CALIB_ENTRY {
    float m_raw = 0.0f;
    float m_value = 0.0f;
    std::string m_text; // used when m_value is kLabelValue

    [[nodiscard]] bool IsLabel() const { return m_value == kLabelValue; }
    bool operator==(const CS_CALIB_ENTRY&) const = default;
};

// A calibration: how a raw count becomes an engineering value, its units and the channel's name.
struct CS_CALIB {
    std::uint8_t m_flags = 0;
    int m_decimals = 0;
    float m_frequencyNumerator = 0.0f;
    float m_directScale = 0.0f;
    std::string m_units;
    std::string m_name;
    std::vector<CS_CALIB_ENTRY> m_entries;

    // "%.0f", or "%.2f" for two decimals: follows the decimals, so it never disagrees with them.
    [[nodiscard]] std::string DisplayFormat() const;
    bool operator==(const CS_CALIB&) const = default;
};

// Decodes a calibration record (flags, decimals, units, name, then 6-byte rows) into calib, taking the
// module's two constants. The record's bytes are all there is: a text without its terminator ends the
// record. True when at least one row was read.
[[nodiscard]] bool DecodeCalibrationRecord(std::span<const std::uint8_t> record, float frequencyNumerator,
                                           float directScale, CS_CALIB& calib);

// Which texts go into an encoded record: LCD calibrations are written without units and name.
enum class ECalibrationTexts { UnitsAndName, None };

[[nodiscard]] std::vector<std::uint8_t> EncodeCalibrationRecord(const CS_CALIB& calib, ECalibrationTexts texts);

} // namespace rlx
