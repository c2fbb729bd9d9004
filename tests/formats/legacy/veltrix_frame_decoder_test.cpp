#include "core/ini_file.h"
#include "formats/legacy/veltrix_format.h"
#include "veltrix_fixture.h"
#include "veltrix_test_image.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace rlx {
namespace {

using test::CVeltrixTestImage;
using test::kData;
using test::kSession;
using test::VeltrixFixture;

constexpr std::size_t kStreamBitsPerSector = 8 * veltrix::kDataBytesPerSector;
constexpr int kFrames = 1200;
constexpr int kDataSectors = 23; // 600 pairs of 154 bits

// One input's values in a frame; its sample is the reading times scale.
struct SPlace {
    std::int32_t cid;
    int bits;
    int values;
    std::int32_t scale;
};

// In CID order: analog inputs 1 and 3 in even frames, 2 in odd ones (10 bits), suspension input 17 (six
// 8-bit samples, each counting 4), analog input 21 (10 bits) and the four switches: even frames take 82
// bits, odd ones 72. Analog calibrations read an input back unchanged, times 10000.
const std::vector<SPlace> kEvenFrame = {
    {CID_A1, 10, 1, 10'000}, {CID_A1 + 2, 10, 1, 10'000}, {CID_A1 + 16, 8, 6, 40'000}, {CID_A1 + 20, 10, 1, 10'000},
    {CID_S1, 1, 1, 1},       {CID_S2, 1, 1, 1},           {CID_S3, 1, 1, 1},           {CID_S4, 1, 1, 1},
};
const std::vector<SPlace> kOddFrame = {
    {CID_A1 + 1, 10, 1, 10'000}, {CID_A1 + 16, 8, 6, 40'000}, {CID_A1 + 20, 10, 1, 10'000},
    {CID_S1, 1, 1, 1},           {CID_S2, 1, 1, 1},           {CID_S3, 1, 1, 1},
    {CID_S4, 1, 1, 1},
};

// A value as the stream carries it: its frame, where its bits end and the sample it stands for.
struct SStreamValue {
    std::int32_t cid;
    int frame;
    std::size_t endBit;
    std::int32_t sample;
};

struct SCutCase {
    const char* name;
    int framesRecorded; // as the session sector says
    int sectorsKept;    // of the data sectors, in the file
};

// Many frames span several reads of the decoder; the data may end between two frames or within one, in a
// suspension input's samples or before them, in an even or an odd frame.
const SCutCase kCutCases[] = {
    {"EveryFrameIsRead", kFrames, kDataSectors},
    {"TheRunEndsBeforeTheData", 600, kDataSectors},
    {"TheDataEndWithinAnOddFramesSuspensionSamples", kFrames, 12},
    {"TheDataEndAfterAnOddFramesSuspensionSamples", kFrames, 5},
    {"TheDataEndInAnEvenFrameBeforeItsSuspensionSamples", kFrames, 3},
};

class VeltrixStreamCut : public VeltrixFixture, public ::testing::WithParamInterface<SCutCase> {};

TEST_P(VeltrixStreamCut, EveryValueBeforeTheEndReachesItsChannel)
{
    const SCutCase& testCase = GetParam();
    CVeltrixTestImage image;
    for (const std::int32_t cid : {CID_A1, CID_A1 + 1, CID_A1 + 2, CID_A1 + 16, CID_A1 + 20}) {
        SLegacyCalibration identity;
        identity.flags = 0x8000;
        identity.b = 65536;
        identity.Write(image.Header(), veltrix::kAnalogCalibrations + 16 * static_cast<std::size_t>(cid - CID_A1));
    }
    ASSERT_TRUE(environment.settings.WriteInt("global", "askedsuper", 1));
    std::span<std::uint8_t> session = image.AddSession(kSession, {}, 1);
    for (const int n : {1, 2, 3, 17, 21})
        CVeltrixTestImage::Record(session, veltrix::AnalogInput(n));
    CVeltrixTestImage::Record(session, veltrix::FrameInputs()[37]);
    CVeltrixTestImage::SetFrames(session, testCase.framesRecorded);

    std::minstd_rand random(2024);
    CVeltrixBitWriter bits;
    std::vector<SStreamValue> stream;
    std::size_t position = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        for (const SPlace& place : frame % 2 == 0 ? kEvenFrame : kOddFrame) {
            for (int value = 0; value < place.values; ++value) {
                const auto reading = static_cast<std::uint32_t>(random() % (1u << place.bits));
                bits.Write(reading, place.bits);
                position += static_cast<std::size_t>(place.bits);
                stream.push_back({place.cid, frame, position, static_cast<std::int32_t>(reading) * place.scale});
            }
        }
    }
    ASSERT_EQ(bits.Bytes().size() / veltrix::kDataBytesPerSector + 1, static_cast<std::size_t>(kDataSectors));
    image.WriteData(session, kData, bits);
    image.Bytes().resize(static_cast<std::size_t>(kData.sector + testCase.sectorsKept) *
                         CVeltrixTestImage::kSectorSize);

    // The reference reads value after value until the run or the bits end; a frame counts when all its
    // values were read.
    const std::size_t bitsKept = static_cast<std::size_t>(testCase.sectorsKept) * kStreamBitsPerSector;
    std::map<std::int32_t, std::vector<std::int32_t>> expected;
    std::vector<int> valuesRead(kFrames);
    for (const SStreamValue& value : stream) {
        if (value.frame >= testCase.framesRecorded || value.endBit > bitsKept)
            break;
        expected[value.cid].push_back(value.sample);
        ++valuesRead[static_cast<std::size_t>(value.frame)];
    }
    const auto valuesPerFrame = [](int frame) {
        int values = 0;
        for (const SPlace& place : frame % 2 == 0 ? kEvenFrame : kOddFrame)
            values += place.values;
        return values;
    };
    int wholeFrames = 0;
    while (wholeFrames < testCase.framesRecorded &&
           valuesRead[static_cast<std::size_t>(wholeFrames)] == valuesPerFrame(wholeFrames))
        ++wholeFrames;

    ASSERT_TRUE(Open(image.Bytes()));
    ASSERT_EQ(OpenSession(1), 1);

    // The run keeps its recorded frames, whether the data reach them or not.
    EXPECT_EQ(logfile->GetRunLength(), testCase.framesRecorded * veltrix::kSuperSamples - 1);
    for (const auto& [cid, samples] : expected) {
        SCOPED_TRACE(cid);
        EXPECT_EQ(Stored(cid), samples);
    }
    const bool ended = wholeFrames < testCase.framesRecorded;
    EXPECT_EQ(MessageTexts(), ended ? std::vector<std::string>{"READBITS Error reading block 0:" +
                                                               std::to_string(kData.sector + testCase.sectorsKept)}
                                    : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cuts, VeltrixStreamCut, ::testing::ValuesIn(kCutCases),
                         [](const ::testing::TestParamInfo<SCutCase>& testCase) { return testCase.param.name; });

} // namespace
} // namespace rlx
