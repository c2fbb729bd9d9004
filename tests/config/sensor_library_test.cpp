/*
 * Tests the sensor library: parsing one entry's comma-separated items, loading numbered entries
 * from a settings section for each sensor kind, matching a decoded sensor against an entry's
 * table, decimals, units, flags and analog type, and writing and reading calibration table text.
 * Some tests read the settings file shipped with the program, others write a small one into a
 * temporary folder. DecodedSensor and PressureSensor build sensors whose numbers have gone through
 * packed-float truncation, so matching is tried on the values a sensor read back from its module
 * would carry.
 */
#include "config/calibration_table_text.h"
#include "config/packed_float.h"
#include "config/sensor_generic.h"
#include "config/sensor_library.h"
#include "core/ini_file.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace rlx {
namespace {

using test::CTempFolder;

// Path to the shipped settings file, joined at compile time from the source data folder macro.
const char* const kShippedSettings = RUNLOGIX_SOURCE_DATA_DIR "/Runlogix.ini";

TEST(SensorLibraryEntry, ReadsEveryItem)
{
    // Every item is present; underscores in the name become spaces, flags joined with | are
    // combined, and text items such as overridefilterparm are kept as written.
    const CSensorLibraryEntry entry = ParseSensorLibraryEntry(
        "defzone=3,defsubzonetop=80,defsubzonebottom=-20,flags=SCCF_FREQUENCY|SCCF_FREQDIV4,analogtype=AST_KTIMES2,"
        "scalegroup=Temps,samplespersecond=50,nameoverride=Accel,overridewarnlevel2=2.5,overridered=above,"
        "overridefilterparm=5.0,decimals=2,units=\\xB0F/\\xB0,table=0;32;971.04;122,obsolete=1,name=K_Type_Low");
    EXPECT_EQ(entry.m_name, "K Type Low");
    EXPECT_EQ(entry.m_defZone, 3);
    EXPECT_EQ(entry.m_defSubzoneTop, 80);
    EXPECT_EQ(entry.m_defSubzoneBottom, -20);
    EXPECT_EQ(entry.m_flags, SCCF_FREQUENCY | SCCF_FREQDIV4);
    EXPECT_EQ(entry.m_analogType, AST_KTIMES2);
    EXPECT_EQ(entry.m_scaleGroup, "Temps");
    EXPECT_EQ(entry.m_samplesPerSecond, 50);
    EXPECT_EQ(entry.m_nameOverride, "Accel");
    EXPECT_EQ(entry.m_overrideWarnLevel2, 2.5f);
    EXPECT_EQ(entry.m_overrideRed, "above");
    EXPECT_EQ(entry.m_overrideFilterParm, "5.0");
    EXPECT_EQ(entry.m_decimals, 2);
    EXPECT_EQ(entry.m_units, "\xB0"
                             "F/\xB0");
    EXPECT_EQ(entry.m_table, "0;32;971.04;122");
    EXPECT_EQ(entry.m_obsolete, 1);
}

TEST(SensorLibraryEntry, MissingItemsTakeTheirDefaults)
{
    const CSensorLibraryEntry entry = ParseSensorLibraryEntry("name=CUSTOM");
    EXPECT_TRUE(entry.IsCustom());
    // Without items an entry takes zone 6, subzone 100 down to 0, no flags, AST_DIRECT, and -1 for
    // the warn level 2 override, which leaves the sensor's level alone.
    EXPECT_EQ(entry.m_defZone, 6);
    EXPECT_EQ(entry.m_defSubzoneTop, 100);
    EXPECT_EQ(entry.m_defSubzoneBottom, 0);
    EXPECT_EQ(entry.m_flags, 0);
    EXPECT_EQ(entry.m_analogType, AST_DIRECT);
    EXPECT_EQ(entry.m_overrideWarnLevel2, -1.0f);
    EXPECT_EQ(entry.m_obsolete, 0);
    EXPECT_TRUE(entry.m_table.empty());
}

TEST(SensorLibraryEntry, OnlyTheFirstHexSequenceOfTheUnitsIsACharacter)
{
    EXPECT_EQ(ParseSensorLibraryEntry("units=\\x41\\x42\\x41,name=X").m_units, "A\\x42A");
    EXPECT_EQ(ParseSensorLibraryEntry("units=\\xZZ\\x41,name=X").m_units, "\\xZZA");
}

TEST(SensorLibrary, ReadingStopsAtTheFirstMissingKey)
{
    CTempFolder folder;
    // sensor3 is missing, so reading stops there, sensor4 is never read and only two entries load;
    // the file has no digital section, so that kind loads nothing.
    CIniFile settings(folder.Write("Runlogix.ini", "[sensors,runlogix_analog]\n"
                                                   "sensor1=name=CUSTOM\n"
                                                   "sensor2=defzone=4,name=Second\n"
                                                   "sensor4=name=Fourth\n"));
    const std::vector<CSensorLibraryEntry> entries = LoadSensorLibrary(settings, ESensorKind::Analog);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].m_name, "Second");
    EXPECT_TRUE(LoadSensorLibrary(settings, ESensorKind::Digital).empty());
    // A sensor kind that is neither analog nor digital loads nothing either.
    EXPECT_TRUE(LoadSensorLibrary(settings, ESensorKind::Unknown).empty());
}

