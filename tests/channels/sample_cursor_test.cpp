/*
 * Checks CSampleCursor, which walks a continuous channel's samples from a starting base index and
 * hands them out one at a time until Next returns false. A fixture helper drains a cursor into a
 * vector. The fixed tests cover reads across block boundaries, zeros past the stored samples up to
 * the end of the run, starts outside the run, and the fallback from filtered to raw samples. A
 * parameter table then compares the cursor with GetSample for every channel class, shifted or not.
 */
#include "channel_test_support.h"

#include "channels/channel_runlogix.h"
#include "channels/channel_single.h"
#include "channels/channel_var_rate.h"
#include "channels/sample_cursor.h"
#include "core/cid.h"

#include <vector>

namespace rlx {
namespace {

class SampleCursorTest : public test::ChannelTest {
protected:
    // Everything the cursor reads from firstBaseIndex on.
    static std::vector<std::int32_t> ReadAll(const CLgvChannelContinuous& channel, int firstBaseIndex,
                                             bool wantFiltered)
    {
        std::vector<std::int32_t> values;
        CSampleCursor cursor(channel, firstBaseIndex, wantFiltered);
        // Next writes each value and returns false once the cursor has passed the end of the run;
        // the initial 0 is never pushed.
        for (std::int32_t value = 0; cursor.Next(value);)
            values.push_back(value);
        return values;
    }
};

TEST_F(SampleCursorTest, ReadsAcrossBlocksThenZeroUntilTheEndOfTheRun)
{
    // The run length is the last valid base index, inclusive: 260 allows indexes 0 to 260.
    logfile.SetRunLength(260);
    auto channel = Make<CLgvChannelInt>(CID_PRESSURE_1);
    for (int index = 0; index < 258; ++index)
        channel->AddSample(index * 10, false, index);

    // Samples stop at index 257, so 258 to 260 read 0; a start of -5 is raised to 0 and yields all
    // 261 indexes, while a start past 260 yields nothing.
    EXPECT_EQ(ReadAll(*channel, 254, false), (std::vector<std::int32_t>{2540, 2550, 2560, 2570, 0, 0, 0}));
    EXPECT_EQ(ReadAll(*channel, -5, false).size(), 261u);
    EXPECT_TRUE(ReadAll(*channel, 261, false).empty());

    // A run far longer than its samples reads 0 through every block that stores none.
    logfile.SetRunLength(1000);
    // Four stored values from 254 to 257, then zeros up to index 1000, 747 values in all.
    std::vector<std::int32_t> expected{2540, 2550, 2560, 2570};
    expected.resize(1000 - 254 + 1);
    EXPECT_EQ(ReadAll(*channel, 254, false), expected);
}

TEST_F(SampleCursorTest, WantedFilteredSamplesGiveWayToRawOnesWhereTheFilteredArrayEnds)
{
    logfile.SetRunLength(5);
    auto channel = Make<CLgvChannelInt>(CID_PRESSURE_1);
    // Six raw samples in a run of length 5, which covers base indexes 0 to 5.
    AddRaw(*channel, {1, 2, 3, 4, 5, 6});
    channel->AddSample(-1, true, 0);
    channel->AddSample(-2, true, 1);

    // Filtered values serve indexes 0 and 1, and raw ones take over at 2 where the filtered array
    // ends; asking for raw never touches the filtered array.
    EXPECT_EQ(ReadAll(*channel, 0, true), (std::vector<std::int32_t>{-1, -2, 3, 4, 5, 6}));
    EXPECT_EQ(ReadAll(*channel, 0, false), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
}

// Every channel class, shifted or not, half filtered or not: the cursor reads what GetSample reads at
// every base index, across block boundaries and past the stored samples.
enum class EClass { Int, Bool, RunlogixInt, RunlogixBool, IntSingle, IntVarRate };

// Channel class to build, shift to apply and which array to ask for.
struct SCursorCase {
    const char* name;
    EClass channelClass;
    std::int32_t shift;
    bool wantFiltered;
};

class SampleCursorClassTest : public SampleCursorTest, public ::testing::WithParamInterface<SCursorCase> {
protected:
    // The two Runlogix classes get divisors other than 1, so their rate differs from the other
    // classes and the cursor must map base indexes as GetSample does.
    std::unique_ptr<CLgvChannelContinuous> Build(EClass channelClass)
    {
        switch (channelClass) {
        case EClass::Int:
            return Make<CLgvChannelInt>(CID_PRESSURE_1);
        case EClass::Bool:
            return Make<CLgvChannelBool>(CID_SWITCH_1);
        case EClass::RunlogixInt: {
            auto channel = Make<CLgvChannelRunlogixIntVarRate>(CID_PRESSURE_1);
            channel->SetDivisor(3);
            return channel;
        }
        case EClass::RunlogixBool: {
            auto channel = Make<CLgvChannelRunlogixBoolVarRate>(CID_SWITCH_1);
            channel->SetDivisor(2);
            return channel;
        }
        case EClass::IntSingle:
            return Make<CLgvChannelIntSingle>(CID_PRESSURE_1);
        case EClass::IntVarRate:
            return Make<CLgvChannelIntVarRate>(CID_PRESSURE_1, true);
        }
        // Only reached for a value outside the enumeration.
        return nullptr;
    }
};

TEST_P(SampleCursorClassTest, ReadsWhatGetSampleReadsAtEveryIndex)
{
    constexpr int kLastIndex = 900;
    logfile.SetRunLength(kLastIndex);
    auto channel = Build(GetParam().channelClass);
    // 700 raw and 300 filtered samples in a run reaching base index 900, so filtered reads fall
    // back to raw and every class reads past its stored samples.
    for (int storage = 0; storage < 700; ++storage)
        channel->AddSample(1000 + storage, false, storage);
    for (int storage = 0; storage < 300; ++storage)
        channel->AddSample(-storage, true, storage);
    channel->SetShift(GetParam().shift);

    // Starts at the first index, at 255 and 256 on either side of a 256-sample block boundary, and
    // one before the last index.
    for (const int first : {0, 255, 256, 899}) {
        std::vector<std::int32_t> expected;
        for (int index = first; index <= kLastIndex; ++index) {
            bool valid = false;
            expected.push_back(channel->GetSample(index, valid, GetParam().wantFiltered));
            // Every index up to the run length must read as valid, so a mismatch can only lie in
            // the values.
            ASSERT_TRUE(valid);
        }
        EXPECT_EQ(ReadAll(*channel, first, GetParam().wantFiltered), expected) << "from " << first;
    }
}

INSTANTIATE_TEST_SUITE_P(Classes, SampleCursorClassTest,
                         ::testing::Values(SCursorCase{"Int", EClass::Int, 0, false},
                                           SCursorCase{"IntFiltered", EClass::Int, 0, true},
                                           SCursorCase{"IntShiftedLater", EClass::Int, 40, true},
                                           SCursorCase{"IntShiftedEarlier", EClass::Int, -40, false},
                                           SCursorCase{"Bool", EClass::Bool, 0, true},
                                           SCursorCase{"RunlogixInt", EClass::RunlogixInt, 0, true},
                                           SCursorCase{"RunlogixBool", EClass::RunlogixBool, 0, false},
                                           SCursorCase{"IntSingle", EClass::IntSingle, 0, true},
                                           SCursorCase{"IntVarRate", EClass::IntVarRate, 7, false}),
                         [](const ::testing::TestParamInfo<SCursorCase>& testCase) {
                             return std::string(testCase.param.name);
                         });

} // namespace
} // namespace rlx
