/*
 * Checks that CTracePyramid, built over a channel's raw or filtered samples, gives the same
 * minimum and maximum for a range of indexes as a plain scan of PeekSample, and that its stretches
 * also carry the range's first and last samples. The fixture fills channels of one scripted
 * logfile with seeded random values. It then builds ranges between every pair of chosen edges and
 * the run's ends, plus 300 random ones. Further tests cover short filtered arrays, missing
 * trailing samples, variable-rate and shifted channels, and empty ranges.
 */
#include "ui/graph/trace_pyramid.h"

#include "channels/channel_int.h"
#include "channels/channel_runlogix.h"
#include "logfile/scripted_logfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace rlx::ui {
namespace {

// Edges of the pyramid's groups and of the channel's sample blocks.
constexpr int kGroup = CTracePyramid::kGroupSamples;
constexpr int kBlock = CSampleBlock::kCapacity;
constexpr int kFamily = CTracePyramid::kFamilyEntries;

// Channels of one logfile, filled with random values, whose pyramid answers are compared with a
// plain scan of what GetSample reads.
class TracePyramidTest : public ::testing::Test {
protected:
    template <class TChannel> std::unique_ptr<TChannel> MakeChannel()
    {
        return std::make_unique<TChannel>(11, SAMP_INT, "Channel", "runlogix", logfile, true, true, 0, "CID_TEST");
    }

    void Fill(CLgvChannelContinuous& channel, int count, bool filtered)
    {
        std::uniform_int_distribution<std::int32_t> values(-1'000'000, 1'000'000);
        // Random values of both signs, one for each index from 0 upward.
        for (int index = 0; index < count; ++index)
            channel.AddSample(values(random), filtered, index);
    }

    // The reference answer: folds every sample from first to last inclusive into an SMinMax,
    // reading the same array the pyramid was built over.
    static SMinMax Scan(const CLgvChannelContinuous& channel, int first, int last, bool filtered)
    {
        SMinMax result;
        for (int index = first; index <= last; ++index)
            result.Add(channel.PeekSample(index, filtered));
        return result;
    }

    // Indexes at and next to every group or block edge of the first four blocks.
    static std::vector<int> GroupEdges(int lastIndex)
    {
        std::vector<int> edges;
        // Takes the multiples of kGroup up to four blocks or the run's end, each with its
        // neighbours; if kGroup were 4, the first would be 3, 4 and 5, then 7, 8 and 9.
        for (int edge = kGroup; edge <= std::min(lastIndex, 4 * kBlock); edge += kGroup)
            edges.insert(edges.end(), {edge - 1, edge, edge + 1});
        return edges;
    }

    // Indexes at and next to the first few edges of the families of every level, where a stretch
    // changes between reading a level's entries and reading the level above.
    static std::vector<int> FamilyEdges(int lastIndex)
    {
        std::vector<int> edges;
        // span starts at one family of groups and grows by kFamily per level; it is 64-bit so the
        // multiplication stays exact past int's range until the loop test ends it.
        for (std::int64_t span = std::int64_t{kGroup} * kFamily; span <= lastIndex; span *= kFamily) {
            for (std::int64_t edge = span; edge <= std::min<std::int64_t>(lastIndex, 3 * span); edge += span) {
                const int at = static_cast<int>(edge);
                // Points one group and one index either side of each edge; any that fall below
                // zero or past the run are dropped in Ranges.
                edges.insert(edges.end(), {at - kGroup - 1, at - 1, at, at + 1, at + kGroup});
            }
        }
        return edges;
    }

    // Every range between two of the edges or the ends of the run, and random ranges besides.
    std::vector<std::pair<int, int>> Ranges(std::vector<int> edges, int lastIndex)
    {
        // The run's ends join the edges so that ranges touching index 0 or the last index are
        // tested.
        edges.insert(edges.end(), {0, 1, lastIndex - 1, lastIndex});
        std::vector<std::pair<int, int>> ranges;
        for (const int first : edges) {
            for (const int last : edges) {
                // Keeps only ordered pairs inside 0..lastIndex; a duplicated edge just repeats a
                // range.
                if (first >= 0 && first <= last && last <= lastIndex)
                    ranges.emplace_back(first, last);
            }
        }
        std::uniform_int_distribution<int> index(0, lastIndex);
        for (int n = 0; n < 300; ++n) {
            const int a = index(random);
            const int b = index(random);
            // A and b may be equal, which tests single-index ranges.
            ranges.emplace_back(std::min(a, b), std::max(a, b));
        }
        return ranges;
    }

    void ExpectScanEquality(const CLgvChannelContinuous& channel, bool filtered)
    {
        ExpectScanEquality(channel, filtered, GroupEdges(logfile.GetRunLength()));
    }