TEST(SensorLibrary, ShippedSettingsParse)
{
    // In the shipped file each kind must start with CUSTOM, have no underscores left in any name
    // and, apart from CUSTOM, give a table of at least two rows.
    const CIniFile settings(kShippedSettings);
    for (const ESensorKind kind : {ESensorKind::Digital, ESensorKind::Analog}) {
        const std::vector<CSensorLibraryEntry> entries = LoadSensorLibrary(settings, kind);
        ASSERT_FALSE(entries.empty());
        EXPECT_TRUE(entries.front().IsCustom());
        for (const CSensorLibraryEntry& entry : entries) {
            EXPECT_FALSE(entry.m_name.empty());
            EXPECT_EQ(entry.m_name.find('_'), std::string::npos) << entry.m_name;
            EXPECT_TRUE(entry.IsCustom() || ParseCalibrationTable(entry.m_table).size() >= 2) << entry.m_name;
        }
    }
    const std::vector<CSensorLibraryEntry> analog = LoadSensorLibrary(settings, ESensorKind::Analog);
    // One known analog entry is then checked item by item, down to its fourteen-row table.
    const auto egt = std::find_if(analog.begin(), analog.end(), [](const CSensorLibraryEntry& entry) {
        return entry.m_name == "K Thermocouple High Range (EGT) F";
    });
    ASSERT_NE(egt, analog.end());
    EXPECT_EQ(egt->m_units, "\xB0"
                            "F");
    EXPECT_EQ(egt->m_analogType, AST_KOVER2);
    EXPECT_EQ(egt->m_defZone, 3);
    EXPECT_EQ(egt->m_samplesPerSecond, 20);
    const std::vector<CS_CALIB_ENTRY> table = ParseCalibrationTable(egt->m_table);
    ASSERT_EQ(table.size(), 14u);
    EXPECT_EQ(table[1].m_raw, 242.76f);
    EXPECT_EQ(table[13].m_value, 1832.0f);
}

// A sensor as decoding leaves it: every number truncated by the packed-float storage.
CSensorGeneric DecodedSensor(std::uint8_t flags, int decimals, const char* units, std::vector<CS_CALIB_ENTRY> entries,
                             std::optional<std::uint8_t> analogType)
{
    // Every decoded sensor is ID 30; an analog type makes it analog, and without one it gets a
    // redline instead.
    CSensorGeneric sensor(30);
    sensor.m_calib.m_flags = flags;
    sensor.m_calib.m_decimals = decimals;
    sensor.m_calib.m_units = units;
    for (CS_CALIB_ENTRY& entry : entries) {
        // Both columns are truncated so the table carries the same precision loss as one read back
        // from packed storage.
        entry.m_raw = TruncateToPacked(entry.m_raw);
        entry.m_value = TruncateToPacked(entry.m_value);
    }
    sensor.m_calib.m_entries = std::move(entries);
    sensor.m_config.m_hasAnalogType = analogType.has_value();
    sensor.m_config.m_analogType = analogType.value_or(0);
    sensor.m_config.m_hasRedline = !analogType;
    return sensor;
}

// name labels the generated test; preselected is the library entry expected, and defaults its
// display placement.
struct SShippedMatchCase {
    const char* name;
    CSensorGeneric sensor;
    const char* preselected;
    SSensorPlacement defaults;
};

class ShippedLibraryMatchTest : public ::testing::TestWithParam<SShippedMatchCase> {};

