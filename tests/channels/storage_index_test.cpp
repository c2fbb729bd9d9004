/*
 * Checks, for the listed channel classes, how a base index maps to the index of the stored sample,
 * and that reading a channel in order gives the same values as reading each index directly. A
 * parameterised suite builds each channel through Build, or through BuildFilled with 1000 plus the
 * base index written at every base index. It then compares sample divisor, stride, rate, storage
 * indexes and neighbours against a table of cases. NextIndexTest checks the computed NextIndex of
 * the variable-rate classes against a brute-force scan of ToStorageIndex. SparseStorageTest covers
 * a half-rate read and a channel holding one value for the whole run.
 */
#include "channel_test_support.h"

#include "channels/channel_runlogix.h"
#include "channels/channel_single.h"
#include "channels/channel_var_rate.h"
#include "core/cid.h"

#include <limits>
#include <tuple>
#include <utility>
#include <vector>

namespace rlx {
namespace {

// Selects the class Build constructs; the three Runlogix variable-rate members also get a divisor
// through WithDivisor.
enum class EClass {
    Int,
    IntSingle,
    RunlogixIntSingle,
    IntVarRate,
    FreqVarRate,
    BoolVarRate,
    RunlogixInt,
    RunlogixFreq,
    RunlogixBool,
};

// One parameter row, and its name becomes the generated test name. sampleDivisor and stride are
// expected results, not inputs: in the Runlogix rows they follow divisor, while divisors 0 and -4
// both expect 1.
struct SIndexCase {
    const char* name;
    EClass channelClass;
    std::int32_t cid;
    bool superSampling; // Veltrix classes
    int divisor;        // Runlogix classes: the value given to SetDivisor
    int sampleDivisor;
    int stride;
    std::vector<std::pair<int, int>> storage;          // base index, storage index
    std::vector<std::tuple<int, int, int>> neighbours; // base index, NextIndex, PreviousIndex
};

// Base indexes run from 0 to kLastIndex at 10 base samples per second; every storage index up to
// kLastIndex holds 1000 plus that index.
constexpr int kLastIndex = 1500;

class StorageIndexTest : public test::ChannelTest, public ::testing::WithParamInterface<SIndexCase> {
protected:
    StorageIndexTest() { logfile.SetRunLength(kLastIndex); }

    // Returns every class through the common continuous base so both tests use one interface; the
    // Veltrix variable-rate classes take superSampling, and the frequency classes take one more
    // number.
    std::unique_ptr<CLgvChannelContinuous> Build(const SIndexCase& testCase)
    {
        switch (testCase.channelClass) {
        case EClass::Int:
            return Make<CLgvChannelInt>(testCase.cid);
        case EClass::IntSingle:
            return Make<CLgvChannelIntSingle>(testCase.cid);
        case EClass::RunlogixIntSingle:
            return Make<CLgvChannelRunlogixIntSingle>(testCase.cid);
        case EClass::IntVarRate:
            return Make<CLgvChannelIntVarRate>(testCase.cid, testCase.superSampling);
        case EClass::FreqVarRate:
            return Make<CLgvChannelFreqVarRate>(testCase.cid, testCase.superSampling, 4.0);
        case EClass::BoolVarRate:
            return Make<CLgvChannelBoolVarRate>(testCase.cid, testCase.superSampling);
        case EClass::RunlogixInt:
            return WithDivisor(Make<CLgvChannelRunlogixIntVarRate>(testCase.cid), testCase.divisor);
        case EClass::RunlogixFreq:
            return WithDivisor(Make<CLgvChannelRunlogixFreqVarRate>(testCase.cid, 2.0), testCase.divisor);
        case EClass::RunlogixBool:
            return WithDivisor(Make<CLgvChannelRunlogixBoolVarRate>(testCase.cid), testCase.divisor);
        }
        return nullptr;
    }

