/*
 * Checks MakeLogfileLegacyCompatible, which looks at a logfile's last eight bytes to decide
 * whether the configuration-pass callback must run, and then leaves the file at position 0. A file
 * whose last four bytes are B9 52 00 00, in that order, needs no pass; any other file of eight or
 * more bytes needs one pass; shorter files are refused without a message. File errors before or
 * during the pass are each reported once, with the system's error text.
 */
#include "can_record_files.h"
#include "formats/runlogix/legacy_compatible.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace rlx {
namespace {

using test::Bytes;

class LegacyCompatibleTest : public ::testing::Test {
protected:
    // Wraps the pass so that each call is counted before extraPassStep runs, which lets a test act
    // in the middle of the pass.
    bool Check(const std::function<void()>& extraPassStep = [] {})
    {
        return MakeLogfileLegacyCompatible(file, prompter, [&] {
            ++configurationPasses;
            extraPassStep();
        });
    }

    test::CTempFolder folder;
    CRecordingPrompter prompter;
    CFile file;
    int configurationPasses = 0;
};

struct STailCase {
    const char* name;
    std::string content;
    bool opens;
    int configurationPasses;
};

class LegacyCompatibleTailTest : public LegacyCompatibleTest, public ::testing::WithParamInterface<STailCase> {};

TEST_P(LegacyCompatibleTailTest, DecidesFromTheLastEightBytes)
{
    ASSERT_TRUE(file.Open(folder.Write("RUNLGX.LOG", GetParam().content), CFile::EMode::Read));
    // Starting at the end shows that the result and the final position do not depend on where the
    // caller left the file.
    ASSERT_TRUE(file.SeekToEnd());

    EXPECT_EQ(Check(), GetParam().opens);

    EXPECT_EQ(configurationPasses, GetParam().configurationPasses);
    EXPECT_EQ(file.Position(), 0);
    EXPECT_TRUE(prompter.Messages().empty());
}

// The marker counts only in the last four bytes and only in the order B9 52 00 00. An eight-byte
// file shows that the tail alone is enough, while seven bytes or none do not open and run no pass.
INSTANTIATE_TEST_SUITE_P(
    Files, LegacyCompatibleTailTest,
    ::testing::Values(
        STailCase{"MarkerSkipsTheConfigurationPass",
                  Bytes({0x03, 0x80, 0x01, 0x07, 0x0D, 0x11, 0x22, 0x33, 0xB9, 0x52, 0x00, 0x00}), true, 0},
        STailCase{"MarkerInAnEightByteFile", Bytes({0x00, 0x00, 0x00, 0x00, 0xB9, 0x52, 0x00, 0x00}), true, 0},
        STailCase{"RecordsOnlyNeedTheConfigurationPass", Bytes({0x03, 0x80, 0x01, 0x07, 0x0D, 0x04, 0x11, 0x00, 0x0D}),
                  true, 1},
        STailCase{"MarkerBigEndianIsNoMarker",
                  Bytes({0x03, 0x80, 0x01, 0x07, 0x0D, 0x11, 0x22, 0x33, 0x00, 0x00, 0x52, 0xB9}), true, 1},
        STailCase{"MarkerInBytesZeroToThreeIsNoMarker",
                  Bytes({0x03, 0x80, 0x01, 0x07, 0xB9, 0x52, 0x00, 0x00, 0x11, 0x22, 0x33, 0x0D}), true, 1},
        STailCase{"SevenBytesDoNotOpen", Bytes({0x03, 0x80, 0x01, 0x07, 0x0D, 0x0D, 0x0D}), false, 0},
        STailCase{"EmptyFileDoesNotOpen", "", false, 0}),
    [](const ::testing::TestParamInfo<STailCase>& testCase) { return std::string(testCase.param.name); });

TEST_F(LegacyCompatibleTest, FailingTailCheckDoesNotOpen)
{
    const std::string path = folder.Write("RUNLGX.LOG", Bytes({0x03, 0x80, 0x01, 0x07, 0x0D, 0x04, 0x11, 0x00, 0x0D}));
    ASSERT_TRUE(file.Open(path, CFile::EMode::Read));
    // The closed file makes the tail check itself fail with error 9, so no pass runs and the
    // "checking" message is shown.
    file.Close();

    EXPECT_FALSE(Check());

    EXPECT_EQ(configurationPasses, 0);
    ASSERT_EQ(prompter.Messages().size(), 1U);
    EXPECT_EQ(prompter.Messages()[0].text,
              "Error 9 checking that Runlogix logfile is legacy compatible.\nBad file descriptor\n" + path);
    EXPECT_EQ(prompter.Messages()[0].caption, "Runlogix MakeLegacyCompatible Error");
    EXPECT_EQ(prompter.Messages()[0].icon, EIcon::Error);
}

TEST_F(LegacyCompatibleTest, FileLostDuringTheConfigurationPassDoesNotOpen)
{
    const std::string path = folder.Write("RUNLGX.LOG", Bytes({0x03, 0x80, 0x01, 0x07, 0x0D, 0x04, 0x11, 0x00, 0x0D}));
    ASSERT_TRUE(file.Open(path, CFile::EMode::Read));

    // Here the file is closed inside the pass, after the pass was counted, so the failure comes
    // after it and is reported as "making" the file compatible.
    EXPECT_FALSE(Check([this] { file.Close(); }));

    EXPECT_EQ(configurationPasses, 1);
    ASSERT_EQ(prompter.Messages().size(), 1U);
    EXPECT_EQ(prompter.Messages()[0].text,
              "Error 9 making Runlogix logfile legacy compatible.\nBad file descriptor\n" + path);
    EXPECT_EQ(prompter.Messages()[0].caption, "Runlogix MakeLegacyCompatible Error");
    EXPECT_EQ(prompter.Messages()[0].icon, EIcon::Error);
}

} // namespace
} // namespace rlx
