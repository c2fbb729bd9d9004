// Rescaling a channel's stored samples in place, as calibrated speeds and distances are.
#include "channel_test_support.h"

#include <limits>

namespace rlx::test {
namespace {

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

    channel->ScaleSamples(2.0);

    EXPECT_EQ(Stored(*channel, false), (std::vector<std::int32_t>{kSampIntMax, kSampIntMin, 6}));
    EXPECT_EQ(channel->GetRawMin(), kSampIntMin);
    EXPECT_EQ(channel->GetRawMax(), kSampIntMax);
    // Nothing filtered: the filtered range stays empty.
    EXPECT_GT(channel->GetFilteredMin(), channel->GetFilteredMax());
}

TEST_F(SampleScalingTest, NegativeFactorTurnsTheRangeAndNoNumberGivesZero)
{
    auto channel = Make<CLgvChannelInt>(2000);
    AddRaw(*channel, {10, -30});

    channel->ScaleSamples(-1.0);
    EXPECT_EQ(Stored(*channel, false), (std::vector<std::int32_t>{-10, 30}));
    EXPECT_EQ(channel->GetRawMin(), -10);
    EXPECT_EQ(channel->GetRawMax(), 30);

    channel->ScaleSamples(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(Stored(*channel, false), (std::vector<std::int32_t>{0, 0}));
    EXPECT_EQ(channel->GetRawMin(), 0);
    EXPECT_EQ(channel->GetRawMax(), 0);
}

} // namespace
} // namespace rlx::test