    std::unique_ptr<CLgvChannelContinuous> BuildFilled(const SIndexCase& testCase)
    {
        std::unique_ptr<CLgvChannelContinuous> channel = Build(testCase);
        // Writing 1000 + index at each base index makes every read show which base index's sample
        // it returns.
        for (int index = 0; index <= kLastIndex; ++index)
            channel->AddSample(1000 + index, false, index);
        return channel;
    }

private:
    // Calls SetDivisor while the concrete type is still known, then hands the channel back as the
    // base pointer Build returns.
    template <class T>
    static std::unique_ptr<CLgvChannelContinuous> WithDivisor(std::unique_ptr<T> channel, int divisor)
    {
        channel->SetDivisor(divisor);
        return channel;
    }
};

TEST_P(StorageIndexTest, MapsBaseIndexesToStorage)
{
    const auto channel = Build(GetParam());

    // The expected rate assumes 10 base samples per second, so a sample divisor of 2 must report
    // 5.0.
    EXPECT_EQ(channel->GetSampleDivisor(), GetParam().sampleDivisor);
    EXPECT_EQ(channel->GetStride(), GetParam().stride);
    EXPECT_DOUBLE_EQ(channel->GetRate(), 10.0 / GetParam().sampleDivisor);
    // E.g. RunlogixEveryTenUnits maps base 1 to 10 onto storage 1 and 11 to 20 onto storage 2:
    // slot n covers 10 n - 9 to 10 n, and base 0 alone is slot 0.
    for (const auto& [baseIndex, storageIndex] : GetParam().storage)
        EXPECT_EQ(channel->ToStorageIndex(baseIndex), storageIndex) << "base index " << baseIndex;
    // NextIndex gives the first base index of a later slot and PreviousIndex the last of an
    // earlier one: in VeltrixOddFrames base 3 and 4 share slot 1, so both give 5 and 2.
    for (const auto& [baseIndex, next, previous] : GetParam().neighbours) {
        EXPECT_EQ(channel->NextIndex(baseIndex), next) << "after " << baseIndex;
        EXPECT_EQ(channel->PreviousIndex(baseIndex), previous) << "before " << baseIndex;
    }
}

TEST_P(StorageIndexTest, SequentialReadsMatchRandomReads)
{
    const auto channel = BuildFilled(GetParam());
    bool valid = false;
    std::vector<std::int32_t> random;
    for (int index = 0; index <= kLastIndex; ++index)
        random.push_back(channel->GetSample(index, valid));

    // The cursor is placed with GetSample(0), then each GetNextSample advances one base index, and
    // every step must still report valid up to kLastIndex.
    std::vector<std::int32_t> sequential{channel->GetSample(0, valid)};
    for (int index = 1; index <= kLastIndex; ++index) {
        sequential.push_back(channel->GetNextSample(valid));
        ASSERT_TRUE(valid) << "base index " << index;
    }

    EXPECT_EQ(sequential, random);
}

// In the super-sampled Veltrix rows a slot widens to 6 or 12 base indexes, and
// VeltrixOddFramesSuperSampled keeps an uneven first slot, 0 to 17.
INSTANTIATE_TEST_SUITE_P(
    Classes, StorageIndexTest,
    ::testing::Values(
        SIndexCase{"FullRate", EClass::Int, CID_PRESSURE_1, false, 0, 1, 1, {{0, 0}, {1, 1}, {256, 256}}, {{5, 6, 4}}},
        SIndexCase{"Single", EClass::IntSingle, CID_VRT, false, 0, 1, 1, {{0, 0}, {1, 0}, {1500, 0}}, {{5, 6, 4}}},
        SIndexCase{
            "RunlogixSingle", EClass::RunlogixIntSingle, CID_BATTERY, false, 0, 1, 1, {{0, 0}, {777, 0}}, {{5, 6, 4}}},
        SIndexCase{"VeltrixEveryFrame", EClass::IntVarRate, 26, false, 0, 1, 1, {{0, 0}, {7, 7}}, {{5, 6, 4}}},
        SIndexCase{"VeltrixEvenFrames",
                   EClass::IntVarRate,
                   CID_A1,
                   false,
                   0,
                   2,
                   1,
                   {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}},
                   {{2, 4, 1}, {3, 4, 1}}},
        SIndexCase{"VeltrixOddFrames",
                   EClass::IntVarRate,
                   CID_A2,
                   false,
                   0,
                   2,
                   1,
                   {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}},
                   {{3, 5, 2}, {4, 5, 2}}},
        SIndexCase{"VeltrixSuspension", EClass::IntVarRate, 22, false, 0, 1, 1, {{0, 0}, {7, 7}}, {{5, 6, 4}}},
        SIndexCase{"VeltrixEveryFrameSuperSampled",
                   EClass::IntVarRate,
                   26,
                   true,
                   0,
                   6,
                   1,
                   {{0, 0}, {5, 0}, {6, 1}, {11, 1}, {12, 2}},
                   {{6, 12, 5}, {11, 12, 5}}},
        SIndexCase{"VeltrixEvenFramesSuperSampled",
                   EClass::IntVarRate,
                   CID_A1,
                   true,
                   0,
                   12,
                   1,
                   {{0, 0}, {11, 0}, {12, 1}, {23, 1}, {24, 2}},
                   {{12, 24, 11}}},
        SIndexCase{"VeltrixOddFramesSuperSampled",
                   EClass::IntVarRate,
                   CID_A2,
                   true,
                   0,
                   12,
                   1,
                   {{0, 0}, {6, 0}, {17, 0}, {18, 1}, {29, 1}, {30, 2}},
                   {{18, 30, 17}}},
        SIndexCase{
            "VeltrixSuspensionSuperSampled", EClass::IntVarRate, 25, true, 0, 1, 1, {{0, 0}, {7, 7}}, {{5, 6, 4}}},
        SIndexCase{
            "VeltrixRpmSuperSampled", EClass::FreqVarRate, CID_RPM, true, 0, 6, 1, {{5, 0}, {6, 1}}, {{6, 12, 5}}},
        SIndexCase{"VeltrixSwitch", EClass::BoolVarRate, CID_S1, false, 0, 1, 1, {{0, 0}, {7, 7}}, {{5, 6, 4}}},
        SIndexCase{
            "VeltrixSwitchSuperSampled", EClass::BoolVarRate, CID_S1, true, 0, 6, 1, {{5, 0}, {6, 1}}, {{6, 12, 5}}},
        // A switch of the older hardware is sampled once per frame whatever its CID.
        SIndexCase{"VeltrixSwitchOnAnAnalogCid", EClass::BoolVarRate, CID_A1, false, 0, 1, 1, {{3, 3}}, {{5, 6, 4}}},
        SIndexCase{
            "RunlogixEveryUnit", EClass::RunlogixInt, CID_ENGINE, false, 1, 1, 1, {{0, 0}, {300, 300}}, {{5, 6, 4}}},
        SIndexCase{"RunlogixEveryTenUnits",
                   EClass::RunlogixInt,
                   CID_PRESSURE_1,
                   false,
                   10,
                   10,
                   10,
                   {{0, 0}, {1, 1}, {10, 1}, {11, 2}, {20, 2}, {21, 3}},
                   {{1, 11, 0}, {10, 11, 0}, {11, 21, 10}}},
        SIndexCase{"RunlogixDivisorZero", EClass::RunlogixInt, CID_T1, false, 0, 1, 1, {{10, 10}}, {{5, 6, 4}}},
        SIndexCase{"RunlogixDivisorNegative", EClass::RunlogixInt, CID_T2, false, -4, 1, 1, {{10, 10}}, {{5, 6, 4}}},
        SIndexCase{"RunlogixRpm", EClass::RunlogixFreq, CID_DRVSHF, false, 3, 3, 3, {{3, 1}, {4, 2}}, {{4, 7, 3}}},
        SIndexCase{"RunlogixSwitch",
                   EClass::RunlogixBool,
                   CID_SWITCH_1,
                   false,
                   5,
                   5,
                   5,
                   {{0, 0}, {1, 1}, {5, 1}, {6, 2}},
                   {{6, 11, 5}}}),
    [](const ::testing::TestParamInfo<SIndexCase>& testCase) { return std::string(testCase.param.name); });