TEST_P(ShippedLibraryMatchTest, PreselectsTheLastMatchAndItsDisplayDefaults)
{
    const CIniFile settings(kShippedSettings);
    const CSensorGeneric& sensor = GetParam().sensor;
    // Entries are loaded for the sensor's own kind, so an analog sensor is matched only against
    // analog entries.
    const std::vector<CSensorLibraryEntry> entries = LoadSensorLibrary(settings, sensor.m_config.Kind());
    // When several entries match, the last one is preselected; when none does, CUSTOM is.
    const CSensorLibraryEntry* entry = PreselectedEntry(entries, sensor);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_name, GetParam().preselected);
    EXPECT_EQ(SensorDisplayDefaults(settings, sensor), GetParam().defaults);
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, ShippedLibraryMatchTest,
    ::testing::Values(
        SShippedMatchCase{"EgtFahrenheit",
                          DecodedSensor(0, 0,
                                        "\xB0"
                                        "F",
                                        {{0, 32, ""},
                                         {242.76f, 122, ""},
                                         {491.52f, 212, ""},
                                         {736.56f, 302, ""},
                                         {976.56f, 392, ""},
                                         {1218.36f, 482, ""},
                                         {1465.08f, 572, ""},
                                         {1967.64f, 752, ""},
                                         {2477.28f, 932, ""},
                                         {2988.6f, 1112, ""},
                                         {3495.48f, 1292, ""},
                                         {3993, 1472, ""},
                                         {4479.12f, 1652, ""},
                                         {4953.12f, 1832, ""}},
                                        AST_KOVER2),
                          "K Thermocouple High Range (EGT) F",
                          {3, 100, 0}},
        // three entries share this table; the last one is the one shown
        SShippedMatchCase{"TwoMagnetRpm",
                          DecodedSensor(SCCF_FREQUENCY, 0, "RPM", {{0, 0, ""}, {1000, 30000, ""}}, std::nullopt),
                          "Driveshaft Speed 2 Magnets",
                          {1, 100, 0}},
        SShippedMatchCase{
            "RecordSwitch",
            DecodedSensor(SCCF_LEVEL, 0, "", {{0, kLabelValue, "Stop"}, {1, kLabelValue, "Record"}}, std::nullopt),
            "Record Switch",
            {2, 100, 0}},
        SShippedMatchCase{"NoMatchFallsBackToCustom",
                          DecodedSensor(0, 1, "PSI", {{0, 0, ""}, {500, 0, ""}, {4500, 75, ""}}, AST_DIRECT),
                          "CUSTOM",
                          {6, 100, 0}}),
    [](const ::testing::TestParamInfo<SShippedMatchCase>& testCase) { return testCase.param.name; });

TEST(SensorLibrary, SensorOfUnknownKindHasTheGeneralDefaults)
{
    CTempFolder folder;
    CIniFile settings(folder.Write("Runlogix.ini", "[sensors,runlogix_analog]\nsensor1=defzone=9,name=CUSTOM\n"
                                                   "[sensors,runlogix_digital]\nsensor1=defzone=9,name=CUSTOM\n"));
    // Sensor 13 has neither an analog type nor a redline, so its kind is unknown and it gets zone
    // 6, subzone 100 to 0, not the file's 9; once it has an analog type, the analog section's
    // CUSTOM zone 9 applies.
    CSensorGeneric unknown(13);
    EXPECT_EQ(SensorDisplayDefaults(settings, unknown), (SSensorPlacement{6, 100, 0}));
    unknown.m_config.m_hasAnalogType = true;
    EXPECT_EQ(SensorDisplayDefaults(settings, unknown).defzone, 9);
}

struct SMatchCase {
    const char* name;
    CSensorGeneric sensor;
    bool matches;
};

class SensorLibraryMatchTest : public ::testing::TestWithParam<SMatchCase> {};

TEST_P(SensorLibraryMatchTest, ComparesTableDecimalsUnitsFlagsAndAnalogType)
{
    // The entry's table has a label row at raw 500, written with -9992 and the quoted label Off,
    // between two numeric rows.
    const CSensorLibraryEntry entry = ParseSensorLibraryEntry(
        "analogtype=AST_KOVER2,decimals=1,units=PSI,table=0;0;500;-9992;\"Off\";4500;100,name=P");
    EXPECT_EQ(MatchesSensor(entry, GetParam().sensor), GetParam().matches);
}

