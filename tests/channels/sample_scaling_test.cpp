// Rescaling a channel's stored samples in place, as calibrated speeds and distances are.
#include "channel_test_support.h"

#include <limits>
#include <numeric>
#include <vector>

namespace rlx::test {
namespace {

// Fixture with run length 3 and a helper that concatenates a channel's blocks of either array in
// order, so the expectations see exactly what ScaleSamples left in storage, stored zeros included.
class SampleScalingTest : public ChannelTest {
protected:
    SampleScalingTest() { logfile.SetRunLength(3); }

    std::vector<std::int32_t> Stored(const CLgvChannelContinuous& channel, bool filtered) const
    {
        std::vector<std::int32_t> samples;
        for (const auto& block : channel.GetBlocks(filtered))
            samples.insert(samples.end(), block->Samples().begin(), block->Samples().end());
        return samples;
    }
};

TEST_F(SampleScalingTest, BothArraysAndTheirRangesFollowTheFactor)
{
    auto channel = Make<CLgvChannelInt>(2000);
    AddRaw(*channel, {1000, -2001, 0, 7});
    int index = 0;
    for (const std::int32_t value : {400, 10})
        channel->AddSample(value, true, index++);

    // Both the raw and the filtered array are multiplied, and each array's minimum and maximum are
    // rescaled with them.
    channel->ScaleSamples(2.5);

    // Products truncated toward zero: -5002.5 is -5002, 17.5 is 17.
    EXPECT_EQ(Stored(*channel, false), (std::vector<std::int32_t>{2500, -5002, 0, 17}));
    EXPECT_EQ(Stored(*channel, true), (std::vector<std::int32_t>{1000, 25}));
    EXPECT_EQ(channel->GetRawMin(), -5002);
    EXPECT_EQ(channel->GetRawMax(), 2500);
    EXPECT_EQ(channel->GetFilteredMin(), 25);
    EXPECT_EQ(channel->GetFilteredMax(), 1000);
}

TEST_F(SampleScalingTest, ProductsStayWithinTheSampleRange)
{
    auto channel = Make<CLgvChannelInt>(2000);
    AddRaw(*channel, {200'000'000, -200'000'000, 3});

    // 400,000,000 falls outside the sample range, so the products clamp to kSampIntMax and
    // kSampIntMin and the raw range follows the clamped values.
    channel->ScaleSamples(2.0);

    EXPECT_EQ(Stored(*channel, false), (std::vector<std::int32_t>{kSampIntMax, kSampIntMin, 6}));
    EXPECT_EQ(channel->GetRawMin(), kSampIntMin);
    EXPECT_EQ(channel->GetRawMax(), kSampIntMax);
    // Nothing filtered: the filtered range stays empty.
    EXPECT_GT(channel->GetFilteredMin(), channel->GetFilteredMax());
}

// Blocks that only zeros were stored in are passed over, but not once a sample in them was overwritten.
TEST_F(SampleScalingTest, SamplesSetAmongStoredZerosAreScaled)
{
    // Three full blocks of zeros, then 40 appended at kCount in a fourth block.
    constexpr int kCount = 3 * CSampleBlock::kCapacity;
    logfile.SetRunLength(kCount - 1);
    auto channel = Make<CLgvChannelInt>(2000);
    std::vector<std::int32_t> zeros(kCount, 0);
    std::vector<std::int32_t> indexes(kCount);
    std::iota(indexes.begin(), indexes.end(), 0);
    channel->AddSamples(zeros, false, indexes);
    channel->AddSample(40, false, kCount);
    // These writes put nonzero values into blocks that held only zeros; they must still be scaled,
    // 8 to 24 and -6 to -18.
    channel->SetSample(300, 8, false);
    channel->SetSample(700, -6, false);

    channel->ScaleSamples(3.0);

    std::vector<std::int32_t> expected(kCount + 1, 0);
    expected[300] = 24;
    expected[700] = -18;
    expected[kCount] = 120;
    EXPECT_EQ(Stored(*channel, false), expected);
    // SetSample leaves the range to its caller: it holds what was appended, 0 to 40.
    EXPECT_EQ(channel->GetRawMin(), 0);
    EXPECT_EQ(channel->GetRawMax(), 120);
}

TEST_F(SampleScalingTest, NegativeFactorTurnsTheRangeAndNoNumberGivesZero)
{
    auto channel = Make<CLgvChannelInt>(2000);
    AddRaw(*channel, {10, -30});

    // A negative factor swaps the bounds: the old maximum 10 becomes the new minimum -10 and the
    // old minimum -30 the new maximum 30.
    channel->ScaleSamples(-1.0);
    EXPECT_EQ(Stored(*channel, false), (std::vector<std::int32_t>{-10, 30}));
    EXPECT_EQ(channel->GetRawMin(), -10);
    EXPECT_EQ(channel->GetRawMax(), 30);

    // A factor that is not a number turns every sample and both bounds into 0.
    channel->ScaleSamples(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(Stored(*channel, false), (std::vector<std::int32_t>{0, 0}));
    EXPECT_EQ(channel->GetRawMin(), 0);
    EXPECT_EQ(channel->GetRawMax(), 0);
}

} // namespace
} // namespace rlx::test
