/*
 * Covers the calibration editing helpers. It builds a table from up to three builder rows for a
 * chosen connectivity and maps a connectivity to flags and an analog type and back. It also shows
 * a stored table as builder rows, makes and reads back the miles-per-hour table, parses typed
 * table text, and inserts and deletes LCD pages. Each test calls the free functions directly and
 * compares their outputs or the structures they fill in.
 */
#include "config/calibration_conversion.h"
#include "config/calibration_edits.h"
#include "config/lcd_pages.h"
#include "config/sensor_generic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rlx {
namespace {

// Fixes every other input field, so the storage and refusal cases differ only in their rows:
// direct voltage, 1 decimal, units "PSI".
SBuilderInput VoltageBuilder(BuilderRows rows)
{
    return {EConnectivity::DirectVoltage, rows, 1, "PSI"};
}

TEST(CalibrationBuilder, StoresVoltsAsThousandths)
{
    SCalibrationChoice choice;
    // BuildCalibration returns nullopt on success. Volts are scaled by 1000 on the way in, so 0.5
    // becomes raw 500 and 4.5 becomes 4500.
    ASSERT_EQ(BuildCalibration(VoltageBuilder({SBuilderRow{0.5, 0}, {1.5, 25}, {4.5, 100}}), choice), std::nullopt);

    ASSERT_EQ(choice.entries.size(), 3u);
    EXPECT_EQ(choice.entries[0].m_raw, 500.0f);
    EXPECT_EQ(choice.entries[1].m_raw, 1500.0f);
    EXPECT_EQ(choice.entries[1].m_value, 25.0f);
    EXPECT_EQ(choice.entries[2].m_raw, 4500.0f);
    // Direct voltage sets no calibration flag and picks AST_DIRECT, as the parameterized kind
    // cases also require.
    EXPECT_EQ(choice.flags, 0);
    EXPECT_EQ(choice.analogType, AST_DIRECT);
    EXPECT_EQ(choice.decimals, 1);
    EXPECT_EQ(choice.units, "PSI");
}

TEST(CalibrationBuilder, LeavesOutRowsWithoutAnInputAndPrintsNumbersAsGDoes)
{
    SCalibrationChoice choice;
    // The default-constructed middle row counts as empty and is skipped, so three rows give two
    // entries.
    const SBuilderInput input{EConnectivity::DigitalFrequency, {SBuilderRow{0, 0}, {}, {1000, 30000.123456}}, 0, "RPM"};
    ASSERT_EQ(BuildCalibration(input, choice), std::nullopt);

    ASSERT_EQ(choice.entries.size(), 2u);
    EXPECT_EQ(choice.entries[1].m_raw, 1000.0f); // hertz are not scaled
    // With 0 decimals the value is printed to six significant digits, as %g does: 30000.123456
    // becomes 30000.1.
    EXPECT_EQ(choice.entries[1].m_value, 30000.1f);
    EXPECT_EQ(choice.flags, SCCF_FREQUENCY);
}

struct SKindCase {
    EConnectivity connectivity;
    std::uint8_t flags;
    std::uint8_t analogType;
};

class ConnectivityKindTest : public ::testing::TestWithParam<SKindCase> {};

// KindOf must give the expected flags and analog type, and ConnectivityOf must recover the same
// choice from a sensor carrying those values.
TEST_P(ConnectivityKindTest, GivesTheFlagsAndAnalogTypeAndIsReadBackFromThem)
{
    const SKindCase& c = GetParam();
    EXPECT_EQ(KindOf(c.connectivity).flags, c.flags);
    EXPECT_EQ(KindOf(c.connectivity).analogType, c.analogType);

    CSensorGeneric sensor(IsAnalog(c.connectivity) ? 30 : 12);
    // Only analog choices set m_hasAnalogType. The two digital choices both use AST_DIRECT, so
    // only their flags tell them apart.
    sensor.m_config.m_hasAnalogType = IsAnalog(c.connectivity);
    sensor.m_config.m_analogType = c.analogType;
    sensor.m_calib.m_flags = c.flags;
    EXPECT_EQ(ConnectivityOf(sensor), c.connectivity);
}

// The four analog choices share flags 0 and differ in analog type. The two digital ones share
// AST_DIRECT and differ in their flag.
INSTANTIATE_TEST_SUITE_P(Choices, ConnectivityKindTest,
                         ::testing::Values(SKindCase{EConnectivity::DirectVoltage, 0, AST_DIRECT},
                                           SKindCase{EConnectivity::HighRangeK, 0, AST_KOVER2},
                                           SKindCase{EConnectivity::LowRangeK, 0, AST_KTIMES2},
                                           SKindCase{EConnectivity::SystemVoltage, 0, AST_BATT},
                                           SKindCase{EConnectivity::DigitalFrequency, SCCF_FREQUENCY, AST_DIRECT},
                                           SKindCase{EConnectivity::DigitalSwitch, SCCF_LEVEL, AST_DIRECT}));

struct SBuilderRefusalCase {
    const char* name;
    BuilderRows rows;
};

class BuilderRefusalTest : public ::testing::TestWithParam<SBuilderRefusalCase> {};

// A refusal returns a message and must not write into the choice; the "untouched" units show that
// nothing was written.
TEST_P(BuilderRefusalTest, LeavesTheCalibrationAsItWas)
{
    SCalibrationChoice choice;
    choice.units = "untouched";
    EXPECT_NE(BuildCalibration(VoltageBuilder(GetParam().rows), choice), std::nullopt);
    EXPECT_EQ(choice.units, "untouched");
}

// Refused inputs: no filled row, a single filled row, falling raw inputs (empty rows between them
// are skipped when comparing), and two equal raw inputs.
INSTANTIATE_TEST_SUITE_P(Rows, BuilderRefusalTest,
                         ::testing::Values(SBuilderRefusalCase{"NoRow", {}},
                                           SBuilderRefusalCase{"OneRow", {SBuilderRow{1.0, 5}, {}, {}}},
                                           SBuilderRefusalCase{"Falling", {SBuilderRow{4.5, 100}, {}, {0.5, 0}}},
                                           SBuilderRefusalCase{"Equal", {SBuilderRow{1, 0}, {1, 5}, {2, 9}}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// BuilderRowsOf undoes the input scaling. Direct voltage divides by 1000, so 500 gives 0.5, while
// frequency raws stay as they are. Two points fill the first and third rows and leave the middle
// one empty.
TEST(CalibrationBuilder, ShowsATableOfTwoOrThreePointsInItsRows)
{
    CS_CALIB calib;
    calib.m_entries = {{500, 0, {}}, {4500, 100, {}}};
    BuilderRows rows = BuilderRowsOf(calib, EConnectivity::DirectVoltage);
    EXPECT_EQ(rows, (BuilderRows{SBuilderRow{0.5, 0}, {}, {4.5, 100}}));

    // Inserting at index 1 keeps the raws rising, which gives a three-point table.
    calib.m_entries.insert(calib.m_entries.begin() + 1, {1500, 25, {}});
    EXPECT_EQ(BuilderRowsOf(calib, EConnectivity::DigitalFrequency),
              (BuilderRows{SBuilderRow{500, 0}, {1500, 25}, {4500, 100}}));

    // A fourth point cannot fit in three rows, so the result is an empty row set.
    calib.m_entries.push_back({5000, 110, {}});
    EXPECT_EQ(BuilderRowsOf(calib, EConnectivity::DirectVoltage), BuilderRows{});
}

TEST(CalibrationBuilder, AddsTheAdjustmentToFilledRowsOnly)
{
    BuilderRows rows{SBuilderRow{0.5, 0}, {}, {4.5, 100}};
    // Only filled rows are shifted: 0 − 2.5 = −2.5 and 100 − 2.5 = 97.5. The empty middle row
    // stays empty.
    AddAdjustment(rows, -2.5);
    EXPECT_EQ(rows, (BuilderRows{SBuilderRow{0.5, -2.5}, {}, {4.5, 97.5}}));
}

TEST(MphCalibration, TheExampleTireGivesItsPoint)
{
    // The settings are tire circumference, rear end ratio, magnet count and a flag; the first
    // three show up by name in the parameter row below.
    const SMphSettings settings{100, 4.0, 2, false};
    // The divisors in these cases follow ratio × magnets × 17.6: 4.0 × 2 × 17.6 = 140.8, and in
    // the third factor case 3.5 × 1 × 17.6 = 61.6.
    EXPECT_DOUBLE_EQ(MphFactor(settings, false), 100.0 / 140.8);

    // The table holds four entries: the origin, one point, an "HI" label row, and a parameter row
    // that stores the settings as text for MphSettingsOf.
    const std::vector<CS_CALIB_ENTRY> table = MphTable(settings, false);
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[0], (CS_CALIB_ENTRY{0, 0, {}}));
    EXPECT_EQ(table[1].m_raw, 15000.0f);
    // 15000 × 100 / 140.8 = 10653.4.
    EXPECT_NEAR(table[1].m_value, 10653.4f, 0.05f);
    EXPECT_EQ(table[2], (CS_CALIB_ENTRY{kEmptyRowRaw, kLabelValue, "HI"}));
    // Numbers are written without trailing zeros, so a ratio of 4.0 appears as "4".
    EXPECT_EQ(table[3], (CS_CALIB_ENTRY{kParameterRaw, kLabelValue,
                                        "type=mph&tirecircumference=100&rearendratio=4&numberofmagnets=2"}));
}

struct SFactorCase {
    SMphSettings settings;
    bool shaftSpeed;
    double factor;
};

class MphFactorTest : public ::testing::TestWithParam<SFactorCase> {};

TEST_P(MphFactorTest, FollowsTheDriveLine)
{
    EXPECT_DOUBLE_EQ(MphFactor(GetParam().settings, GetParam().shaftSpeed), GetParam().factor);
}

// The first case shows that setting the flag multiplies the factor by 1.609344. The second shows
// that a shaft speed ignores the magnets, giving 100 / 4224.
INSTANTIATE_TEST_SUITE_P(DriveLines, MphFactorTest,
                         ::testing::Values(SFactorCase{{100, 4.0, 2, true}, false, 100.0 / 140.8 * 1.609344},
                                           SFactorCase{{100, 4.0, 2, false}, true, 100.0 / 4224.0},
                                           SFactorCase{{88, 3.5, 1, false}, false, 88.0 / 61.6}));

TEST(MphCalibration, ItsSettingsAreReadBackFromTheTable)
{
    // The round trip must also hold for fractional circumference and ratio, and with the flag set.
    for (const SMphSettings& settings : {SMphSettings{100, 4.0, 2, false}, SMphSettings{87.5, 3.73, 4, true}}) {
        CS_CALIB calib;
        calib.m_entries = MphTable(settings, false);
        EXPECT_EQ(MphSettingsOf(calib), settings);
    }
    CS_CALIB other;
    // A parameter row whose type is not mph gives nullopt, and so does a table with no parameter
    // row at all.
    other.m_entries = {{0, 0, {}}, {kParameterRaw, kLabelValue, "type=rpm&tirecircumference=1"}};
    EXPECT_EQ(MphSettingsOf(other), std::nullopt);
    other.m_entries = {{0, 0, {}}};
    EXPECT_EQ(MphSettingsOf(other), std::nullopt);
}

TEST(MphCalibration, RefusesADriveLineThatCanNotMove)
{
    // Refused: zero circumference, a zero or negative ratio, and zero magnets. Zero magnets pass
    // only for a shaft speed.
    EXPECT_NE(MphRefusal({0, 4.0, 2, false}, false), std::nullopt);
    EXPECT_NE(MphRefusal({100, 0, 2, false}, false), std::nullopt);
    EXPECT_NE(MphRefusal({100, -3, 2, false}, false), std::nullopt);
    EXPECT_NE(MphRefusal({100, 4.0, 0, false}, false), std::nullopt);
    EXPECT_EQ(MphRefusal({100, 4.0, 0, false}, true), std::nullopt); // a shaft speed counts no magnets
    EXPECT_EQ(MphRefusal({100, 4.0, 2, false}, false), std::nullopt);
}

struct STableTextCase {
    const char* name;
    const char* text;
    std::size_t rows; // 0: refused
};

class TableTextTest : public ::testing::TestWithParam<STableTextCase> {};

TEST_P(TableTextTest, TakesNumbersInRisingRows)
{
    // Starting with one entry shows two things: a refusal leaves the vector alone, and a success
    // replaces its contents rather than appending.
    std::vector<CS_CALIB_ENTRY> entries{{1, 1, {}}};
    const std::optional<std::string> refusal = ParseTableText(GetParam().text, entries);
    if (GetParam().rows == 0) {
        EXPECT_NE(refusal, std::nullopt);
        EXPECT_EQ(entries.size(), 1u) << "a refused table changes nothing";
    } else {
        EXPECT_EQ(refusal, std::nullopt);
        EXPECT_EQ(entries.size(), GetParam().rows);
    }
}

// The text is semicolon-separated raw;value pairs, and line breaks are allowed. A quoted text
// after a value becomes that row's label. Refused: a non-number, a raw with no value, unsorted
// raws, a duplicate raw, and blank text.
INSTANTIATE_TEST_SUITE_P(
    Texts, TableTextTest,
    ::testing::Values(STableTextCase{"WithLineBreaks", "500;0;\r\n4500;100", 2},
                      STableTextCase{"WithLabels", "-9990;-9992;\"LO\";0;0;\r\n1;-9992;\"On\";", 3},
                      STableTextCase{"NotANumber", "500;zero;4500;100", 0},
                      STableTextCase{"RawWithoutReading", "500;0;4500", 0},
                      STableTextCase{"Unsorted", "4500;100;500;0", 0}, STableTextCase{"Duplicate", "500;0;500;10", 0},
                      STableTextCase{"Empty", " ", 0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(LcdPages, InsertAndDeleteKeepOnePageAtLeast)
{
    std::vector<CLCDPage> pages(1);
    pages[0].m_slots[kSlotL1] = 11;
    // Inserting at 0 pushes the original page to index 1. The out-of-range index 99 still inserts,
    // at the end, leaving pages[1] as the original.
    InsertLcdPage(pages, 0);
    InsertLcdPage(pages, 99);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[1].m_slots[kSlotL1], 11);
    EXPECT_EQ(pages[0], CLCDPage{});

    EXPECT_TRUE(DeleteLcdPage(pages, 1));
    EXPECT_TRUE(DeleteLcdPage(pages, 0));
    // DeleteLcdPage refuses to remove the last remaining page and returns false.
    EXPECT_FALSE(DeleteLcdPage(pages, 0));
    EXPECT_EQ(pages.size(), 1u);
    // Page numbers in the message count from 1, so index 1 reads "Page 2".
    EXPECT_EQ(LcdPageDeletedText(1), "Page 2 Deleted!");
    EXPECT_EQ(LcdSlotText("Engine RPM", 11), "Engine RPM (11)");

    CModuleGeneric module(7);
    module.m_lcdPageCount = 5;
    // SetLcdPages sets the module's page count from the list size, here 5 → 1.
    SetLcdPages(module, pages);
    EXPECT_EQ(module.m_lcdPageCount, 1);
}

} // namespace
} // namespace rlx
