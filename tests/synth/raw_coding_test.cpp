/*
 * Tests the raw-count helpers: packing a count into a 16-bit word of exponent and mantissa,
 * reading a packed word back, and inverting a calibration table to the raw count that gives a
 * value, over frequency, flat, falling, marker and empty tables.
 */
#include "synth/raw_coding.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rlx {
namespace {

struct SWordCase {
    double raw;
    std::uint16_t word;
    // The count the packed word reads back as, which may differ from raw by the rounding of the
    // mantissa.
    std::uint32_t readBack;
};

class NearestPackedWordTest : public ::testing::TestWithParam<SWordCase> {};

TEST_P(NearestPackedWordTest, PicksTheSmallestExponentThatHoldsTheCount)
{
    // The word's top four bits are the exponent and its low twelve the mantissa: 0x3C35 is
    // exponent 3 and mantissa 3125, and 3125 << 3 is 25000.
    EXPECT_EQ(NearestPackedWord(GetParam().raw), GetParam().word);
    EXPECT_EQ(RawOfPackedWord(GetParam().word), GetParam().readBack);
}

// Negative and NaN counts pack to 0; 1e12 saturates at exponent 15 and mantissa 4095.
INSTANTIATE_TEST_SUITE_P(Cases, NearestPackedWordTest,
                         ::testing::Values(SWordCase{0.0, 0x0000, 0}, SWordCase{-5.0, 0x0000, 0},
                                           SWordCase{std::nan(""), 0x0000, 0}, SWordCase{4095.0, 0x0FFF, 4095},
                                           // 4096 needs exponent 1: mantissa 2048.
                                           SWordCase{4096.0, 0x1800, 4096},
                                           // 4097 / 2 rounds up to 2049.
                                           SWordCase{4097.0, 0x1801, 4098},
                                           // 8191 / 2 rounds to 4096, one too many: exponent 2.
                                           SWordCase{8191.0, 0x2800, 8192},
                                           // An idle engine's period: 25000 / 8 = 3125.
                                           SWordCase{25000.0, 0x3C35, 25000}, SWordCase{1e12, 0xFFFF, 4095u << 15}));

TEST(RawOfPackedWord, MantissaShiftedByTheExponent)
{
    // 0x2123 is exponent 2 and mantissa 0x123, so it reads back as 0x123 << 2.
    EXPECT_EQ(RawOfPackedWord(0x2123), 0x123u << 2);
}

// Builds a calibration whose frequency numerator turns a period in microseconds into Hz and whose
// direct scale makes 4096 counts span 5000 mV.
CS_CALIB Calibration(std::uint8_t flags, std::vector<CS_CALIB_ENTRY> rows)
{
    CS_CALIB calib;
    calib.m_flags = flags;
    calib.m_frequencyNumerator = 1000000.0f;
    calib.m_directScale = 5000.0f / 4096.0f;
    calib.m_entries = std::move(rows);
    return calib;
}

struct SInverseCase {
    const char* name;
    CS_CALIB calib;
    double value;
    double raw;
};

class RawCountForValueTest : public ::testing::TestWithParam<SInverseCase> {};

TEST_P(RawCountForValueTest, ReadsTheTableBackwards)
{
    // EXPECT_DOUBLE_EQ allows a few units in the last place, so divided counts such as 4500 /
    // (5000 / 4096) compare despite rounding.
    EXPECT_DOUBLE_EQ(RawCountForValue(GetParam().calib, GetParam().value), GetParam().raw);
}

// The second row maps 1000 Hz to 30000 RPM, 30 RPM per Hz, so 7500 RPM is 250 Hz.
const std::vector<CS_CALIB_ENTRY> kRpmRows{{0, 0, {}}, {1000, 30000, {}}};
// The first two rows both read 0, so only the 500..4500 mV row maps 0..150 PSI onto a rising line.
const std::vector<CS_CALIB_ENTRY> kPressureRows{{0, 0, {}}, {500, 0, {}}, {4500, 150, {}}};

// Values past the table's ends clamp to its end rows, 4500 mV above and 0 below; with no rows the
// value is taken as millivolts, so 1000 becomes 1000 / (5000 / 4096) counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, RawCountForValueTest,
    ::testing::Values(
        // 7500 RPM is 250 Hz: a period of 4000 microseconds.
        SInverseCase{"Frequency", Calibration(SCCF_FREQUENCY, kRpmRows), 7500.0, 4000.0},
        SInverseCase{"FrequencyDividedBy4", Calibration(SCCF_FREQUENCY | SCCF_FREQDIV4, kRpmRows), 7500.0, 16000.0},
        SInverseCase{"NoPulses", Calibration(SCCF_FREQUENCY, kRpmRows), 0.0, 0.0},
        // 75 PSI lies halfway up the 500..4500 mV row: 2500 mV is 2048 counts.
        SInverseCase{"FlatRowSkipped", Calibration(0, kPressureRows), 75.0, 2048.0},
        SInverseCase{"AboveTheTable", Calibration(0, kPressureRows), 200.0, 4500.0 / (5000.0 / 4096.0)},
        SInverseCase{"BelowTheTable", Calibration(0, kPressureRows), -10.0, 0.0},
        // A falling table: 3072 counts are 3750 mV, a quarter of the way down from 5000 mV.
        SInverseCase{"Falling", Calibration(0, {{0, 100, {}}, {5000, 0, {}}}), 25.0, 3072.0},
        // Range and label rows are no points of the line.
        SInverseCase{"MarkersAndLabelsSkipped",
                     Calibration(0, {{kBelowRangeRaw, kLabelValue, "LO"},
                                     {1000, 10, {}},
                                     {2000, kLabelValue, "X"},
                                     {3000, 30, {}},
                                     {kAboveRangeRaw, 99, {}}}),
                     20.0, 2000.0 / (5000.0 / 4096.0)},
        SInverseCase{"NoRows", Calibration(0, {}), 1000.0, 1000.0 / (5000.0 / 4096.0)}),
    [](const ::testing::TestParamInfo<SInverseCase>& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace rlx
