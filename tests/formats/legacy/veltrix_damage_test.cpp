#include "formats/legacy/veltrix_format.h"
#include "veltrix_fixture.h"
#include "veltrix_test_image.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace rlx {
namespace {

using test::CVeltrixTestImage;
using test::kSession;
using test::VeltrixFixture;

const veltrix::SInput kRpm = veltrix::FrameInputs()[0];
const std::string kLoopText = "ERROR: This logfile is damaged.\nIts chain of runs loops back on itself.";

class VeltrixDamage : public VeltrixFixture {};

TEST_F(VeltrixDamage, ALoopingSessionChainEndsAsADamagedLogfile)
{
    // The newest run, number 2, links to a run numbered 5 that links back to it.
    CVeltrixTestImage image;
    image.AddSession({0, 3}, kSession, 5, false);
    image.AddSession(kSession, {0, 3}, 2);
    ASSERT_TRUE(Open(image.Bytes()));
    ASSERT_EQ(logfile->GetSessionCount(), 2);
    const std::vector<std::uint8_t> before = FileBytes();

    // Run 1 is never found; navigation goes on to run 2.
    EXPECT_EQ(OpenSession(1), 2);
    EXPECT_EQ(logfile->DeleteSession(file, 1), 0);

    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{kLoopText, kLoopText, "Can't find requested run"}));
    EXPECT_EQ(Messages()[0].caption, "Session Chain");
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(VeltrixDamage, ARunLinkedToItselfIsFoundButNoOlderOne)
{
    CVeltrixTestImage image;
    image.AddSession(kSession, kSession, 3);
    ASSERT_TRUE(Open(image.Bytes()));

    EXPECT_EQ(OpenSession(1), 3);

    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{kLoopText, kLoopText}));
}

TEST_F(VeltrixDamage, LocationsBeyondTheMemoryAreRefused)
{
    CVeltrixTestImage image(16, 1);
    image.AddSession(kSession, {}, 1);
    ASSERT_TRUE(Open(image.Bytes()));

    EXPECT_TRUE(logfile->SeekToBlock(file, 0, 255));
    EXPECT_FALSE(logfile->SeekToBlock(file, 1, 0));
    EXPECT_FALSE(logfile->SeekToBlock(file, 0, 256));

    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"ERROR SEEKING block 1:0\nInvalid block number!",
                                                        "ERROR SEEKING block 0:256\nInvalid block number!"}));
    EXPECT_EQ(Messages()[0].caption, "Seek to block");
}

TEST_F(VeltrixDamage, AHeaderWithoutBlocksHasNoRuns)
{
    CVeltrixTestImage image(16, 0);
    image.AddSession(kSession, {}, 1);
    ASSERT_TRUE(Open(image.Bytes()));

    EXPECT_EQ(logfile->GetSessionCount(), 0);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"ERROR SEEKING block 0:2\nInvalid block number!"});
}

TEST_F(VeltrixDamage, AShortReadIsTold)
{
    CVeltrixTestImage image(16, 1);
    image.AddSession(kSession, {}, 1);
    ASSERT_TRUE(Open(image.Bytes()));
    std::vector<std::uint8_t> buffer(1024);

    EXPECT_FALSE(logfile->SeekAndRead(file, 0, 15, buffer, false));
    EXPECT_FALSE(logfile->SeekAndRead(file, 0, 15, buffer, true));

    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0].text, "ERROR READING block 0:15. 1024 bytes requested, 512 bytes returned.");
    EXPECT_EQ(Messages()[0].caption, "Seek and Read");
    EXPECT_TRUE(Messages()[1].text.starts_with("An error occurred reading Notes.\n"));
    EXPECT_TRUE(
        Messages()[1].text.ends_with("\n\nERROR READING block 0:15. 1024 bytes requested, 512 bytes returned."));
}

TEST_F(VeltrixDamage, AHeaderCutShortIsRefused)
{
    CVeltrixTestImage image;
    image.Bytes().resize(600);

    EXPECT_FALSE(Open(image.Bytes()));

    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"ERROR READING remainder of header."});
    EXPECT_EQ(Messages()[0].caption, "On Open Logfile");
}

