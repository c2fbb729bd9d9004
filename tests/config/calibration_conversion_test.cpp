#include "config/calibration_conversion.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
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
// The below-range row is a row like any other to the rows after it: a reading between it and the first
// real row lies on the line from it.
const CS_CALIB kBelowRangeLine =
    Calibration(SCCF_DIRECT, 0, "", {Row(kBelowRangeRaw, -40.4f), Row(0.5f, -39.4f)}, 0.1f);
// So is an above-range row that has rows after it.
const CS_CALIB kAboveRangeInside =
    Calibration(SCCF_DIRECT, 0, "", {Row(0, 10), Row(100, 20), Row(kAboveRangeRaw, 99), Row(200, 30)});
// 14.7 as the configuration memory stores it: 14.699951171875.
const CS_CALIB kHalfwayBetweenFloats = Calibration(SCCF_DIRECT, 4, "", {Row(0, 14.699951171875f), Row(120, 1000)});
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

INSTANTIATE_TEST_SUITE_P(
    Tables, ConvertRawTest,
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
        // the line from the below-range row: 5 + (-5 + 9990) x (10 - 5) / (0 + 9990) = 9.99749...
        SConvertCase{"BelowRangeNumber", &kNumericRange, -5, "10", 9.99749755859375f},
        SConvertCase{"AboveRangeNumber", &kNumericRange, 200, "99", 99.0f},
        // x = 4 x 0.1 = 0.4: -40.4 + (0.4 + 9990) x 1 / (0.5 + 9990) = -39.400012
        SConvertCase{"BelowRangeStartsTheLine", &kBelowRangeLine, 4, "-39", -39.4000129699707f},
        // 150 stops at the row of 200, coming from the above-range row:
        // 99 + (150 + 9991) x (30 - 99) / (200 + 9991) = 30.3385...
        SConvertCase{"AboveRangeStartsTheLine", &kAboveRangeInside, 150, "30", 30.338533401489258f},
        // beyond the last row the above-range row still answers
        SConvertCase{"AboveRangeInsideBeyond", &kAboveRangeInside, 250, "99", 99.0f},
        // 14.699951171875 + 105 x 985.300048828125 / 120 is 876.837493896484375 exactly, halfway between
        // the floats 876.83746337890625 and 876.8375244140625: the product taken before the division keeps
        // it exact, and the tie goes to the even one (dividing first falls short of halfway: the lower one).
        SConvertCase{"ProductBeforeDivision", &kHalfwayBetweenFloats, 105, "876.8375", 876.8375244140625f},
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

// Rows out of order, repeated and marked: only rows above every earlier one can end a lookup.
const CS_CALIB kUnsorted = Calibration(SCCF_DIRECT, 0, "",
                                       {Row(0, 0), Row(100, 10), Row(50, 99), Row(100, 7), Row(200, 20),
                                        Row(kEmptyRowRaw, 3), LabelRow(150, "X"), Row(300, 30)});

TEST(RawValueLookup, FollowsTheRowsInTheirOrder)
{
    const CRawValueLookup lookup(kUnsorted);
    // 75 stops at the row of 100, coming from the row of 0: 75 x 10 / 100
    EXPECT_FLOAT_EQ(lookup.ValueOf(75), 7.5f);
    // 150 passes 0, 100, 50 and 100 again and stops at 200, coming from the row passed last: 7 + 50 x 13 / 100
    EXPECT_FLOAT_EQ(lookup.ValueOf(150), 13.5f);
    // the second row of 100 never ends a lookup: 100 is the first
    EXPECT_EQ(lookup.ValueOf(100), 10.0f);
    // 250 stops at 300 coming from the label row: the label's value is the first number met
    EXPECT_EQ(lookup.ValueOf(250), 0.0f);
}

// The prepared lookup against the row walk, bit for bit, over every row's raw and its neighbours, a sweep
// of counts, and the far ends.
struct SLookupCase {
    const char* name;
    CS_CALIB calib;
};

class RawValueLookupTest : public ::testing::TestWithParam<SLookupCase> {};

TEST_P(RawValueLookupTest, GivesWhatValueOfRawGives)
{
    const CS_CALIB& calib = GetParam().calib;
    const CRawValueLookup lookup(calib);
    std::vector<std::int64_t> raws{0,
                                   1,
                                   -1,
                                   std::numeric_limits<std::int32_t>::max(),
                                   std::numeric_limits<std::int32_t>::min(),
                                   std::int64_t{1} << 40};
    for (const CS_CALIB_ENTRY& entry : calib.m_entries) {
        if (!(std::fabs(entry.m_raw) < 1e12f))
            continue;
        const auto raw = static_cast<std::int64_t>(entry.m_raw);
        raws.insert(raws.end(), {raw - 1, raw, raw + 1});
    }
    for (std::int64_t raw = -1000; raw <= 7000; raw += 7)
        raws.push_back(raw);
    for (const std::int64_t raw : raws) {
        const float expected = ValueOfRaw(calib, raw);
        const float found = lookup.ValueOf(raw);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(found), std::bit_cast<std::uint32_t>(expected))
            << "raw " << raw << ": " << found << " instead of " << expected;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, RawValueLookupTest,
    ::testing::Values(
        SLookupCase{"Pressure", kPressure}, SLookupCase{"Scaled", kPressureScaled},
        SLookupCase{"LabelledRange", kLabelledRange}, SLookupCase{"NumericRange", kNumericRange},
        SLookupCase{"LabelInside", kLabelInside}, SLookupCase{"BelowRangeLine", kBelowRangeLine},
        SLookupCase{"AboveRangeInside", kAboveRangeInside}, SLookupCase{"HalfwayBetweenFloats", kHalfwayBetweenFloats},
        SLookupCase{"Switch", kSwitch}, SLookupCase{"Rpm", kRpm}, SLookupCase{"RpmDiv4", kRpmDiv4},
        SLookupCase{"FixedPoint", kFixedPoint}, SLookupCase{"NoTable", kNoTable}, SLookupCase{"Unsorted", kUnsorted},
        SLookupCase{"OnlyMarkers",
                    Calibration(SCCF_DIRECT, 0, "", {Row(kBelowRangeRaw, 5), LabelRow(kAboveRangeRaw, "HI")})},
        SLookupCase{
            "NotANumberRow",
            Calibration(SCCF_DIRECT, 0, "", {Row(std::numeric_limits<float>::quiet_NaN(), 4), Row(10, 1), Row(20, 2)})},
        // every reading is not a number
        SLookupCase{"NotANumberScale",
                    Calibration(SCCF_DIRECT, 0, "", {Row(0, 0), Row(10, 1)}, std::numeric_limits<float>::quiet_NaN())},
        // large counts reach infinity
        SLookupCase{"HugeScale", Calibration(SCCF_DIRECT, 0, "", {Row(-1e30f, -1), Row(1e30f, 1)}, 3e38f)}),
    [](const ::testing::TestParamInfo<SLookupCase>& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace rlx
