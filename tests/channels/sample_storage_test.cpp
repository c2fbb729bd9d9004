/*
 * Checks how an integer channel stores raw and filtered samples in blocks of fixed capacity and
 * reads them back. GetSample applies the shift, clamps into the run, reports validity and sets a
 * cursor that GetNextSample continues from, falling back from filtered to raw where the filtered
 * array ends; SetSample overwrites only stored samples. Appends keep a minimum and maximum over
 * samples before the truncation point, a nonzero flag and, for the engine channel, a last zero
 * index. The parameter tables require AddSample, AddSamples, AddSpacedSamples and
 * AddRepeatedSamples to agree on these, and ForEachRawBlock is checked last.
 */
#include "channel_test_support.h"

#include "core/cid.h"

#include <algorithm>
#include <numeric>
#include <span>
#include <utility>
#include <vector>

namespace rlx {
namespace {

// Each test starts with an empty integer channel in a run reaching base index 300; valid is reused
// as the out flag of every read.
class SampleStorageTest : public test::ChannelTest {
protected:
    SampleStorageTest() { logfile.SetRunLength(300); }

    std::unique_ptr<CLgvChannelInt> channel = Make<CLgvChannelInt>(CID_PRESSURE_1);
    bool valid = false;
};

TEST_F(SampleStorageTest, AChannelWithoutSamplesReadsZeroInsideTheRun)
{
    EXPECT_EQ(channel->GetSample(0, valid), 0);
    EXPECT_TRUE(valid);
    // With nothing stored the range is empty, its minimum far above its maximum.
    EXPECT_EQ(channel->GetRawMin(), 327'670'000);
    EXPECT_EQ(channel->GetRawMax(), -327'670'000);
    EXPECT_FALSE(channel->HasNonZero());
    // No block was found, so there is nothing to continue from.
    EXPECT_EQ(channel->GetNextSample(valid), 0);
    EXPECT_FALSE(valid);
}

TEST_F(SampleStorageTest, The257thSampleOpensASecondBlock)
{
    // Indexes 0 to 255 fill the first block of 256, and 256 starts a second block alone.
    for (int index = 0; index <= 256; ++index)
        channel->AddSample(index * 10, false, index);

    EXPECT_EQ(channel->GetStoredCount(false), 257);
    EXPECT_EQ(channel->GetSample(256, valid), 2560);
    EXPECT_TRUE(valid);

    // Sequential reads cross into the second block and then find nothing more stored.
    EXPECT_EQ(channel->GetSample(254, valid), 2540);
    std::vector<std::pair<std::int32_t, bool>> next;
    for (int step = 0; step < 4; ++step) {
        const std::int32_t value = channel->GetNextSample(valid);
        next.emplace_back(value, valid);
    }
    // Indexes 257 and 258 lie in the second block past its one stored sample, so they read 0 and
    // stay valid.
    EXPECT_EQ(next, (std::vector<std::pair<std::int32_t, bool>>{{2550, true}, {2560, true}, {0, true}, {0, true}}));
}

TEST_F(SampleStorageTest, ReadsOutsideTheRunAreInvalid)
{
    AddRaw(*channel, {5, 6, 7});
    // Shrinking the run to length 2 leaves index 2 as the last valid one, though a sample is
    // stored there either way.
    logfile.SetRunLength(2);

    EXPECT_EQ(channel->GetSample(-1, valid), 0);
    EXPECT_FALSE(valid);
    EXPECT_EQ(channel->GetSample(3, valid), 0);
    EXPECT_FALSE(valid);

    EXPECT_EQ(channel->GetSample(2, valid), 7);
    EXPECT_TRUE(valid);
    // The next index, 3, lies past the run, so the sequential read fails as well.
    EXPECT_EQ(channel->GetNextSample(valid), 0);
    EXPECT_FALSE(valid);
}

TEST_F(SampleStorageTest, ReadsBeyondTheStoredSamplesReadZeroUntilNoBlockIsLeft)
{
    AddRaw(*channel, {5, 6, 7});

    EXPECT_EQ(channel->GetSample(200, valid), 0); // inside the first block
    EXPECT_TRUE(valid);
    EXPECT_EQ(channel->GetNextSample(valid), 0);
    EXPECT_TRUE(valid);

    EXPECT_EQ(channel->GetSample(280, valid), 0); // no second block
    EXPECT_TRUE(valid);
    // GetSample still answers 0 inside the run, but there is no block for GetNextSample to
    // continue in.
    EXPECT_EQ(channel->GetNextSample(valid), 0);
    EXPECT_FALSE(valid);
}

TEST_F(SampleStorageTest, WantedFilteredSamplesFallBackToRawWhereTheFilteredArrayEnds)
{
    AddRaw(*channel, {1, 2, 3, 4, 5});

    // No filtered array yet: raw, and the sequential read stays in raw.
    EXPECT_EQ(channel->GetSample(1, valid, true), 2);
    EXPECT_EQ(channel->GetNextSample(valid), 3);

    // A filter cancelled after two samples.
    channel->AddSample(101, true, 0);
    channel->AddSample(102, true, 1);
    EXPECT_EQ(channel->GetSample(0, valid, true), 101);
    std::vector<std::int32_t> next;
    for (int step = 0; step < 4; ++step)
        next.push_back(channel->GetNextSample(valid));
    // The sequential read leaves the filtered array after index 1 and continues with raw 3, 4 and
    // 5.
    EXPECT_EQ(next, (std::vector<std::int32_t>{102, 3, 4, 5}));
    // Random reads past the filtered array also fall back to raw, and asking for raw ignores the
    // filtered values.
    EXPECT_EQ(channel->GetSample(3, valid, true), 4);
    EXPECT_EQ(channel->GetSample(1, valid, false), 2);
}

TEST_F(SampleStorageTest, SequentialReadsFollowTheCursorInTheArrayOfTheLastRandomRead)
{
    logfile.SetRunLength(599);
    for (int index = 0; index < 600; ++index) {
        channel->AddSample(index, false, index);
        channel->AddSample(1000 + index, true, index);
    }

    // The cursor now sits in the raw array at index 10.
    EXPECT_EQ(channel->GetSample(10, valid, false), 10);
    // A write in the other array, in another block, moves the cursor there.
    channel->SetSample(300, 1300, true);
    // The write moved the position to 300, but reads stay in the raw array chosen by the last
    // GetSample, giving raw 301 and not filtered 1301.
    EXPECT_EQ(channel->GetNextSample(valid), 301);
    EXPECT_EQ(channel->GetSample(0, valid, true), 1000);
    // A filtered random read switches the array, so the next sequential read is filtered 1001.
    EXPECT_EQ(channel->GetNextSample(valid), 1001);
}

TEST_F(SampleStorageTest, SetSampleOverwritesOnlyStoredSamples)
{
    AddRaw(*channel, {5, 6, 7});

    channel->SetSample(1, 60, false);
    // Negative and unstored indexes are ignored, and so is any filtered index while no filtered
    // array exists; none of these adds a sample.
    channel->SetSample(-1, 99, false);
    channel->SetSample(4, 99, false); // not stored
    channel->SetSample(0, 99, true);  // no filtered array

    EXPECT_EQ(channel->GetSample(1, valid, false), 60);
    EXPECT_EQ(channel->GetSample(4, valid, false), 0);
    // The filtered read falls back to raw 5, and the filtered count stays 0.
    EXPECT_EQ(channel->GetSample(0, valid, true), 5);
    EXPECT_EQ(channel->GetStoredCount(true), 0);
    // The range is the caller's to widen.
    EXPECT_EQ(channel->GetRawMax(), 7);
}

TEST_F(SampleStorageTest, ShiftMovesRandomReadsOnlyAndStaysInTheRun)
{
    AddRaw(*channel, {5, 15, 25, 35, 45});
    logfile.SetRunLength(4);

    channel->SetShift(2);
    // Base index 0 with shift 2 reads stored index 2, and the cursor is left at that shifted
    // position.
    EXPECT_EQ(channel->GetSample(0, valid), 25);
    EXPECT_EQ(channel->GetCursor(), 2);
    // The sequential read steps on from the cursor without applying the shift a second time.
    EXPECT_EQ(channel->GetNextSample(valid), 35);
    // 4 + 2 = 6 is past the run of length 4, so the read is clamped to index 4 and stays valid.
    EXPECT_EQ(channel->GetSample(4, valid), 45);
    EXPECT_TRUE(valid);

    channel->SetShift(-3);
    // 1 - 3 = -2 clamps to 0 and reads 5; 4 - 3 = 1 reads 15.
    EXPECT_EQ(channel->GetSample(1, valid), 5);
    EXPECT_EQ(channel->GetSample(4, valid), 15);
}

TEST_F(SampleStorageTest, RangesLeaveOutSamplesFromTheTruncationPointOn)
{
    // Samples from index 3 on are stored and readable but left out of the ranges, so 900 and -900
    // don't count.
    logfile.SetTruncationPoint(3);
    AddRaw(*channel, {40, -20, 10, 900, -900});

    EXPECT_EQ(channel->GetRawMin(), -20);
    EXPECT_EQ(channel->GetRawMax(), 40);
    EXPECT_EQ(channel->GetSample(3, valid), 900);

    // Filtered samples follow the same rule: 500 at index 4 is left out.
    channel->AddSample(7, true, 0);
    channel->AddSample(500, true, 4);
    EXPECT_EQ(channel->GetFilteredMin(), 7);
    EXPECT_EQ(channel->GetFilteredMax(), 7);
}

TEST_F(SampleStorageTest, SwitchSamplesAreStoredAsZeroOrOne)
{
    const auto switchChannel = Make<CLgvChannelBool>(CID_SWITCH_1);
    // A zero switch sample leaves the channel with no nonzero value, while any nonzero input, even
    // -7, is stored as 1.
    switchChannel->AddSwitchSample(0, false, 0);
    EXPECT_FALSE(switchChannel->HasNonZero());
    switchChannel->AddSwitchSample(-7, false, 1);

    // The raw maximum of 1 shows the range records the stored value, not -7.
    EXPECT_EQ(switchChannel->GetSample(1, valid), 1);
    EXPECT_TRUE(switchChannel->HasNonZero());
    EXPECT_EQ(switchChannel->GetRawMax(), 1);
}

TEST_F(SampleStorageTest, TheEngineChannelRemembersWhereItLastStopped)
{
    const auto engine = Make<CLgvChannelInt>(CID_ENGINE);
    const auto driveshaft = Make<CLgvChannelInt>(CID_DRVSHF);
    for (CLgvChannelInt* rpm : {engine.get(), driveshaft.get()})
        AddRaw(*rpm, {0, 5, 0, 7, 0, 0});

    // The engine channel reports 4, the first of the trailing zeros after the last nonzero at
    // index 3; the driveshaft channel, fed the same samples, reports 0.
    EXPECT_EQ(engine->GetLastZeroIndex(), 4);
    EXPECT_EQ(driveshaft->GetLastZeroIndex(), 0);
}

TEST_F(SampleStorageTest, LongArraysReadBackEverySample)
{
    // Enough blocks that they come from several pieces of memory.
    constexpr int kCount = 100 * CSampleBlock::kCapacity + 17;
    logfile.SetRunLength(kCount);
    for (int index = 0; index < kCount; ++index)
        channel->AddSample(index * 3 - 1000, false, index);

    // 100 full blocks and a 101st holding the 17 left over.
    ASSERT_EQ(channel->GetBlocks(false).size(), 101u);
    EXPECT_EQ(channel->GetBlocks(false).back()->Count(), 17);
    for (int index = 0; index < kCount; ++index)
        ASSERT_EQ(channel->PeekSample(index, false), index * 3 - 1000) << index;
    EXPECT_EQ(channel->GetRawMin(), -1000);
    EXPECT_EQ(channel->GetRawMax(), (kCount - 1) * 3 - 1000);
}

// Truncation point, plus a run of base indexes firstBaseIndex + n * step; a truncation point of 0
// counts every sample.
struct SSpacedCase {
    const char* name;
    std::int32_t truncationPoint;
    int firstBaseIndex;
    int step;
};

class SpacedSamplesTest : public test::ChannelTest, public testing::WithParamInterface<SSpacedCase> {};

// Appending at evenly spaced indexes must store and count exactly what appending at the same indexes does.
TEST_P(SpacedSamplesTest, StoreAndCountAsTheSameSamplesAtTheirIndexes)
{
    const SSpacedCase& testCase = GetParam();
    logfile.SetRunLength(1000);
    logfile.SetTruncationPoint(testCase.truncationPoint);
    const std::vector<std::int32_t> values{300, 0, -50, 900, 0, 12, -700};
    std::vector<std::int32_t> indexes;
    for (std::size_t n = 0; n < values.size(); ++n)
        indexes.push_back(testCase.firstBaseIndex + static_cast<int>(n) * testCase.step);
    const auto spaced = Make<CLgvChannelInt>(CID_ENGINE);
    const auto listed = Make<CLgvChannelInt>(CID_ENGINE);

    // Both channels get the same values at the same base indexes, one by first index and step, the
    // other through an explicit list.
    spaced->AddSpacedSamples(values, false, testCase.firstBaseIndex, testCase.step);
    listed->AddSamples(values, false, indexes);

    EXPECT_EQ(spaced->GetRawMin(), listed->GetRawMin());
    EXPECT_EQ(spaced->GetRawMax(), listed->GetRawMax());
    EXPECT_EQ(spaced->HasNonZero(), listed->HasNonZero());
    EXPECT_EQ(spaced->GetLastZeroIndex(), listed->GetLastZeroIndex());
    // Storage is dense: the seven values take storage positions 0 to 6 whatever their base
    // indexes, which only weigh against the truncation point.
    EXPECT_EQ(spaced->GetStoredCount(false), 7);
    for (int index = 0; index < 7; ++index)
        EXPECT_EQ(spaced->PeekSample(index, false), values[static_cast<std::size_t>(index)]);
}

// One value appended many times, over block boundaries and after samples already stored, must store
// and count exactly what appending the same values one by one does.
TEST_P(SpacedSamplesTest, RepeatedValuesStoreAndCountAsTheSameValuesSpaced)
{
    const SSpacedCase& testCase = GetParam();
    logfile.SetRunLength(1000);
    logfile.SetTruncationPoint(testCase.truncationPoint);
    // Two full blocks and three more, appended after three samples, so the run starts mid-block
    // and crosses two block boundaries.
    constexpr std::size_t kCount = 2 * CSampleBlock::kCapacity + 3;
    // 0, -40 and 7 cover an all-zero run, a new minimum, and a value inside the 0 to 9 already
    // stored.
    for (const std::int32_t value : {0, -40, 7}) {
        const auto repeated = Make<CLgvChannelInt>(CID_ENGINE);
        const auto spaced = Make<CLgvChannelInt>(CID_ENGINE);
        for (CLgvChannelInt* channel : {repeated.get(), spaced.get()})
            channel->AddSpacedSamples(std::vector<std::int32_t>{5, 0, 9}, false, 0, 1);

        repeated->AddRepeatedSamples(value, kCount, false, testCase.firstBaseIndex, testCase.step);
        spaced->AddSpacedSamples(std::vector<std::int32_t>(kCount, value), false, testCase.firstBaseIndex,
                                 testCase.step);

        EXPECT_EQ(repeated->GetRawMin(), spaced->GetRawMin()) << value;
        EXPECT_EQ(repeated->GetRawMax(), spaced->GetRawMax()) << value;
        EXPECT_EQ(repeated->HasNonZero(), spaced->HasNonZero()) << value;
        EXPECT_EQ(repeated->GetLastZeroIndex(), spaced->GetLastZeroIndex()) << value;
        ASSERT_EQ(repeated->GetStoredCount(false), spaced->GetStoredCount(false)) << value;
        // Blocks are compared one by one, so block boundaries must match as well as the values.
        for (std::size_t n = 0; n < repeated->GetBlocks(false).size(); ++n) {
            const auto samples = repeated->GetBlocks(false)[n]->Samples();
            EXPECT_TRUE(std::ranges::equal(samples, spaced->GetBlocks(false)[n]->Samples())) << value << " " << n;
        }
    }
}

// Truncation at 35 hits the fourth sample and 36 falls just after it; 5 and 3 fall at and before
// the first. A step of 0 puts every sample at one index, before or at the truncation point, and a
// step of 1 packs them together.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpacedSamplesTest,
    testing::Values(SSpacedCase{"NoTruncation", 0, 5, 10}, SSpacedCase{"TruncatedAtASample", 35, 5, 10},
                    SSpacedCase{"TruncatedBetweenSamples", 36, 5, 10}, SSpacedCase{"TruncatedAtTheFirst", 5, 5, 10},
                    SSpacedCase{"TruncatedBeforeTheFirst", 3, 5, 10},
                    SSpacedCase{"AllAtOneIndexBeforeTheTruncation", 7, 5, 0},
                    SSpacedCase{"AllAtTheTruncation", 5, 5, 0}, SSpacedCase{"NegativeTruncationPoint", -4, 0, 0},
                    SSpacedCase{"StepOfOne", 4, 1, 1}),
    [](const testing::TestParamInfo<SSpacedCase>& testCase) { return std::string(testCase.param.name); });

// How the values of a bulk-append case lie: zeros are counted without being written, and ranges are
// taken many samples at a time, so where the zeros and the extremes fall matters.
enum class EPattern {
    AllZero,
    // Zeros but for a negative spike in the middle and a positive one at the very end.
    SpikesAmongZeros,
    // From negative to positive through 0.
    Ramp,
    // Never 0; the lowest value comes last.
    NoZeros,
};

// Pattern, sample count, samples per call and truncation point, where 0 means none.
struct SBulkCase {
    const char* name;
    EPattern pattern;
    int count;
    // Samples per call; 1 appends them one by one with AddSample.
    int perCall;
    std::int32_t truncationPoint;
};

class BulkAppendTest : public test::ChannelTest, public testing::WithParamInterface<SBulkCase> {
protected:
    // SpikesAmongZeros puts -3 at count / 2 and 7777 last, Ramp rises by 37 from -5000, and
    // NoZeros cycles 1 to 97 with -9 last.
    static std::vector<std::int32_t> Values(EPattern pattern, int count)
    {
        std::vector<std::int32_t> values;
        for (int n = 0; n < count; ++n) {
            switch (pattern) {
            case EPattern::AllZero:
                values.push_back(0);
                break;
            case EPattern::SpikesAmongZeros:
                values.push_back(n == count - 1 ? 7777 : n == count / 2 ? -3 : 0);
                break;
            case EPattern::Ramp:
                values.push_back(n * 37 - 5000);
                break;
            case EPattern::NoZeros:
                values.push_back(n == count - 1 ? -9 : 1 + n % 97);
                break;
            }
        }
        return values;
    }
};

// Whichever way samples are appended, they read back as given, and the range holds the lowest and the
// highest of those before the truncation point.
TEST_P(BulkAppendTest, StoresAndCountsWhatItIsGiven)
{
    const SBulkCase& testCase = GetParam();
    logfile.SetRunLength(testCase.count);
    logfile.SetTruncationPoint(testCase.truncationPoint);
    const std::vector<std::int32_t> values = Values(testCase.pattern, testCase.count);
    const auto channel = Make<CLgvChannelInt>(CID_PRESSURE_1);

    // Calls append consecutive slices at base indexes equal to their positions; the last call
    // takes what is left, as 300 samples at 64 per call end in 44.
    for (int first = 0; first < testCase.count; first += testCase.perCall) {
        const int count = std::min(testCase.perCall, testCase.count - first);
        if (testCase.perCall == 1) {
            channel->AddSample(values[static_cast<std::size_t>(first)], false, first);
            continue;
        }
        std::vector<std::int32_t> indexes(static_cast<std::size_t>(count));
        std::iota(indexes.begin(), indexes.end(), first);
        channel->AddSamples(std::span(values).subspan(static_cast<std::size_t>(first), indexes.size()), false, indexes);
    }

    ASSERT_EQ(channel->GetStoredCount(false), testCase.count);
    for (int index = 0; index < testCase.count; ++index)
        ASSERT_EQ(channel->PeekSample(index, false), values[static_cast<std::size_t>(index)]) << index;
    // A truncation point of 0 counts every value, otherwise only the first truncationPoint values;
    // so 300 NoZeros values truncated at 299 leave out the final -9 and keep a minimum of 1.
    const std::size_t counted =
        testCase.truncationPoint == 0 ? values.size() : static_cast<std::size_t>(testCase.truncationPoint);
    const auto [low, high] = std::minmax_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(counted));
    EXPECT_EQ(channel->GetRawMin(), *low);
    EXPECT_EQ(channel->GetRawMax(), *high);
    // Every pattern but AllZero holds a nonzero value, so only AllZero may report none.
    EXPECT_EQ(channel->HasNonZero(), testCase.pattern != EPattern::AllZero);
}