CSensorGeneric PressureSensor(float topValue = 100, const char* label = "Off", int decimals = 1,
                              const char* units = "PSI", std::uint8_t flags = 0,
                              std::optional<std::uint8_t> analogType = AST_KOVER2, float firstValue = 0)
{
    // Each parameter changes one thing from the entry above; with all defaults the sensor agrees
    // with it exactly.
    return DecodedSensor(flags, decimals, units, {{0, firstValue, ""}, {500, kLabelValue, label}, {4500, topValue, ""}},
                         analogType);
}

// Numbers agree within a ratio of 1.0001, but a zero agrees only with zero; labels, decimals and
// units must be equal, row counts must be the same, and a sensor without an analog type is not
// compared on it.
INSTANTIATE_TEST_SUITE_P(
    Rules, SensorLibraryMatchTest,
    ::testing::Values(
        SMatchCase{"Same", PressureSensor(), true},
        // 100.005 / 100 lies within 1.0001; 100.02 / 100 does not
        SMatchCase{"WithinOnePartIn10000", PressureSensor(100.005f), true},
        SMatchCase{"BeyondOnePartIn10000", PressureSensor(100.02f), false},
        SMatchCase{"ZeroOnlyAgreesWithZero", PressureSensor(100, "Off", 1, "PSI", 0, AST_KOVER2, 1e-6f), false},
        SMatchCase{"LabelComparedExactly", PressureSensor(100, "off"), false},
        SMatchCase{"Decimals", PressureSensor(100, "Off", 2), false},
        SMatchCase{"Units", PressureSensor(100, "Off", 1, "psi"), false},
        SMatchCase{"Flags", PressureSensor(100, "Off", 1, "PSI", SCCF_LEVEL), false},
        SMatchCase{"FixedPointIgnoresFlagsAndAnalogType",
                   PressureSensor(100, "Off", 1, "PSI", SCCF_FREQUENCY | SCCF_TRACE, AST_BATT), true},
        SMatchCase{"AnalogType", PressureSensor(100, "Off", 1, "PSI", 0, AST_DIRECT), false},
        SMatchCase{"NoAnalogTypeToCompare", PressureSensor(100, "Off", 1, "PSI", 0, std::nullopt), true},
        SMatchCase{"ExtraRow",
                   DecodedSensor(0, 1, "PSI", {{0, 0, ""}, {500, kLabelValue, "Off"}, {4500, 100, ""}, {5000, 100, ""}},
                                 AST_KOVER2),
                   false}),
    [](const ::testing::TestParamInfo<SMatchCase>& testCase) { return testCase.param.name; });

TEST(SensorLibrary, ObsoleteEntriesAreOfferedOnlyWhileTheyMatch)
{
    const CSensorGeneric sensor = PressureSensor();
    CSensorLibraryEntry entry =
        ParseSensorLibraryEntry("analogtype=AST_KOVER2,decimals=1,units=PSI,table=0;0;500;-9992;\"Off\";4500;100,"
                                "obsolete=1,name=Old");
    // An obsolete entry is offered only while it still matches: changing its units hides it, and
    // clearing obsolete offers it again even though it no longer matches.
    EXPECT_TRUE(IsOffered(entry, sensor));
    entry.m_units = "bar";
    EXPECT_FALSE(IsOffered(entry, sensor));
    entry.m_obsolete = 0;
    EXPECT_TRUE(IsOffered(entry, sensor));
}

TEST(CalibrationTableText, WritesRowsAndLabelsAndReadsThemBack)
{
    const std::vector<CS_CALIB_ENTRY> entries{{0, 0, ""}, {242.5f, 122, ""}, {1, kLabelValue, "On"}};
    // Each row is written as raw;value; joined by CRLF, with the label in quotes and kLabelValue
    // as -9992, and parsing the text gives the same entries back.
    const std::string text = FormatCalibrationTable(entries);
    EXPECT_EQ(text, "0;0;\r\n242.5;122;\r\n1;-9992;\"On\"");
    EXPECT_EQ(ParseCalibrationTable(text), entries);
}

TEST(CalibrationTableText, SkipsEmptyRawItemsAndDropsAnUnpairedRaw)
{
    const std::vector<CS_CALIB_ENTRY> expected{{0, 0, ""}, {500, 1, ""}};
    // The empty raw items are skipped, the leading space before 500 is accepted, and the trailing
    // 9 has no value after it, so it leaves no row.
    EXPECT_EQ(ParseCalibrationTable(";0;0;; 500;1;9"), expected);
    EXPECT_TRUE(ParseCalibrationTable("").empty());
}

} // namespace
} // namespace rlx
