/*
 * Tests the helpers behind editing one sensor: converting a sample rate to whole milliseconds and
 * back, keeping a warn level's raw count when its shown value did not really change, mapping
 * option checkboxes to bits with inverted channels swapping above and below, name and table checks
 * that return a refusal message, and applying a calibration choice or a library entry to a sensor.
 * Most helpers are driven by tables of cases in parameterized suites.
 */
#include "config/calibration_conversion.h"
#include "config/sensor_edits.h"
#include "config/sensor_generic.h"
#include "config/sensor_library.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

namespace rlx {
namespace {

struct SRateCase {
    double samplesPerSecond;
    std::uint16_t msPerSample;
};

class SampleRateTest : public ::testing::TestWithParam<SRateCase> {};

TEST_P(SampleRateTest, IsStoredAsWholeMillisecondsWithinTheHardwaresRange)
{
    EXPECT_EQ(MsPerSampleForRate(GetParam().samplesPerSecond), GetParam().msPerSample);
}

INSTANTIATE_TEST_SUITE_P(Rates, SampleRateTest,
                         ::testing::Values(SRateCase{20, 50}, SRateCase{0.01, 30000}, SRateCase{2000, 1},
                                           SRateCase{3000, 1}, SRateCase{1000, 1}, SRateCase{3, 333},
                                           SRateCase{1.5, 667}, SRateCase{1e-9, 30000}));

TEST(SampleRate, ARateNotAboveZeroIsRefused)
{
    // Zero, negative and NaN rates give no result at all, not a held value at either end of the
    // range.
    for (const double rate : {0.0, -5.0, std::nan("")})
        EXPECT_EQ(MsPerSampleForRate(rate), std::nullopt) << rate;
}

TEST(SampleRate, IsShownBackAsSamplesPerSecondWithItsNote)
{
    EXPECT_DOUBLE_EQ(SamplesPerSecondOf(50), 20.0);
    // A stored 0 gives the same 1000 that 1 ms would.
    EXPECT_DOUBLE_EQ(SamplesPerSecondOf(0), 1000.0); // never divides by zero
    EXPECT_EQ(MsPerSampleNote(50), "= 50 milliseconds/sample");
}

// 0 to 5 V in thousandths, read as 0 to 100 PSI.
CS_CALIB PressureCalibration()
{
    CS_CALIB calib;
    // 1023 raw counts map to 5000 thousandths of a volt.
    calib.m_directScale = 5000.0f / 1023.0f;
    // The table rises from 0 at 0 thousandths to 100 at 5000.
    calib.m_entries = {{0, 0, {}}, {5000, 100, {}}};
    return calib;
}

TEST(WarnLevel, AValueLeftAsShownKeepsItsRawCount)
{
    const CS_CALIB calib = PressureCalibration();
    const std::int32_t raw = 517;
    // shown is what the user sees for raw 517; the edit below changes it by 5 parts in 100000,
    // which counts as leaving it as shown.
    const float shown = ValueOfLevel(calib, raw);
    // A raw count that RawForValue would not give back stays what it was.
    EXPECT_EQ(RawAfterValueEdit(calib, raw, shown, shown * 1.00005f), raw);
    // Raw 0 shown as 0 and left at 0 also keeps 0.
    EXPECT_EQ(RawAfterValueEdit(calib, 0, 0.0f, 0.0f), 0);
}

TEST(WarnLevel, AChangedValueTakesTheNearestRawCount)
{
    const CS_CALIB calib = PressureCalibration();
    // 80 clearly differs from the shown value for 517, so the raw count becomes the one
    // RawForValue gives for 80, which reads back within 0.1.
    const std::int32_t raw = RawAfterValueEdit(calib, 517, ValueOfLevel(calib, 517), 80.0f);
    EXPECT_NEAR(ValueOfLevel(calib, raw), 80.0f, 0.1f);
    EXPECT_EQ(raw, RawForValue(calib, 80.0f));
    // From 0 any change counts.
    EXPECT_EQ(RawAfterValueEdit(calib, 0, 0.0f, 50.0f), RawForValue(calib, 50.0f));
}

struct SBoxCase {
    std::uint16_t box;
    bool inverted;
    std::uint16_t bit;
};

class OptionBoxTest : public ::testing::TestWithParam<SBoxCase> {};

TEST_P(OptionBoxTest, ShowsItsBitOrThePairsOtherOneForInvertedChannels)
{
    const SBoxCase& c = GetParam();
    EXPECT_EQ(OptionBitOfBox(c.box, c.inverted), c.bit);
    // Each case sets its bit on an empty word, clears it from a full word, and reads the box as
    // checked only when that bit is set.
    EXPECT_EQ(WithBox(0, c.box, c.inverted, true), c.bit);
    EXPECT_EQ(WithBox(0xFFFF, c.box, c.inverted, false), static_cast<std::uint16_t>(~c.bit));
    EXPECT_TRUE(IsBoxChecked(c.bit, c.box, c.inverted));
    EXPECT_FALSE(IsBoxChecked(static_cast<std::uint16_t>(~c.bit), c.box, c.inverted));
}

// For inverted channels each above bit trades places with its below partner for the same warn
// level and light, in both directions.
INSTANTIATE_TEST_SUITE_P(Boxes, OptionBoxTest,
                         ::testing::Values(SBoxCase{kOptionRecordAboveWarn1, false, kOptionRecordAboveWarn1},
                                           SBoxCase{kOptionRecordAboveWarn1, true, kOptionRecordBelowWarn1},
                                           SBoxCase{kOptionRecordBelowWarn2, true, kOptionRecordAboveWarn2},
                                           SBoxCase{kOptionMainL1BelowWarn1, true, kOptionMainL1AboveWarn1},
                                           SBoxCase{kOptionLcdRedAboveWarn2, true, kOptionLcdRedBelowWarn2},
                                           // The bits below the pairs never swap.
                                           SBoxCase{kOptionEnabled, true, kOptionEnabled},
                                           SBoxCase{kOptionDivideRpmBy4, true, kOptionDivideRpmBy4}));

TEST(DivideBy4, IsOfferedOnlyForTheEngineAndInputShaftPickups)
{
    // Only IDs 11 and 15 offer dividing by 4, and only with a redline; 12 and 14 are refused even
    // with one.
    for (const int id : {11, 12, 14, 15}) {
        CSensorGeneric sensor(id);
        sensor.m_config.m_hasRedline = true;
        EXPECT_EQ(CanDivideRpmBy4(sensor), id == 11 || id == 15) << id;
    }
    EXPECT_FALSE(CanDivideRpmBy4(CSensorGeneric(11))); // no redline
}

struct SNameCase {
    const char* wanted;
    bool taken;
};

class ChannelNameTest : public ::testing::TestWithParam<SNameCase> {};

TEST_P(ChannelNameTest, AnotherChannelsNameOrABrokenOneIsRefused)
{
    // The channel being edited is Pressure 1, so keeping its own name is allowed while taking
    // another channel's is not.
    const std::vector<std::string> names{"Engine RPM", "Drvshf RPM", "Pressure 1"};
    const std::optional<std::string> refusal = ChannelNameRefusal(names, "Pressure 1", GetParam().wanted);
    EXPECT_EQ(refusal.has_value(), GetParam().taken) << refusal.value_or("");
}

// Comparison is case-sensitive, so "engine rpm" passes; empty names and names holding a newline or
// an equals sign are refused.
INSTANTIATE_TEST_SUITE_P(Names, ChannelNameTest,
                         ::testing::Values(SNameCase{"Oil Pressure", false}, SNameCase{"Pressure 1", false},
                                           SNameCase{"engine rpm", false}, SNameCase{"Engine RPM", true},
                                           SNameCase{"", true}, SNameCase{"Oil\nPressure", true},
                                           SNameCase{"Oil=1", true}));

TEST(ChannelName, ADuplicateGetsTheMessageOfThePage)
{
    const std::vector<std::string> names{"Engine RPM", "Drvshf RPM"};
    EXPECT_EQ(ChannelNameRefusal(names, "Drvshf RPM", "Engine RPM"),
              "This channel name is already used.\nPlease type in a unique channel name.");
}

struct STableCase {
    std::vector<CS_CALIB_ENTRY> entries;
    bool refused;
};

class TableOrderTest : public ::testing::TestWithParam<STableCase> {};

TEST_P(TableOrderTest, RowsMustRiseMarkersAside)
{
    // Only real rows must rise strictly in raw count; label rows with the below-range, empty-row
    // and parameter markers are left out of the check.
    EXPECT_EQ(TableOrderRefusal(GetParam().entries).has_value(), GetParam().refused);
}

// A row lower than the one before, or two rows with the same raw count, is refused.
INSTANTIATE_TEST_SUITE_P(Tables, TableOrderTest,
                         ::testing::Values(STableCase{{{0, 0, {}}, {500, 0, {}}, {4500, 100, {}}}, false},
                                           STableCase{{{kBelowRangeRaw, kLabelValue, "LO"},
                                                       {0, 0, {}},
                                                       {15000, 9, {}},
                                                       {kEmptyRowRaw, kLabelValue, "HI"},
                                                       {kParameterRaw, kLabelValue, "type=mph"}},
                                                      false},
                                           STableCase{{{0, 0, {}}, {4500, 100, {}}, {500, 0, {}}}, true},
                                           STableCase{{{0, 0, {}}, {500, 0, {}}, {500, 10, {}}}, true}));

CSensorGeneric AnalogSensor()
{
    // Sensor 30 with an analog type, the pressure table and a name, as the starting point for the
    // apply tests.
    CSensorGeneric sensor(30);
    sensor.m_config.m_hasAnalogType = true;
    sensor.m_calib = PressureCalibration();
    sensor.m_calib.m_name = "Pressure 1";
    return sensor;
}

TEST(CalibrationChoice, ReplacesTheCalibrationButNotTheConstantsOrTheName)
{
    CSensorGeneric sensor = AnalogSensor();
    // The choice carries flags, analog type, decimals, units and table; decimals of 14 come back
    // as kMaxDecimals.
    ApplyCalibrationChoice(sensor, {SCCF_LEVEL, AST_KOVER2, 14, "F", {{0, 32, {}}, {5000, 1800, {}}}});

    EXPECT_EQ(sensor.m_calib.m_flags, SCCF_LEVEL);
    EXPECT_EQ(sensor.m_calib.m_decimals, kMaxDecimals);
    EXPECT_EQ(sensor.m_calib.m_units, "F");
    EXPECT_EQ(sensor.m_calib.m_entries.size(), 2u);
    EXPECT_EQ(sensor.m_config.m_analogType, AST_KOVER2);
    // The direct scale and the name are kept from before the choice.
    EXPECT_EQ(sensor.m_calib.m_directScale, PressureCalibration().m_directScale);
    EXPECT_EQ(sensor.m_calib.m_name, "Pressure 1");

    CSensorGeneric digital(12);
    // A digital sensor takes no analog type from the choice: it stays without one and at
    // AST_DIRECT even though the choice names AST_BATT.
    ApplyCalibrationChoice(digital, {SCCF_FREQUENCY, AST_BATT, 0, "", {}});
    EXPECT_FALSE(digital.m_config.m_hasAnalogType);
    EXPECT_EQ(digital.m_config.m_analogType, AST_DIRECT);
}

TEST(LibraryEntry, BringsItsTableWarnLevelRedLightAndDisplayDefaults)
{
    CSensorGeneric sensor = AnalogSensor();
    sensor.m_config.m_optionBits = kOptionLcdRedAboveWarn2;
    const CSensorLibraryEntry entry = ParseSensorLibraryEntry(
        "defzone=4,defsubzonetop=60,defsubzonebottom=10,analogtype=AST_DIRECT,overridewarnlevel2=20,"
        "overridered=below,decimals=1,units=PSI,table=500;0;4500;150,name=Oil_150");

    // Applying copies units, decimals and table into the sensor and returns the entry's zone and
    // subzone defaults for placing it.
    const SSensorPlacement placement = ApplyLibraryEntry(sensor, entry);

    EXPECT_EQ(placement, (SSensorPlacement{4, 60, 10}));
    EXPECT_EQ(sensor.m_calib.m_units, "PSI");
    EXPECT_EQ(sensor.m_calib.m_decimals, 1);
    ASSERT_EQ(sensor.m_calib.m_entries.size(), 2u);
    EXPECT_EQ(sensor.m_calib.m_entries[1].m_value, 150.0f);
    // The warn level 2 override is written as a value and stored as the raw count RawForValue
    // gives for it.
    EXPECT_EQ(sensor.m_config.m_warnLevel2Raw, RawForValue(sensor.m_calib, 20.0f));
    // overridered=below replaces the LCD red light above level 2 with the one below, and the
    // sensor ends up enabled.
    EXPECT_EQ(sensor.m_config.m_optionBits, kOptionEnabled | kOptionLcdRedBelowWarn2);
    // After applying, the sensor matches the entry it came from.
    EXPECT_TRUE(MatchesSensor(entry, sensor));
}

TEST(LibraryEntry, WithoutOverridesLeavesTheLevelsAndLights)
{
    CSensorGeneric sensor = AnalogSensor();
    sensor.m_config.m_warnLevel2Raw = 321;
    sensor.m_config.m_optionBits = kOptionMainL1AboveWarn1;
    (void)ApplyLibraryEntry(sensor, ParseSensorLibraryEntry("units=V,table=0;0;5000;5,name=Volts"));
    EXPECT_EQ(sensor.m_config.m_warnLevel2Raw, 321);
    EXPECT_EQ(sensor.m_config.m_optionBits, kOptionMainL1AboveWarn1);
}

} // namespace
} // namespace rlx
