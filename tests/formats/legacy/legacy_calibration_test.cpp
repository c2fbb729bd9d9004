/*
 * Checks the legacy calibration record: its big-endian 16-byte layout, read and written at an
 * offset, and the flag bits that choose a polynomial and its decimals. It also checks
 * CalibrateReading against values worked out by hand, including 16-bit wrapping, arithmetic shifts
 * and the clamp to the sample range. AnalogDecimals is checked to take a polynomial's own decimals
 * and otherwise the input's default.
 */
#include "formats/legacy/legacy_calibration.h"

#include "core/cid.h"

#include <gtest/gtest.h>

#include <array>

namespace rlx {
namespace {

// Builds a record from its fields, so that the cases need no byte layout.
SLegacyCalibration Record(std::uint16_t flags, std::int16_t a, std::int32_t b, std::int32_t c, std::int16_t d,
                          std::int16_t e)
{
    SLegacyCalibration record;
    record.flags = flags;
    record.a = a;
    record.b = b;
    record.c = c;
    record.d = d;
    record.e = e;
    return record;
}

TEST(LegacyCalibration, ReadsTheRecordBigEndian)
{
    // From byte 1 the record reads: e = FF FC (-4), flags = 80 02, a = 00 05, b = 00 01 00 00
    // (65536), c = FF FF FF FE (-2) and d = 12 34. Byte 0 lies outside the record.
    const std::array<std::uint8_t, 17> bytes = {0xAA, 0xFF, 0xFC, 0x80, 0x02, 0x00, 0x05, 0x00, 0x01,
                                                0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFE, 0x12, 0x34};

    const SLegacyCalibration record = SLegacyCalibration::Read(bytes, 1);

    EXPECT_EQ(record.e, -4);
    EXPECT_EQ(record.flags, 0x8002);
    EXPECT_EQ(record.a, 5);
    EXPECT_EQ(record.b, 65536);
    EXPECT_EQ(record.c, -2);
    EXPECT_EQ(record.d, 0x1234);
    EXPECT_TRUE(record.IsPolynomial());
    // Flags 0x8002 have bit 15 set and bit 14 clear, and they carry 2 decimals.
    EXPECT_EQ(record.PolynomialDecimals(), 2);
    // Byte 0 is preset to its value in the source, so the equality also proves that Write touches
    // only the 16 bytes from offset 1.
    std::array<std::uint8_t, 17> written{};
    written[0] = 0xAA;
    record.Write(written, 1);
    EXPECT_EQ(written, bytes);
}

TEST(LegacyCalibration, APolynomialNeedsBit15WithoutBit14)
{
    EXPECT_TRUE(Record(0x8000, 0, 0, 0, 0, 0).IsPolynomial());
    EXPECT_FALSE(Record(0xC000, 0, 0, 0, 0, 0).IsPolynomial());
    EXPECT_FALSE(Record(0x0003, 0, 0, 0, 0, 0).IsPolynomial());
}

// One hand-worked case: the record, the raw reading, the decimals it is given with and the value
// CalibrateReading must return. The field what names the case in failure messages.
struct SCalibrationCase {
    const char* what;
    SLegacyCalibration record;
    std::int32_t reading;
    int decimals;
    std::int32_t expected;
};

// Worked by hand from the record's definition.
const SCalibrationCase kCases[] = {
    // x = 100: s = 65536 x, shifted 100, four implied decimals added.
    {"linear polynomial", Record(0x8000, 0, 65536, 0, 0, 0), 100, 0, 1'000'000},
    // x = 128: x2 = 256, x3 = 32, x4 = 4; s = 32 x 1024 + 196608 x 128 + 655360 + 2 x 256 + 4 x 16384
    //        = 25,920,000; shifted 395; one decimal gives 39.5.
    {"every power", Record(0x8001, 2, 196'608, 655'360, 16'384, 1'024), 128, 1, 395'000},
    // y = 100 - 4 = 96: s = (96 + 65536) x 96 + 458752 - 131072 / 96 = 6,758,059; shifted 103; two decimals.
    {"rational", Record(0x0000, 1, 65'536, 458'752, 2, -4), 100, 2, 10'300},
    // y = 0 leaves out the last term.
    {"rational at y = 0", Record(0x0000, 0, 0, 327'680, 100, -4), 4, 0, 50'000},
    // -1 shifted arithmetically is -1, not 0.
    {"negative sum", Record(0x8000, 0, -1, 0, 0, 0), 1, 4, -1},
    // 123456 with six decimals keeps four of them.
    {"more than four decimals", Record(0x8000, 0, 65'536, 0, 0, 0), 123'456, 6, 1'234},
    // y = 32767 + 1 wraps to -32768 in 16 bits.
    {"y in 16 bits", Record(0x0000, 0, 65'536, 0, 0, 1), 32'767, 4, -32'768},
    // 40000 x 10000 is beyond the sample range: held at its edge.
    {"beyond the sample range", Record(0x8000, 0, 65'536, 0, 0, 0), 40'000, 0, 327'670'000},
};

class CalibrateReadingTest : public ::testing::TestWithParam<SCalibrationCase> {};

TEST_P(CalibrateReadingTest, GivesTheHandWorkedValue)
{
    const SCalibrationCase& c = GetParam();
    EXPECT_EQ(CalibrateReading(c.record, c.reading, c.decimals), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Records, CalibrateReadingTest, ::testing::ValuesIn(kCases));

TEST(LegacyCalibration, AnyReadingStaysWithinTheSampleRange)
{
    // Every coefficient is at its type's maximum, so even small readings overflow the sum. With 0
    // decimals the range edge is 32767 x 10000 = 327,670,000, as in the case beyond the sample
    // range.
    const SLegacyCalibration steep = Record(0x8000, 32767, 2'147'483'647, 2'147'483'647, 32767, 32767);

    // Readings of both signs, near and at the 32-bit extremes.
    for (const std::int32_t reading : {-2'147'483'647, -70'000, 70'000, 2'147'483'647}) {
        const std::int32_t value = CalibrateReading(steep, reading, 0);
        EXPECT_GE(value, -327'670'000) << reading;
        EXPECT_LE(value, 327'670'000) << reading;
    }
}

// 0x8003 is a polynomial with 3 decimals. 0xC003 has bit 14 set, so it is not a polynomial and
// A5's default of 1 applies. The rest show the defaults: 1 for A6 and A8, 2 for A7 and 0 for A4.
TEST(AnalogDecimals, ThePolynomialsOwnElseTheInputsDefault)
{
    EXPECT_EQ(AnalogDecimals(Record(0x8003, 0, 0, 0, 0, 0), CID_A1), 3);
    EXPECT_EQ(AnalogDecimals(Record(0xC003, 0, 0, 0, 0, 0), CID_A5), 1);
    EXPECT_EQ(AnalogDecimals(Record(0, 0, 0, 0, 0, 0), CID_A6), 1);
    EXPECT_EQ(AnalogDecimals(Record(0, 0, 0, 0, 0, 0), CID_A7), 2);
    EXPECT_EQ(AnalogDecimals(Record(0, 0, 0, 0, 0, 0), CID_A8), 1);
    EXPECT_EQ(AnalogDecimals(Record(0, 0, 0, 0, 0, 0), CID_A4), 0);
}

} // namespace
} // namespace rlx