// The cases mix single calls over several blocks, uneven calls, one-by-one appends and runs
// shorter than a block, with the extremes placed last or past the truncation point.
INSTANTIATE_TEST_SUITE_P(
    Cases, BulkAppendTest,
    testing::Values(SBulkCase{"ZerosOverSeveralBlocks", EPattern::AllZero, 1000, 1000, 0},
                    SBulkCase{"ZerosOneByOne", EPattern::AllZero, 300, 1, 0},
                    SBulkCase{"SpikesAmongZeros", EPattern::SpikesAmongZeros, 1000, 1000, 0},
                    SBulkCase{"SpikesAmongZerosInUnevenCalls", EPattern::SpikesAmongZeros, 1000, 100, 0},
                    SBulkCase{"SpikesAmongZerosOneByOne", EPattern::SpikesAmongZeros, 600, 1, 0},
                    SBulkCase{"SpikeAtTheEndOfAShortRun", EPattern::SpikesAmongZeros, 65, 65, 0},
                    SBulkCase{"SpikeAfterTheTruncationPoint", EPattern::SpikesAmongZeros, 1000, 1000, 700},
                    SBulkCase{"RampWholeBlocks", EPattern::Ramp, 1024, 256, 0},
                    SBulkCase{"RampTruncatedInsideABlock", EPattern::Ramp, 700, 700, 130},
                    SBulkCase{"LowestLastAfterFullRuns", EPattern::NoZeros, 257, 257, 0},
                    SBulkCase{"LowestLastInATail", EPattern::NoZeros, 63, 63, 0},
                    SBulkCase{"LowestAfterTheTruncationPoint", EPattern::NoZeros, 300, 64, 299}),
    [](const testing::TestParamInfo<SBulkCase>& testCase) { return std::string(testCase.param.name); });