// A run of engine RPM only whose data starts in the last sector of the file.
std::vector<std::uint8_t> CutShortRun(std::size_t sectors, std::uint8_t blockCount, SLocation data, std::uint8_t stop)
{
    CVeltrixTestImage image(sectors, blockCount);
    std::span<std::uint8_t> session = image.AddSession(kSession, {}, 1);
    session[veltrix::kStopReason] = stop;
    CVeltrixTestImage::Record(session, kRpm);
    CVeltrixTestImage::SetFrames(session, 400);
    CVeltrixBitWriter bits;
    for (std::uint32_t frame = 0; frame < 400; ++frame)
        bits.Write(frame, 13);
    image.WriteData(session, data, bits);
    image.Bytes().resize(sectors * CVeltrixTestImage::kSectorSize);
    return image.Bytes();
}

TEST_F(VeltrixDamage, DataCutShortEndsTheRunWhereItEnds)
{
    ASSERT_TRUE(Open(CutShortRun(16, 1, {0, 15}, veltrix::kNormalStop)));

    ASSERT_EQ(OpenSession(1), 1);

    // 508 bytes hold 312 frames of 13 bits.
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"READBITS Error reading block 0:16"});
    EXPECT_EQ(Messages()[0].caption, "ReadBits");
    EXPECT_EQ(logfile->GetRunLength(), 311);
    EXPECT_EQ(Channel(CID_RPM).GetStoredCount(false), 312);
    // Progress reached 70 % of the 400 frames the run claims before the data ended.
    EXPECT_THAT(environment.prompter.StatusLines(), ::testing::Contains("Loading Logfile (70%)"));
    EXPECT_THAT(environment.prompter.StatusLines(), ::testing::Not(::testing::Contains("Loading Logfile (80%)")));
    EXPECT_THAT(environment.prompter.StatusLines(), ::testing::Contains("Loading Logfile (100%)"));
}

TEST_F(VeltrixDamage, AFullMemoryEndsTheDataWithoutAReadError)
{
    // Eight blocks of memory, the data starting in its last sector.
    ASSERT_TRUE(Open(CutShortRun(8 * 256, 8, {7, 255}, veltrix::kMemoryFull2)));

    ASSERT_EQ(OpenSession(1), 1);

    EXPECT_EQ(MessageTexts(),
              std::vector<std::string>{"Warning: Abnormal stop indicator set in this session: 7\nMemory Full (2)"});
    EXPECT_EQ(logfile->GetRunLength(), 311);
}

TEST_F(VeltrixDamage, ARunWithoutFramesOpensEmpty)
{
    CVeltrixTestImage image;
    CVeltrixTestImage::Record(image.AddSession(kSession, {}, 1), kRpm);
    ASSERT_TRUE(Open(image.Bytes()));

    ASSERT_EQ(OpenSession(1), 1);

    EXPECT_EQ(logfile->GetRunLength(), 0);
    EXPECT_EQ(Channel(CID_RPM).GetStoredCount(false), 0);
}

TEST_F(VeltrixDamage, EveryFaultAndStopCodeLeavesTheRunOpen)
{
    for (int code = 0; code < 256; ++code) {
        CVeltrixTestImage image;
        std::span<std::uint8_t> session = image.AddSession(kSession, {}, 1);
        session[veltrix::kFaultCode] = static_cast<std::uint8_t>(code);
        session[veltrix::kStopReason] = static_cast<std::uint8_t>(255 - code);
        ASSERT_TRUE(Open(image.Bytes()));
        environment.prompter.Clear();

        ASSERT_EQ(OpenSession(1), 1) << code;

        const std::size_t expected = (code != 0 ? 1u : 0u) + (255 - code != veltrix::kNormalStop ? 1u : 0u);
        EXPECT_EQ(Messages().size(), expected) << code;
    }
}

} // namespace
} // namespace rlx
