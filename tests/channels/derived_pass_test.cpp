#include "channel_test_support.h"

#include "channels/channel_runlogix.h"
#include "channels/channel_single.h"
#include "channels/channel_var_rate.h"
#include "channels/derived_pass.h"
#include "core/cid.h"
#include "platform/recording_prompter.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace rlx {
namespace {

enum class ESource {
    FullRate,
    // The filtered array is read where the channel uses it, and the raw one where the filtered one ends.
    FullRateFilteredHalfway,
    VeltrixOddFramesSuperSampled,
    RunlogixEveryTenUnits,
    SingleValue,
};

// Which base indexes a pass reads.
enum class EReads {
    Every,
    // Every index but a few in each block of 7, as a pass that reads a source only where it needs it.
    WithGaps,
    EveryThird,
};

struct SReaderCase {
    const char* name;
    ESource source;
    EReads reads;
    // The samples end a quarter into the run, as in a recording cut short; else there are more than enough.
    bool endsEarly = false;
};

// Base indexes 0 to kLastIndex, across several 256-sample blocks.
constexpr int kLastIndex = 1000;

class PassReaderTest : public test::ChannelTest, public ::testing::WithParamInterface<SReaderCase> {
protected:
    PassReaderTest() { logfile.SetRunLength(kLastIndex); }

    std::unique_ptr<CLgvChannelContinuous> Build(ESource source)
    {
        std::unique_ptr<CLgvChannelContinuous> channel;
        switch (source) {
        case ESource::FullRate:
        case ESource::FullRateFilteredHalfway:
            channel = Make<CLgvChannelInt>(CID_PRESSURE_1);
            break;
        case ESource::VeltrixOddFramesSuperSampled:
            channel = Make<CLgvChannelIntVarRate>(CID_A2, true);
            break;
        case ESource::RunlogixEveryTenUnits: {
            auto runlogix = Make<CLgvChannelRunlogixIntVarRate>(CID_PRESSURE_1);
            runlogix->SetDivisor(10);
            channel = std::move(runlogix);
            break;
        }
        case ESource::SingleValue:
            channel = Make<CLgvChannelIntSingle>(CID_VRT);
            break;
        }
        // Without an early end, more stored samples than any of the classes maps the run to.
        const int lastStored = GetParam().endsEarly ? kLastIndex / 4 : kLastIndex;
        for (int index = 0; index <= lastStored; ++index)
            channel->AddSample(1000 + index, false, index);
        if (source == ESource::FullRateFilteredHalfway) {
            channel->SetUseFiltered(true);
            for (int index = 0; index <= lastStored / 2; ++index)
                channel->AddSample(-1000 - index, true, index);
        }
        return channel;
    }

