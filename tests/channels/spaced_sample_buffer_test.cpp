// Gathering a loader's evenly spaced samples and storing them many at a time.
#include "channel_test_support.h"

#include "channels/spaced_sample_buffer.h"

#include <algorithm>
#include <vector>

namespace rlx::test {
namespace {

class SpacedSampleBufferTest : public ChannelTest {
protected:
    SpacedSampleBufferTest() { logfile.SetRunLength(5000); }

    void Gather(std::vector<std::int32_t> values, int firstBaseIndex, int step)
    {
        const std::span<std::int32_t> room = buffer.Extend(values.size(), firstBaseIndex, step);
        ASSERT_EQ(room.size(), values.size());
        std::copy(values.begin(), values.end(), room.begin());
    }

    std::vector<std::int32_t> Stored() const
    {
        std::vector<std::int32_t> samples;
        for (int index = 0; index < channel->GetStoredCount(false); ++index)
            samples.push_back(channel->PeekSample(index, false));
        return samples;
    }

    std::unique_ptr<CLgvChannelInt> channel = Make<CLgvChannelInt>(2000);
    CSpacedSampleBuffer buffer{*channel};
};

TEST_F(SpacedSampleBufferTest, SamplesThatBreakTheSpacingSendTheGatheredOnesFirst)
{
    logfile.SetTruncationPoint(25);
    Gather({5, 7}, 0, 10);
    Gather({9}, 20, 10); // continues at 0 + 2 x 10
    EXPECT_EQ(channel->GetStoredCount(false), 0);

    Gather({1000, -1000}, 40, 10); // 30 was next
    EXPECT_EQ(Stored(), (std::vector<std::int32_t>{5, 7, 9}));

    buffer.Flush();
    EXPECT_EQ(Stored(), (std::vector<std::int32_t>{5, 7, 9, 1000, -1000}));
    // Indexes 0, 10 and 20 lie before the truncation point, 40 and 50 after it.
    EXPECT_EQ(channel->GetRawMin(), 5);
    EXPECT_EQ(channel->GetRawMax(), 9);
}

TEST_F(SpacedSampleBufferTest, AChangedStepOrAFullBufferSendsTheGatheredSamples)
{
    Gather({1, 2}, 0, 1);
    Gather({3}, 2, 0); // the next index, but all at one index from here on
    EXPECT_EQ(channel->GetStoredCount(false), 2);

    buffer.Flush();
    const std::vector<std::int32_t> many(CSpacedSampleBuffer::kCapacity, 4);
    Gather(many, 3, 1);
    EXPECT_EQ(channel->GetStoredCount(false), 3);
    Gather({5}, 3 + static_cast<int>(many.size()), 1);
    EXPECT_EQ(channel->GetStoredCount(false), 3 + static_cast<int>(many.size()));
    buffer.Flush();
    EXPECT_EQ(channel->PeekSample(channel->GetStoredCount(false) - 1, false), 5);
}

} // namespace
} // namespace rlx::test