    void ExpectScanEquality(const CLgvChannelContinuous& channel, bool filtered, const std::vector<int>& edges)
    {
        const CTracePyramid pyramid(channel, filtered);
        // The run length serves as the last index, so a run of length n holds n + 1 indexes,
        // matching the counts the tests pass to Fill.
        const int lastIndex = logfile.GetRunLength();
        for (const auto& [first, last] : Ranges(edges, lastIndex)) {
            const SMinMax expected = Scan(channel, first, last, filtered);
            const SMinMax actual = pyramid.RangeOfBaseIndexes(first, last);
            ASSERT_EQ(actual.min, expected.min) << first << ".." << last;
            ASSERT_EQ(actual.max, expected.max) << first << ".." << last;
            const STraceStretch stretch = pyramid.Stretch(first, last);
            ASSERT_EQ(stretch.extremes, expected) << first << ".." << last;
            ASSERT_EQ(stretch.first, channel.PeekSample(first, filtered)) << first;
            ASSERT_EQ(stretch.last, channel.PeekSample(last, filtered)) << last;
        }
    }

    // A fixed seed makes a failure repeat with the same values.
    std::mt19937 random{20240607};
    test::SLogfileEnvironment environment;
    test::CScriptedLogfile logfile{nullptr, environment.env};
};

TEST_F(TracePyramidTest, ExtremesOfAnyStretchEqualAPlainScan)
{
    logfile.SetRunLength(kBlock * 9 + 40);
    auto channel = MakeChannel<CLgvChannelInt>();
    Fill(*channel, kBlock * 9 + 41, false);
    ExpectScanEquality(*channel, false);
}

TEST_F(TracePyramidTest, ExtremesOfStretchesAcrossTheFamiliesOfEveryLevelEqualAPlainScan)
{
    // Three families of the third level and a partial fourth, so that the top levels end in partial
    // families too.
    const int count = 3 * kGroup * kFamily * kFamily * kFamily + 5 * kBlock + 7;
    logfile.SetRunLength(count - 1);
    auto channel = MakeChannel<CLgvChannelInt>();
    Fill(*channel, count, false);
    ExpectScanEquality(*channel, false, FamilyEdges(count - 1));
}

TEST_F(TracePyramidTest, AShortFilteredArrayHandsOverToTheRawOne)
{
    logfile.SetRunLength(kBlock * 6);
    auto channel = MakeChannel<CLgvChannelInt>();
    Fill(*channel, kBlock * 6 + 1, false);
    // Only the first 3 blocks plus 100 indexes get filtered samples, so filtered ranges past them
    // read whatever PeekSample gives there, and the pyramid must agree.
    Fill(*channel, kBlock * 3 + 100, true);
    ExpectScanEquality(*channel, true);
    ExpectScanEquality(*channel, false);
}

TEST_F(TracePyramidTest, SamplesMissingAtTheEndOfTheRunReadZero)
{
    logfile.SetRunLength(kBlock * 4);
    auto channel = MakeChannel<CLgvChannelInt>();
    // Samples fill only the first two blocks of a four-block run.
    for (int index = 0; index < kBlock * 2; ++index)
        channel->AddSample(5000 + index, false, index);
    ExpectScanEquality(*channel, false);
    // A range lying wholly past the stored samples reads as zero, not as empty.
    EXPECT_EQ(CTracePyramid(*channel, false).RangeOfBaseIndexes(kBlock * 3, kBlock * 4), (SMinMax{0, 0}));
}

TEST_F(TracePyramidTest, AVariableRateOrShiftedChannelIsReadThroughItsStorageIndexes)
{
    logfile.SetRunLength(kBlock * 20);
    auto channel = MakeChannel<CLgvChannelRunlogixIntVarRate>();
    // With divisor 7 the storage holds about a seventh as many samples as the run has indexes,
    // hence kBlock * 20 / 7 + 1 samples.
    channel->SetDivisor(7);
    Fill(*channel, kBlock * 20 / 7 + 1, false);
    ExpectScanEquality(*channel, false);
    // The shift changes which stored sample each run index reads, and the pyramid must still agree
    // with the scan.
    channel->SetShift(300);
    ExpectScanEquality(*channel, false);
}

TEST_F(TracePyramidTest, AChannelWithoutSamplesReadsZeroAndAnEmptyStretchNothing)
{
    logfile.SetRunLength(10);
    auto channel = MakeChannel<CLgvChannelInt>();
    const CTracePyramid pyramid(*channel, false);
    // Without samples the whole run reads zero; a reversed range, or one past the last index 10,
    // gives an empty SMinMax.
    EXPECT_EQ(pyramid.RangeOfBaseIndexes(0, 10), (SMinMax{0, 0}));
    EXPECT_TRUE(pyramid.RangeOfBaseIndexes(5, 4).Empty());
    EXPECT_TRUE(pyramid.RangeOfBaseIndexes(11, 20).Empty());
}

} // namespace
} // namespace rlx::ui