// NextIndex of the variable-rate classes, worked out without stepping, against stepping through the
// storage indexes one base index at a time: around 0, where the first sample's span is uneven, across
// several spans, and at the top of the index range.
class NextIndexTest : public test::ChannelTest {
protected:
    // Finds the next slot by brute force, counting up from baseIndex + 1 until ToStorageIndex
    // changes. The count runs in 64 bits and stops at the int maximum, so a slot reaching the top
    // of the range gives INT_MAX instead of overflowing.
    static int SteppedNextIndex(const CLgvChannel& channel, int baseIndex)
    {
        const int storageIndex = channel.ToStorageIndex(baseIndex);
        std::int64_t index = baseIndex + std::int64_t{1};
        while (index < std::numeric_limits<int>::max() &&
               channel.ToStorageIndex(static_cast<int>(index)) == storageIndex)
            ++index;
        return static_cast<int>(index);
    }

    static void ExpectSteppedNextIndexes(const CLgvChannel& channel)
    {
        constexpr int kHighest = std::numeric_limits<int>::max();
        // -40 to 200 covers negative indexes, the uneven first slot and several whole slots; the
        // second range covers the 40 base indexes just below the int maximum, where the next slot
        // may lie beyond the last int.
        for (const auto& [first, last] : {std::pair{-40, 200}, std::pair{kHighest - 40, kHighest - 1}}) {
            for (int baseIndex = first; baseIndex <= last; ++baseIndex)
                ASSERT_EQ(channel.NextIndex(baseIndex), SteppedNextIndex(channel, baseIndex)) << "after " << baseIndex;
        }
    }

