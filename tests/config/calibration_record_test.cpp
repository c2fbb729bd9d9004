/*
 * Covers the byte form of one sensor calibration. The record holds a flags byte, a decimals byte,
 * then units and name as zero-terminated texts. Rows follow as pairs of 3-byte packed floats, and
 * a value equal to the label marker is followed by a label text. Decoding runs with module
 * constants passed in and keeps what it read before a cut. Encoding writes the same layout, with
 * or without the two texts.
 */
#include "config/calibration.h"
#include "image_bytes.h"

#include <gtest/gtest.h>

namespace rlx {
namespace {

using test::CImageBytes;

// Passes 600000 and 2 as the module's frequency numerator and direct scale; the decoded
// calibration takes both. The optional pointer receives the decoder's return value.
CS_CALIB Decoded(const CImageBytes& record, bool* result = nullptr)
{
    CS_CALIB calib;
    calib.m_entries.push_back({7.0f, 7.0f, {}}); // decoding starts from an empty table
    const bool decoded = DecodeCalibrationRecord(record.Bytes(), 600000.0f, 2.0f, calib);
    if (result != nullptr)
        *result = decoded;
    return calib;
}

TEST(CalibrationRecord, DecodesFlagsTextsRowsAndLabels)
{
    CImageBytes record;
    // Flags 0x40, decimals 0, empty units, name "Record".
    record.U8(0x40).U8(0).Text("").Text("Record");
    // A row whose value is the packed label marker (−9992) carries a text after it; plain rows
    // carry none.
    record.Raw(test::kPackedZero).Raw(test::kPackedLabel).Text("Stop");
    record.Raw(test::kPackedOne).Raw(test::kPackedLabel).Text("Record");
    record.Raw(test::kPacked10).Raw(test::kPacked30);
    record.U8(0xEE).U8(0xEE); // fewer than six bytes left: not a row

    bool decoded = false;
    const CS_CALIB calib = Decoded(record, &decoded);
    // Trailing bytes too short for a row are ignored and do not make decoding fail.
    EXPECT_TRUE(decoded);
    EXPECT_EQ(calib.m_flags, 0x40);
    EXPECT_EQ(calib.m_frequencyNumerator, 600000.0f);
    EXPECT_EQ(calib.m_directScale, 2.0f);
    EXPECT_EQ(calib.m_units, "");
    EXPECT_EQ(calib.m_name, "Record");
    const std::vector<CS_CALIB_ENTRY> expected{
        {0.0f, kLabelValue, "Stop"}, {1.0f, kLabelValue, "Record"}, {10.0f, 30.0f, ""}};
    EXPECT_EQ(calib.m_entries, expected);
}

struct SDecimalsCase {
    std::uint8_t stored;
    int decimals;
    const char* format;
};

class CalibrationDecimalsTest : public ::testing::TestWithParam<SDecimalsCase> {};

// The stored byte is read as signed and clamped to 0–10: 12 gives 10 and 0xFD (−3) gives 0.
// DisplayFormat builds its printf format from the clamped value.
TEST_P(CalibrationDecimalsTest, AreLimitedToZeroToTen)
{
    CImageBytes record;
    record.U8(0).U8(GetParam().stored).Text("V").Text("Volts").Raw(test::kPackedZero).Raw(test::kPackedZero);
    const CS_CALIB calib = Decoded(record);
    EXPECT_EQ(calib.m_decimals, GetParam().decimals);
    EXPECT_EQ(calib.DisplayFormat(), GetParam().format);
}

INSTANTIATE_TEST_SUITE_P(Decimals, CalibrationDecimalsTest,
                         ::testing::Values(SDecimalsCase{2, 2, "%.2f"}, SDecimalsCase{12, 10, "%.10f"},
                                           SDecimalsCase{0xFD /* -3 */, 0, "%.0f"}, SDecimalsCase{0, 0, "%.0f"}));

TEST(CalibrationRecord, EmptyRecordEmptiesTheTableAndKeepsTheRest)
{
    CS_CALIB calib;
    calib.m_name = "Oil";
    calib.m_directScale = 5.0f;
    calib.m_entries.push_back({1.0f, 2.0f, {}});
    // An empty record returns false and clears the rows. Fields the record would otherwise set,
    // such as the name and scale, keep their old values.
    EXPECT_FALSE(DecodeCalibrationRecord({}, 600000.0f, 2.0f, calib));
    EXPECT_TRUE(calib.m_entries.empty());
    EXPECT_EQ(calib.m_name, "Oil");
    EXPECT_EQ(calib.m_directScale, 5.0f);
}

TEST(CalibrationRecord, MissingTerminatorsEndTheRecord)
{
    bool decoded = true;
    CImageBytes unitsCut;
    // Units with no terminator keep the bytes that arrived ("PS"). The name is never reached and
    // decoding returns false.
    unitsCut.U8(0).U8(1).Chars("PS");
    CS_CALIB calib = Decoded(unitsCut, &decoded);
    EXPECT_FALSE(decoded);
    EXPECT_EQ(calib.m_units, "PS");
    EXPECT_EQ(calib.m_name, "");

    CImageBytes labelCut;
    // A label cut short still counts: its three characters are kept and decoding returns true.
    labelCut.U8(0).U8(0).Text("").Text("Sw").Raw(test::kPackedOne).Raw(test::kPackedLabel).Chars("Clo");
    calib = Decoded(labelCut, &decoded);
    EXPECT_TRUE(decoded);
    const std::vector<CS_CALIB_ENTRY> expected{{1.0f, kLabelValue, "Clo"}};
    EXPECT_EQ(calib.m_entries, expected);
}

TEST(CalibrationRecord, EncodesWhatDecodingReads)
{
    CS_CALIB calib;
    calib.m_flags = 0x80;
    calib.m_decimals = 1;
    calib.m_units = "RPM";
    calib.m_name = "Engine";
    calib.m_entries = {{0.0f, 0.0f, {}}, {1.0f, kLabelValue, "On"}};
    CImageBytes expected;
    expected.U8(0x80).U8(1).Text("RPM").Text("Engine");
    expected.Raw(test::kPackedZero).Raw(test::kPackedZero).Raw(test::kPackedOne).Raw(test::kPackedLabel).Text("On");
    // Encoding reverses decoding: the same bytes as the decoder reads, rows in table order.
    EXPECT_EQ(EncodeCalibrationRecord(calib, ECalibrationTexts::UnitsAndName), expected.Bytes());

    CImageBytes withoutTexts;
    // With ECalibrationTexts::None, units and name are each written as a single zero byte, i.e.
    // empty texts.
    withoutTexts.U8(0x80).U8(1).U8(0).U8(0);
    withoutTexts.Raw(test::kPackedZero).Raw(test::kPackedZero).Raw(test::kPackedOne).Raw(test::kPackedLabel).Text("On");
    EXPECT_EQ(EncodeCalibrationRecord(calib, ECalibrationTexts::None), withoutTexts.Bytes());
}

} // namespace
} // namespace rlx
