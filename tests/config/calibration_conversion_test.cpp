#include "config/calibration_conversion.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace rlx {
namespace {

CS_CALIB Calibration(std::uint8_t flags, int decimals, const char* units, std::vector<CS_CALIB_ENTRY> entries,
                     float directScale = 1.0f, float frequencyNumerator = 600000.0f)
{
    CS_CALIB calib;
    calib.m_flags = flags;
    calib.m_decimals = decimals;
    calib.m_units = units;
    calib.m_entries = std::move(entries);
    calib.m_directScale = directScale;
    calib.m_frequencyNumerator = frequencyNumerator;
    return calib;
}

CS_CALIB_ENTRY Row(float raw, float value)
{
    return {raw, value, {}};
}

CS_CALIB_ENTRY LabelRow(float raw, const char* text)
{
    return {raw, kLabelValue, text};
}

const CS_CALIB kPressure = Calibration(SCCF_DIRECT, 1, "PSI", {Row(500, 0), Row(4500, 100)});
const CS_CALIB kPressureScaled = Calibration(SCCF_DIRECT, 1, "PSI", {Row(500, 0), Row(4500, 100)}, 2.0f);
const CS_CALIB kLabelledRange = Calibration(
    SCCF_DIRECT, 0, "", {LabelRow(kBelowRangeRaw, "LOW"), Row(0, 10), Row(100, 20), LabelRow(kAboveRangeRaw, "HIGH")});
const CS_CALIB kNumericRange =
    Calibration(SCCF_DIRECT, 0, "", {Row(kBelowRangeRaw, 5), Row(0, 10), Row(100, 20), Row(kAboveRangeRaw, 99)});
const CS_CALIB kLabelInside = Calibration(SCCF_DIRECT, 0, "", {Row(0, 0), LabelRow(10, "MID"), Row(20, 20)});
const CS_CALIB kSwitch = Calibration(SCCF_LEVEL, 0, "", {LabelRow(0, "Open"), LabelRow(1, "Closed")});
const CS_CALIB kRpm = Calibration(SCCF_FREQUENCY, 0, "RPM", {Row(0, 0), Row(500, 30000)});
const CS_CALIB kRpmDiv4 = Calibration(SCCF_FREQUENCY | SCCF_FREQDIV4, 0, "RPM", {Row(0, 0), Row(500, 30000)});
const CS_CALIB kFixedPoint = Calibration(SCCF_FREQUENCY | SCCF_TRACE, 1, "", {Row(-100, -50), Row(100, 50)});
const CS_CALIB kNoTable = Calibration(SCCF_DIRECT, 2, "V", {}, 0.5f);

struct SConvertCase {
    const char* name;
    const CS_CALIB* calib;
    std::int64_t raw;
    const char* text;
    float value;
};

class ConvertRawTest : public ::testing::TestWithParam<SConvertCase> {};

TEST_P(ConvertRawTest, GivesTextAndValue)
{
    const SConvertedValue converted = ConvertRaw(*GetParam().calib, GetParam().raw);
    EXPECT_EQ(converted.text, GetParam().text);
    EXPECT_EQ(converted.value, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Tables, ConvertRawTest,
                         ::testing::Values(
                             // 0 + (2500 - 500) x (100 - 0) / (4500 - 500)
                             SConvertCase{"Interpolated", &kPressure, 2500, "50.0 PSI", 50.0f},
                             SConvertCase{"OnARow", &kPressure, 500, "0.0 PSI", 0.0f},
                             // below the first row with nothing before it; the value is the first number met
                             SConvertCase{"Low", &kPressure, 100, "Low", 0.0f},
                             SConvertCase{"ClampsAtTheTop", &kPressure, 5000, "100.0 PSI", 100.0f},
                             // x = 1000 x 2 = 2000: 0 + 1500 x 100 / 4000
                             SConvertCase{"DirectScale", &kPressureScaled, 1000, "37.5 PSI", 37.5f},
                             // 10 + 50 x (20 - 10) / 100
                             SConvertCase{"BetweenRangeRows", &kLabelledRange, 50, "15", 15.0f},
                             SConvertCase{"BelowRangeLabel", &kLabelledRange, -5, "LOW", 10.0f},
                             // the above-range label reports the last number met
                             SConvertCase{"AboveRangeLabel", &kLabelledRange, 200, "HIGH", 20.0f},
                             SConvertCase{"BelowRangeNumber", &kNumericRange, -5, "5", 5.0f},
                             SConvertCase{"AboveRangeNumber", &kNumericRange, 200, "99", 99.0f},
                             // a label row above: the number below it stands
                             SConvertCase{"BeforeLabelRow", &kLabelInside, 5, "0", 0.0f},
                             SConvertCase{"AfterLabelRow", &kLabelInside, 15, "MID", 0.0f},
                             SConvertCase{"OnLabelRow", &kLabelInside, 10, "MID", 0.0f},
                             SConvertCase{"SwitchOpen", &kSwitch, 0, "Open", 0.0f},
                             SConvertCase{"SwitchClosed", &kSwitch, 1, "Closed", 0.0f},
                             // beyond a table that ends on a label: the label, not the marker number
                             SConvertCase{"BeyondLastLabel", &kSwitch, 2, "Closed", 0.0f},
                             // 600000 / 2000 = 300; 300 x 30000 / 500
                             SConvertCase{"Frequency", &kRpm, 2000, "18000 RPM", 18000.0f},
                             SConvertCase{"FrequencyOfZeroPeriod", &kRpm, 0, "0 RPM", 0.0f},
                             // 600000 / 6000 x 4 = 400; 400 x 30000 / 500
                             SConvertCase{"FrequencyDivideBy4", &kRpmDiv4, 6000, "24000 RPM", 24000.0f},
                             // -200000 / 10000 = -20: -50 + 80 x 100 / 200 = -10, times 10000 at the end
                             SConvertCase{"FixedPointNegative", &kFixedPoint, -200000, "-10.0", -100000.0f},
                             SConvertCase{"FixedPoint", &kFixedPoint, 600000, "30.0", 300000.0f},
                             // without rows the scaled reading shows: 3 x 0.5
                             SConvertCase{"NoTable", &kNoTable, 3, "1.50 V", 1.5f}),
                         [](const ::testing::TestParamInfo<SConvertCase>& testCase) { return testCase.param.name; });

TEST(ConvertRaw, TenDecimalsShowTenDigits)
{
    const CS_CALIB calib = Calibration(SCCF_DIRECT, 10, "", {Row(0, 0), Row(4, 1)});
    EXPECT_EQ(ConvertRaw(calib, 1).text, "0.2500000000");
}

TEST(ValueOfRaw, IgnoresUnits)
{
    EXPECT_EQ(ValueOfRaw(kPressure, 2500), 50.0f);
}

struct SRawForValueCase {
    const char* name;
    CS_CALIB calib;
    float value;
    std::int32_t raw;
};

class RawForValueTest : public ::testing::TestWithParam<SRawForValueCase> {};

TEST_P(RawForValueTest, FindsTheNearestCount)
{
    EXPECT_EQ(RawForValue(GetParam().calib, GetParam().value), GetParam().raw);
}

INSTANTIATE_TEST_SUITE_P(
    Inverse, RawForValueTest,
    ::testing::Values(
        // raw 2 and raw 3 are both 0.5 away: the lower count wins
        SRawForValueCase{"TieGoesToLowerCount", Calibration(SCCF_DIRECT, 0, "", {Row(0, 0), Row(10, 10)}), 2.5f, 2},
        SRawForValueCase{"Exact", Calibration(SCCF_DIRECT, 0, "", {Row(0, 0), Row(1000, 50)}), 20.0f, 400},
        // beyond the table every count above 10 gives 10: the first of them
        SRawForValueCase{"ClampedTable", Calibration(SCCF_DIRECT, 0, "", {Row(0, 0), Row(10, 10)}), 500.0f, 10},
        // candidate periods 600000 / i; i = 300 gives period 2000, which shows 18000 RPM
        SRawForValueCase{"FrequencyPeriod", kRpm, 18000.0f, 2000}),
    [](const ::testing::TestParamInfo<SRawForValueCase>& testCase) { return testCase.param.name; });

TEST(RawForValue, SurvivesANonsenseNumerator)
{
    const CS_CALIB calib =
        Calibration(SCCF_FREQUENCY, 0, "", {Row(0, 0), Row(500, 30000)}, 1.0f, std::numeric_limits<float>::infinity());
    EXPECT_EQ(RawForValue(calib, 0.0f), 0);
}

TEST(CalibrationsEqual, ComparesConversionNotPresentation)
{
    const CS_CALIB base = Calibration(SCCF_DIRECT, 1, "PSI", {Row(0, 0), LabelRow(1, "On")});
    CS_CALIB presentation = base;
    presentation.m_flags = SCCF_LEVEL;
    presentation.m_units = "bar";
    presentation.m_name = "Other";
    EXPECT_TRUE(CalibrationsEqual(base, presentation));

    const auto changed = [&base](auto change) {
        CS_CALIB copy = base;
        change(copy);
        return CalibrationsEqual(base, copy);
    };
    EXPECT_FALSE(changed([](CS_CALIB& c) { c.m_decimals = 2; }));
    EXPECT_FALSE(changed([](CS_CALIB& c) { c.m_frequencyNumerator = 1.0f; }));
    EXPECT_FALSE(changed([](CS_CALIB& c) { c.m_directScale = 2.0f; }));
    EXPECT_FALSE(changed([](CS_CALIB& c) { c.m_entries.pop_back(); }));
    EXPECT_FALSE(changed([](CS_CALIB& c) { c.m_entries[0].m_raw = 0.5f; }));
    EXPECT_FALSE(changed([](CS_CALIB& c) { c.m_entries[0].m_value = 0.5f; }));
    EXPECT_FALSE(changed([](CS_CALIB& c) { c.m_entries[1].m_text = "Off"; }));
    // a text on a numeric row is not part of the conversion
    EXPECT_TRUE(changed([](CS_CALIB& c) { c.m_entries[0].m_text = "ignored"; }));
}

} // namespace
} // namespace rlx
