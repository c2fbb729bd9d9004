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

    // Told once, though runs 1 and 2 are both looked for.
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{kLoopText});
}

TEST_F(VeltrixDamage, AChainThatCanNotBeFollowedIsToldOnceForAllTheRunsLookedFor)
{
    // The newest run, number 40, links beyond the memory: runs 1 to 39 are looked for in turn.
    CVeltrixTestImage image(16, 1);
    image.AddSession(kSession, {1, 0}, 40);
    ASSERT_TRUE(Open(image.Bytes()));

    EXPECT_EQ(OpenSession(1), 40);
    EXPECT_EQ(OpenSession(1), 40);

    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"ERROR SEEKING block 1:0\nInvalid block number!"});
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

// A run of engine RPM only (13 bits a frame) whose 400 frames lie from data on; the file is cut after
// sectors sectors.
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

TEST_F(VeltrixDamage, DataCutShortKeepsTheRecordedLength)
{
    ASSERT_TRUE(Open(CutShortRun(16, 1, {0, 15}, veltrix::kNormalStop)));

    ASSERT_EQ(OpenSession(1), 1);

    // 508 bytes hold 312 frames of 13 bits; the other 88 frames count without samples.
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"READBITS Error reading block 0:16"});
    EXPECT_EQ(Messages()[0].caption, "ReadBits");
    EXPECT_EQ(logfile->GetRunLength(), 399);
    EXPECT_EQ(Channel(CID_RPM).GetStoredCount(false), 312);
    // Progress reached 70 % of the 400 frames before the data ended, and then the end.
    EXPECT_THAT(environment.prompter.StatusLines(), ::testing::Contains("Loading Logfile (70%)"));
    EXPECT_THAT(environment.prompter.StatusLines(), ::testing::Contains("Loading Logfile (100%)"));
}

TEST_F(VeltrixDamage, AFullMemoryEndsTheDataWithoutAReadError)
{
    // Eight blocks of memory, the data starting in its last sector.
    ASSERT_TRUE(Open(CutShortRun(8 * 256, 8, {7, 255}, veltrix::kMemoryFull2)));

    ASSERT_EQ(OpenSession(1), 1);

    EXPECT_EQ(MessageTexts(),
              std::vector<std::string>{"Warning: Abnormal stop indicator set in this session: 7\nMemory Full (2)"});
    // The memory holds 312 frames from the first data sector on: no more can have been recorded.
    EXPECT_EQ(logfile->GetRunLength(), 311);
}

// How long a run is: every frame its recorded duration covers, none beyond what the memory holds.
struct SRunLengthCase {
    const char* name;
    bool engine; // recorded, with a reading in each of the frames written
    int hours;   // of the recorded duration
    int frames;  // and the frames of 5 ms after them
    std::size_t fileSectors;
    std::uint8_t blockCount;
    SLocation data;         // the first data sector
    std::int32_t runLength; // last base position
    int engineSamples;
};

const SRunLengthCase kRunLengthCases[] = {
    // A frame without an input holds no bits and still counts: 3 s of frames of 5 ms.
    {"NothingRecorded", false, 0, 600, 16, 1, {0, 3}, 599, 0},
    // Nor does the memory bound them: 200 hours of frames of 5 ms.
    {"NothingRecordedForHours", false, 200, 0, 16, 1, {0, 3}, 143'999'999, 0},
    // No frame, but the run's one position.
    {"NoDuration", true, 0, 0, 16, 1, {0, 3}, 0, 0},
    // The frames the data hold, and the rest of the recorded duration without samples.
    {"DataCutShort", true, 0, 400, 16, 1, {0, 15}, 399, 312},
    // A session claiming 200 hours: the memory's one block holds 241 sectors from the first data sector
    // on, 241 x 4064 bits, which are 75,340 frames of 13 bits.
    {"DurationBeyondTheMemory", true, 200, 0, 16, 1, {0, 15}, 75'339, 312},
    // With the data at the memory's end: its last sector's 4064 bits hold 312 frames.
    {"DurationBeyondTheLastSector", true, 0, 400, 256, 1, {0, 255}, 311, 312},
};

class VeltrixRunLength : public VeltrixFixture, public ::testing::WithParamInterface<SRunLengthCase> {};

TEST_P(VeltrixRunLength, FollowsTheRecordedDurationWithinTheMemory)
{
    const SRunLengthCase& testCase = GetParam();
    CVeltrixTestImage image(testCase.fileSectors, testCase.blockCount);
    std::span<std::uint8_t> session = image.AddSession(kSession, {}, 1);
    CVeltrixTestImage::SetFrames(session, testCase.frames);
    session[veltrix::kDuration] = static_cast<std::uint8_t>(testCase.hours);
    CVeltrixBitWriter bits;
    if (testCase.engine) {
        CVeltrixTestImage::Record(session, kRpm);
        for (int frame = 0; frame < 400; ++frame)
            bits.Write(static_cast<std::uint32_t>(frame), 13);
    }
    image.WriteData(session, testCase.data, bits);
    image.Bytes().resize(testCase.fileSectors * CVeltrixTestImage::kSectorSize);
    ASSERT_TRUE(Open(image.Bytes()));

    ASSERT_EQ(OpenSession(1), 1);

    EXPECT_EQ(logfile->GetRunLength(), testCase.runLength);
    if (testCase.engine)
        EXPECT_EQ(Channel(CID_RPM).GetStoredCount(false), testCase.engineSamples);
    else
        EXPECT_EQ(logfile->FindChannel(CID_RPM), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, VeltrixRunLength, ::testing::ValuesIn(kRunLengthCases),
                         [](const ::testing::TestParamInfo<SRunLengthCase>& testCase) { return testCase.param.name; });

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
