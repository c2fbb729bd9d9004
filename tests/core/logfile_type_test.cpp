/*
 * Tests how a logfile's type is told from its header bytes, and how each type maps to a code and a
 * settings key. RecognizeLogfileType checks bytes 0 and 1 first, then falls back to the type byte
 * at index 3 through LegacyTypeFromByte. TypeCode and TypeKey give each type's number and key.
 * ReadAndRecognize reads the header from an open CFile and reports a short read through the
 * prompter.
 */
#include "core/logfile_type.h"
#include "platform/file.h"
#include "platform/recording_prompter.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <optional>

namespace rlx {
namespace {

// Bytes 0, 1 and 3 of the header, and the type expected; nullopt means the header is not
// recognized.
struct SRecognitionCase {
    const char* name;
    std::uint8_t byte0;
    std::uint8_t byte1;
    std::uint8_t byte3;
    std::optional<ELogfileType> expected;
};

class RecognizeLogfileTypeTest : public ::testing::TestWithParam<SRecognitionCase> {};

TEST_P(RecognizeLogfileTypeTest, NamesTheType)
{
    LogfileHeader header{};
    // The other header bytes are filled with 0x55, so no case depends on them being zero; only
    // bytes 0, 1 and 3 vary.
    header.fill(0x55);
    header[0] = GetParam().byte0;
    header[1] = GetParam().byte1;
    header[3] = GetParam().byte3;

    EXPECT_EQ(RecognizeLogfileType(header), GetParam().expected);
}

// When bytes 0 and 1 are 0x03 and 0x80, the type is Runlogix. Otherwise byte 3 alone decides: 0 to
// 5 give Standard, '2' Drag, '<' DragPro and 'F' Veltrix. Any other byte, such as 'f', '1' or 80,
// gives nullopt.
INSTANTIATE_TEST_SUITE_P(Cases, RecognizeLogfileTypeTest,
                         ::testing::Values(
                             // The Runlogix "Version" record identifier wins whatever byte 3 holds.
                             SRecognitionCase{"RunlogixTypeByteZero", 0x03, 0x80, 0x00, ELogfileType::Runlogix},
                             SRecognitionCase{"RunlogixTypeByteVeltrix", 0x03, 0x80, 'F', ELogfileType::Runlogix},
                             SRecognitionCase{"RunlogixTypeByteUnknown", 0x03, 0x80, 0xFF, ELogfileType::Runlogix},
                             SRecognitionCase{"HalfIdentifierIsLegacy", 0x03, 0x81, 5, ELogfileType::Standard},
                             SRecognitionCase{"SwappedIdentifierIsLegacy", 0x80, 0x03, '2', ELogfileType::Drag},
                             SRecognitionCase{"Standard0", 0x00, 0x00, 0, ELogfileType::Standard},
                             SRecognitionCase{"Standard1", 0x12, 0x34, 1, ELogfileType::Standard},
                             SRecognitionCase{"Standard2", 0x12, 0x34, 2, ELogfileType::Standard},
                             SRecognitionCase{"Standard3", 0x12, 0x34, 3, ELogfileType::Standard},
                             SRecognitionCase{"Standard4", 0x12, 0x34, 4, ELogfileType::Standard},
                             SRecognitionCase{"Standard5", 0x12, 0x34, 5, ELogfileType::Standard},
                             SRecognitionCase{"Six", 0x12, 0x34, 6, std::nullopt},
                             SRecognitionCase{"DragSportsman", 0x12, 0x34, '2', ELogfileType::Drag},
                             SRecognitionCase{"ZavIror", 0x12, 0x34, '<', ELogfileType::DragPro},
                             SRecognitionCase{"Veltrix", 0x12, 0x34, 'F', ELogfileType::Veltrix},
                             SRecognitionCase{"LowerCaseF", 0x12, 0x34, 'f', std::nullopt},
                             SRecognitionCase{"Digit1", 0x12, 0x34, '1', std::nullopt},
                             SRecognitionCase{"RunlogixCodeAsByte", 0x12, 0x34, 80, std::nullopt},
                             SRecognitionCase{"AllOnes", 0xFF, 0xFF, 0xFF, std::nullopt}),
                         [](const ::testing::TestParamInfo<SRecognitionCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST(LegacyTypeFromByteTest, OnlyNineTypeBytesAreKnown)
{
    std::vector<int> known;
    // Every one of the 256 byte values is tried, so no type byte outside the expected list can
    // slip in.
    for (int value = 0; value <= 0xFF; ++value) {
        if (LegacyTypeFromByte(static_cast<std::uint8_t>(value)))
            known.push_back(value);
    }
    EXPECT_EQ(known, (std::vector<int>{0, 1, 2, 3, 4, 5, '2', '<', 'F'}));
}

struct STypeNamesCase {
    ELogfileType type;
    std::int32_t code;
    const char* key;
};

class LogfileTypeNamesTest : public ::testing::TestWithParam<STypeNamesCase> {};

TEST_P(LogfileTypeNamesTest, CodeAndSettingsKey)
{
    EXPECT_EQ(TypeCode(GetParam().type), GetParam().code);
    EXPECT_EQ(TypeKey(GetParam().type), GetParam().key);
}

// The legacy codes are the type bytes as numbers: 'F' is 70, '<' is 60 and '2' is 50. Standard's 5
// is one of its bytes 0 to 5, and Runlogix's 80 is not a type byte.
INSTANTIATE_TEST_SUITE_P(Types, LogfileTypeNamesTest,
                         ::testing::Values(STypeNamesCase{ELogfileType::Runlogix, 80, "runlogix"},
                                           STypeNamesCase{ELogfileType::Veltrix, 70, "veltrix"},
                                           STypeNamesCase{ELogfileType::DragPro, 60, "drag_pro"},
                                           STypeNamesCase{ELogfileType::Drag, 50, "drag_sportsman"},
                                           STypeNamesCase{ELogfileType::Standard, 5, "Standard"}));

TEST(LogfileTypeNamesTest, LegacyCodesAreTheirTypeBytes)
{
    // So each legacy code, read back as a type byte, gives the same type again.
    for (const ELogfileType type : {ELogfileType::Veltrix, ELogfileType::DragPro, ELogfileType::Drag})
        EXPECT_EQ(LegacyTypeFromByte(static_cast<std::uint8_t>(TypeCode(type))), type);
}

TEST(ReadAndRecognizeTest, ReadsTheHeaderOfAFile)
{
    test::CTempFolder folder;
    // 300 zero bytes with byte 3 set to '2'. Bytes 0 and 1 are not 0x03 and 0x80, so byte 3
    // decides and gives Drag.
    std::string bytes(300, '\0');
    bytes[3] = '2';
    CFile file;
    ASSERT_TRUE(file.Open(folder.Write("drag.log", bytes), CFile::EMode::Read));
    CRecordingPrompter prompter;

    EXPECT_EQ(ReadAndRecognize(file, prompter), ELogfileType::Drag);
    EXPECT_TRUE(prompter.Messages().empty());
}

TEST(ReadAndRecognizeTest, TellsOfAShortFile)
{
    test::CTempFolder folder;
    CFile file;
    // 10 bytes are too few for a header, so the result is nullopt and one error message is shown.
    ASSERT_TRUE(file.Open(folder.Write("short.log", std::string(10, 'F')), CFile::EMode::Read));
    CRecordingPrompter prompter;

    EXPECT_EQ(ReadAndRecognize(file, prompter), std::nullopt);
    ASSERT_EQ(prompter.Messages().size(), 1U);
    EXPECT_EQ(prompter.Messages()[0].text, "Error reading header.");
    EXPECT_EQ(prompter.Messages()[0].caption, "Serialize Document");
}

} // namespace
} // namespace rlx