TEST_F(SampleStorageTest, RawBlocksAreVisitedOverAStorageRange)
{
    for (int index = 0; index < 600; ++index)
        channel->AddSample(index, false, index);

    // One visited piece: its first storage index, its length and its end values.
    struct SVisit {
        int first;
        std::size_t count;
        std::int32_t front;
        std::int32_t back;
        bool operator==(const SVisit&) const = default;
    };
    const auto visits = [this](int first, int last) {
        std::vector<SVisit> seen;
        // Each call gives a start storage index and the samples from there to the end of that
        // block or to the requested last index, inclusive.
        channel->ForEachRawBlock(first, last, [&seen](int start, std::span<const std::int32_t> samples) {
            seen.push_back({start, samples.size(), samples.front(), samples.back()});
        });
        return seen;
    };

    // 300 to 550 spans the block boundary at 512, so it arrives as 300 to 511 and then 512 to 550.
    EXPECT_EQ(visits(300, 550), (std::vector<SVisit>{{300, 212, 300, 511}, {512, 39, 512, 550}}));
    // Ranges are cut at the last stored index, 599, and starts below 0 are raised to 0; a range
    // wholly past the stored samples visits nothing.
    EXPECT_EQ(visits(590, 1000), (std::vector<SVisit>{{590, 10, 590, 599}}));
    EXPECT_EQ(visits(-5, 3), (std::vector<SVisit>{{0, 4, 0, 3}}));
    EXPECT_TRUE(visits(700, 800).empty());
}

} // namespace
} // namespace rlx