    // A Runlogix channel takes its rate from SetDivisor, so the divisor is set before the
    // comparison; the trace names the CID and divisor of a failing case.
    template <class T> void ExpectSteppedNextIndexesWithDivisor(std::int32_t cid, int divisor)
    {
        SCOPED_TRACE(::testing::Message() << "CID " << cid << " divisor " << divisor);
        const auto channel = Make<T>(cid);
        channel->SetDivisor(divisor);
        ExpectSteppedNextIndexes(*channel);
    }
};

TEST_F(NextIndexTest, EveryVeltrixRateCodeMatchesSteppingThroughTheStorage)
{
    // 26: once per frame; CID_A1 and CID_A2: even and odd frames; 22: every super-sampled position.
    for (const bool superSampling : {false, true}) {
        for (const std::int32_t cid : {26, CID_A1, CID_A2, 22}) {
            SCOPED_TRACE(::testing::Message() << "CID " << cid << (superSampling ? " super-sampled" : ""));
            ExpectSteppedNextIndexes(*Make<CLgvChannelIntVarRate>(cid, superSampling));
        }
        // This trace lives to the end of the loop body, so it labels only the switch check that
        // follows.
        SCOPED_TRACE(superSampling ? "switch super-sampled" : "switch");
        ExpectSteppedNextIndexes(*Make<CLgvChannelBoolVarRate>(CID_S1, superSampling));
    }
}

TEST_F(NextIndexTest, EveryRunlogixDivisorMatchesSteppingThroughTheStorage)
{
    for (const int divisor : {1, 2, 3, 10, 50}) {
        ExpectSteppedNextIndexesWithDivisor<CLgvChannelRunlogixIntVarRate>(CID_PRESSURE_1, divisor);
        ExpectSteppedNextIndexesWithDivisor<CLgvChannelRunlogixBoolVarRate>(CID_SWITCH_1, divisor);
    }
}

class SparseStorageTest : public test::ChannelTest {
protected:
    SparseStorageTest() { logfile.SetRunLength(1000); }

    bool valid = false;
};

TEST_F(SparseStorageTest, HalfRateSequentialReadsRepeatEachSampleAcrossABlockBoundary)
{
    // Without super-sampling CID_A1 keeps one sample per two base indexes, so sample i goes in at
    // base index 2 i and holds 1000 + i.
    const auto channel = Make<CLgvChannelIntVarRate>(CID_A1, false);
    for (int index = 0; index < 300; ++index)
        channel->AddSample(1000 + index, false, 2 * index);

    // Base 510 is slot 255, and the next four reads at 511 to 514 fall in slots 255, 256, 256 and
    // 257, so the cursor steps from stored sample 255 to 256 partway.
    std::vector<std::int32_t> read{channel->GetSample(510, valid)};
    for (int step = 0; step < 4; ++step)
        read.push_back(channel->GetNextSample(valid));

    EXPECT_EQ(read, (std::vector<std::int32_t>{1255, 1255, 1256, 1256, 1257}));
}

TEST_F(SparseStorageTest, ASingleValueServesEveryIndexOfTheRun)
{
    const auto channel = Make<CLgvChannelIntSingle>(CID_VRT);
    // Both calls use base index 0 and the same value, differing only in the boolean argument.
    channel->AddSample(4242, false, 0);
    channel->AddSample(4242, true, 0);

    EXPECT_FALSE(channel->IsContinuous());
    EXPECT_EQ(channel->GetSample(1000, valid), 4242);
    EXPECT_EQ(channel->GetSample(0, valid), 4242);
    // Starts at 1 for the GetSample(0) read; each of the 1000 GetNextSample calls must return 4242
    // and report valid to reach 1001.
    int readsOfTheValue = 1;
    for (int index = 1; index <= 1000; ++index)
        readsOfTheValue += channel->GetNextSample(valid) == 4242 && valid ? 1 : 0;
    EXPECT_EQ(readsOfTheValue, 1001);
}

} // namespace
} // namespace rlx
