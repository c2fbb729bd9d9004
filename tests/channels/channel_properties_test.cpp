/*
 * Reads a channel's display record from the section of the settings file that ChannelTest writes,
 * choosing the record by the channel's name. The record holds the draw flag, the filter code and
 * the filter parameters. GetPrintWeight and IsDrawEnabled reread the file each time they are
 * asked. A name with no record posts one GetChannelProperties message per channel built, and the
 * channel falls back to a record that draws and does not filter.
 */
#include "channel_test_support.h"

#include "core/cid.h"

#include <algorithm>
#include <string>

namespace rlx {
namespace {

// With drawing turned off, every channel kind reports print weight 0.
constexpr const char* kHiddenRecord = "zone=1,drawenable=0,filter=0,filterdisable=1,filterparm=";
// Filter 4 enabled, with parameter text 0.5,,1; the test expects a half-life of 0.5 from it.
constexpr const char* kHalfLifeRecord = "zone=1,drawenable=1,filter=4,filterdisable=0,filterparm=0.5,,1";

class ChannelPropertiesTest : public test::ChannelTest {
protected:
    ChannelPropertiesTest()
    {
        // Three records named Channel, Hidden and Smoothed; MakeNamed chooses among them by name.
        WriteRecords(std::string("Channel=") + test::kPlainRecord + "\nHidden=" + kHiddenRecord +
                     "\nSmoothed=" + kHalfLifeRecord + "\n");
    }

    // Only messages captioned GetChannelProperties are counted, so other prompts do not skew the
    // tally.
    long MissingRecordMessages() const
    {
        const auto& messages = environment.prompter.Messages();
        return std::count_if(messages.begin(), messages.end(),
                             [](const auto& message) { return message.caption == "GetChannelProperties"; });
    }
};

TEST_F(ChannelPropertiesTest, AChannelIsBornWithItsDisplayRecord)
{
    const auto plain = Make<CLgvChannelInt>(CID_PRESSURE_1);
    const auto smoothed = MakeNamed<CLgvChannelInt>("Smoothed", CID_PRESSURE_2);

    EXPECT_TRUE(plain->IsDrawEnabled());
    EXPECT_FALSE(plain->UsesFiltered());
    EXPECT_EQ(smoothed->GetFilterCode(), 4);
    EXPECT_TRUE(smoothed->UsesFiltered());
    EXPECT_EQ(smoothed->GetFilterParm(), "0.5,,1");
    EXPECT_FLOAT_EQ(smoothed->GetFilterHalfLife(), 0.5f);
    EXPECT_EQ(smoothed->GetFilterZero(), 1);
    EXPECT_FLOAT_EQ(smoothed->GetFilterWidth(), 1.0f);
    EXPECT_FLOAT_EQ(smoothed->GetFilterOffset(), 0.0f);
    EXPECT_TRUE(environment.prompter.Messages().empty());
}

TEST_F(ChannelPropertiesTest, PrintWeightFollowsTheDrawFlagInTheSettings)
{
    // A drawn channel weighs 3 as a switch, 6 as an integer and 9 as time.
    EXPECT_EQ(Make<CLgvChannelBool>(CID_S1)->GetPrintWeight(), 3);
    EXPECT_EQ(Make<CLgvChannelInt>(CID_PRESSURE_1)->GetPrintWeight(), 6);
    EXPECT_EQ(Make<CLgvChannelTime>(CID_TIME)->GetPrintWeight(), 9);
    EXPECT_EQ(MakeNamed<CLgvChannelBool>("Hidden", CID_S1)->GetPrintWeight(), 0);
    EXPECT_EQ(MakeNamed<CLgvChannelInt>("Hidden", CID_PRESSURE_1)->GetPrintWeight(), 0);
    EXPECT_EQ(MakeNamed<CLgvChannelTime>("Hidden", CID_TIME)->GetPrintWeight(), 0);

    // The settings file is the only authority: a changed record counts at the next question.
    const auto channel = Make<CLgvChannelInt>(CID_PRESSURE_1);
    // The record is rewritten after the channel is built, yet the change shows at the next call.
    WriteRecords(std::string("Channel=") + kHiddenRecord + "\n");
    EXPECT_EQ(channel->GetPrintWeight(), 0);
    EXPECT_FALSE(channel->IsDrawEnabled());
}

TEST_F(ChannelPropertiesTest, RefreshShowsTheRangeOfTheArrayReadersUse)
{
    const auto plain = Make<CLgvChannelInt>(CID_PRESSURE_1);
    const auto smoothed = MakeNamed<CLgvChannelInt>("Smoothed", CID_PRESSURE_2);
    for (CLgvChannelInt* channel : {plain.get(), smoothed.get()}) {
        AddRaw(*channel, {-5, 10});
        // Passing true stores into the filtered array at the same indexes as the raw ones.
        channel->AddSample(2, true, 0);
        channel->AddSample(3, true, 1);
    }

    // Refresh returns whether the filtered array is in use, and the display range follows that
    // array: -5..10 raw, 2..3 filtered.
    EXPECT_FALSE(plain->Refresh());
    EXPECT_EQ(plain->GetDisplayMin(), -5);
    EXPECT_EQ(plain->GetDisplayMax(), 10);
    EXPECT_TRUE(smoothed->Refresh());
    EXPECT_EQ(smoothed->GetDisplayMin(), 2);
    EXPECT_EQ(smoothed->GetDisplayMax(), 3);
}

TEST_F(ChannelPropertiesTest, AMissingRecordIsMentionedOncePerChannel)
{
    const auto first = MakeNamed<CLgvChannelInt>("No Record", CID_PRESSURE_1);
    EXPECT_EQ(MissingRecordMessages(), 1);
    EXPECT_TRUE(first->ReloadProperties()); // the default record draws the channel
    EXPECT_FALSE(first->Refresh());         // nor filters it
    EXPECT_EQ(MissingRecordMessages(), 1);

    const auto second = MakeNamed<CLgvChannelInt>("No Record", CID_PRESSURE_2);
    // The notice is not shared: a second channel without a record posts its own message.
    EXPECT_EQ(MissingRecordMessages(), 2);
}

TEST_F(ChannelPropertiesTest, TheMissingRecordNoticeIsTakenOnce)
{
    const auto channel = Make<CLgvChannelInt>(CID_PRESSURE_1);

    // The first call takes the notice, so a second call finds none.
    EXPECT_TRUE(channel->TakeMissingRecordNotice());
    EXPECT_FALSE(channel->TakeMissingRecordNotice());
}

} // namespace
} // namespace rlx