    static std::vector<int> ReadIndexes(EReads reads)
    {
        std::vector<int> indexes;
        for (int index = 0; index <= kLastIndex; ++index) {
            const bool skipped = reads == EReads::WithGaps     ? index % 7 == 3 || index % 7 == 4
                                 : reads == EReads::EveryThird ? index % 3 != 0
                                                               : false;
            if (!skipped)
                indexes.push_back(index);
        }
        return indexes;
    }
};

// The reader gives what a random read of each index gives.
TEST_P(PassReaderTest, ReadsWhatARandomReadOfEachIndexReads)
{
    const auto channel = Build(GetParam().source);
    const std::vector<int> indexes = ReadIndexes(GetParam().reads);
    std::vector<std::int32_t> expected;
    for (const int index : indexes) {
        bool valid = false;
        expected.push_back(channel->GetSample(index, valid, channel->UsesFiltered()));
    }

    CPassReader reader(channel.get());
    std::vector<std::int32_t> read;
    for (const int index : indexes)
        read.push_back(reader.At(index));

    EXPECT_EQ(read, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, PassReaderTest,
    ::testing::Values(SReaderCase{"FullRate", ESource::FullRate, EReads::Every},
                      SReaderCase{"FullRateWithGaps", ESource::FullRate, EReads::WithGaps},
                      SReaderCase{"FullRateEveryThird", ESource::FullRate, EReads::EveryThird},
                      SReaderCase{"FilteredHalfway", ESource::FullRateFilteredHalfway, EReads::Every},
                      SReaderCase{"FilteredHalfwayWithGaps", ESource::FullRateFilteredHalfway, EReads::WithGaps},
                      SReaderCase{"VeltrixOddFrames", ESource::VeltrixOddFramesSuperSampled, EReads::Every},
                      SReaderCase{"VeltrixOddFramesWithGaps", ESource::VeltrixOddFramesSuperSampled, EReads::WithGaps},
                      SReaderCase{"RunlogixEveryTenUnits", ESource::RunlogixEveryTenUnits, EReads::Every},
                      SReaderCase{"RunlogixEveryThird", ESource::RunlogixEveryTenUnits, EReads::EveryThird},
                      SReaderCase{"SingleValue", ESource::SingleValue, EReads::Every},
                      SReaderCase{"SingleValueWithGaps", ESource::SingleValue, EReads::WithGaps},
                      SReaderCase{"FullRateEndingEarly", ESource::FullRate, EReads::WithGaps, true},
                      SReaderCase{"FilteredHalfwayEndingEarly", ESource::FullRateFilteredHalfway, EReads::Every, true},
                      SReaderCase{"VeltrixOddFramesEndingEarly", ESource::VeltrixOddFramesSuperSampled, EReads::Every,
                                  true},
                      SReaderCase{"RunlogixEndingEarly", ESource::RunlogixEveryTenUnits, EReads::EveryThird, true}),
    [](const ::testing::TestParamInfo<SReaderCase>& testCase) { return std::string(testCase.param.name); });

struct SWriterCase {
    const char* name;
    int count;
    // The index before which the pass flushes once on the way, as a pass that stops and goes on; -1: never.
    int flushBefore;
    std::int32_t truncationPoint;
};

class PassWriterTest : public test::ChannelTest, public ::testing::WithParamInterface<SWriterCase> {};

// A pass writes what it puts, in order, and the range of what lies before the truncation point.
TEST_P(PassWriterTest, StoresWhatWasPut)
{
    const SWriterCase& testCase = GetParam();
    logfile.SetRunLength(testCase.count);
    logfile.SetTruncationPoint(testCase.truncationPoint);
    std::vector<std::int32_t> values;
    for (int index = 0; index < testCase.count; ++index)
        values.push_back(index % 5 == 0 ? 0 : (index % 2 == 0 ? 1 : -1) * (index + 10));
    const auto channel = Make<CLgvChannelInt>(CID_PRESSURE_1);

    CPassWriter writer(channel.get());
    for (int index = 0; index < testCase.count; ++index) {
        if (index == testCase.flushBefore)
            writer.Flush();
        writer.Put(index, values[static_cast<std::size_t>(index)]);
    }
    writer.Flush();

    ASSERT_EQ(channel->GetStoredCount(false), testCase.count);
    for (int index = 0; index < testCase.count; ++index)
        ASSERT_EQ(channel->PeekSample(index, false), values[static_cast<std::size_t>(index)]) << index;
    const auto counted =
        static_cast<std::ptrdiff_t>(testCase.truncationPoint == 0 ? testCase.count : testCase.truncationPoint);
    const auto [low, high] = std::minmax_element(values.begin(), values.begin() + counted);
    EXPECT_EQ(channel->GetRawMin(), *low);
    EXPECT_EQ(channel->GetRawMax(), *high);
    EXPECT_EQ(channel->GetStoredCount(true), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, PassWriterTest,
    ::testing::Values(SWriterCase{"OneBlockExactly", 256, -1, 0}, SWriterCase{"OneMoreThanABlock", 257, -1, 0},
                      SWriterCase{"SeveralBlocks", 1000, -1, 0}, SWriterCase{"FlushInsideABlock", 1000, 100, 0},
                      SWriterCase{"FlushAtABlockEnd", 1000, 512, 0},
                      SWriterCase{"TruncatedInsideTheSecondBlock", 1000, 300, 400}),
    [](const ::testing::TestParamInfo<SWriterCase>& testCase) { return std::string(testCase.param.name); });

TEST(PassReaderWithoutChannelTest, ReadsZeroEverywhere)
{
    CPassReader reader(nullptr);
    for (const int index : {0, 1, 2, 10, 5})
        EXPECT_EQ(reader.At(index), 0) << index;
}

// The steps of a pass from where it has nothing left to compute are skipped, and still tell the tenths
// that walking them tells.
TEST(PassProgressTest, SkippedStepsTellWhatWalkedStepsTell)
{
    for (const std::int64_t lastIndex : {0, 1, 2, 3, 7, 9, 10, 11, 99, 1001, 46'696'999}) {
        for (const std::int64_t step : {1, 3, 25}) {
            for (const std::int64_t skipFrom : {std::int64_t{0}, lastIndex / 3, lastIndex}) {
                SCOPED_TRACE(::testing::Message()
                             << "last index " << lastIndex << ", step " << step << ", skipped from " << skipFrom);
                // The largest run is walked in large steps only; its tenths are the same for any step.
                const std::int64_t walkStep = lastIndex > 1'000'000 ? 1'000 : step;
                const std::int64_t firstSkipped = FirstStepFrom(skipFrom, walkStep);
                CRecordingPrompter walked;
                CPassProgress walk(walked, lastIndex);
                walk.StartPass();
                for (std::int64_t t = 0; t <= lastIndex; t += walkStep)
                    walk.At(t);
                CRecordingPrompter skipped;
                CPassProgress skip(skipped, lastIndex);
                skip.StartPass();
                for (std::int64_t t = 0; t < firstSkipped; t += walkStep)
                    skip.At(t);
                skip.SkipSteps(firstSkipped, walkStep);
                EXPECT_EQ(skipped.StatusLines(), walked.StatusLines());
            }
        }
    }
}

} // namespace
} // namespace rlx
