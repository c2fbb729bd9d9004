#pragma once

#include "config/sensor_config.h"
#include "core/graph_settings.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rlx {

class CIniFile;
class CSensorGeneric;

// One sensor type of the library in the settings file: a calibration the user can pick for an input,
// with the display defaults of channels that use it.
struct CSensorLibraryEntry {
    std::string m_name; // as shown, "_" already turned into spaces
    int m_defZone = 6;
    std::uint8_t m_flags = 0;
    std::uint8_t m_analogType = AST_DIRECT;
    int m_defSubzoneTop = 100;
    int m_defSubzoneBottom = 0;
    std::string m_scaleGroup;
    int m_samplesPerSecond = 0;
    std::string m_nameOverride;
    float m_overrideWarnLevel2 = -1.0f; // -1: leave warn level 2 alone
    std::string m_overrideRed;          // "above", "below" or empty
    std::string m_overrideFilterParm;
    int m_decimals = 0;
    std::string m_units;
    std::string m_table; // table text as stored
    int m_obsolete = 0;  // non-zero: offered only while it matches the sensor

    [[nodiscard]] bool IsCustom() const { return m_name == "CUSTOM"; }
};

// Reads one library line ("defzone=1,flags=SCCF_FREQUENCY,...,name=Magnetic_RPM_Pickup").
[[nodiscard]] CSensorLibraryEntry ParseSensorLibraryEntry(std::string_view line);

// The entries of the section for the sensor kind, keys "sensor1" onward up to the first missing one.
// Sensors of unknown kind have no library.
[[nodiscard]] std::vector<CSensorLibraryEntry> LoadSensorLibrary(const CIniFile& settings, ESensorKind kind);

// The entry describes the sensor's current calibration (numbers within 1 part in 10000).
[[nodiscard]] bool MatchesSensor(const CSensorLibraryEntry& entry, const CSensorGeneric& sensor);

// Whether the sensor's type list shows the entry.
[[nodiscard]] bool IsOffered(const CSensorLibraryEntry& entry, const CSensorGeneric& sensor);

// The entry a sensor's type list starts on: the last match, else the "CUSTOM" entry, else none.
[[nodiscard]] const CSensorLibraryEntry* PreselectedEntry(const std::vector<CSensorLibraryEntry>& entries,
                                                          const CSensorGeneric& sensor);

// Where the sensor's library entry (the one its type list starts on) puts its channel in the graphs
// when the display record leaves it on auto; zone 6, the whole zone, when the library has no entry.
[[nodiscard]] SSensorPlacement SensorDisplayDefaults(const CIniFile& settings, const CSensorGeneric& sensor);

} // namespace rlx
