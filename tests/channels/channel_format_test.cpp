/*
 * Turns channel samples into text and checks the result. Integers, held in ten-thousandths, are
 * shown with the channel's decimals. Switches show as ON/off, as a compact bar, or as a Runlogix
 * channel's state names. Times fill a printf-like pattern of seven integer fields: hours, minutes,
 * seconds and four fractional digits. Each formatter padded to a width right-aligns its text.
 * Calling a formatter that does not match the channel's sample kind returns empty text and posts
 * one error message.
 */
#include "channel_test_support.h"

#include "channels/channel_runlogix.h"
#include "core/cid.h"

#include <functional>
#include <limits>

namespace rlx {
namespace {

// Each case gives the decimals, the raw value in ten-thousandths, the width (0 for no padding) and
// the expected text.
struct SIntFormatCase {
    int decimals;
    std::int32_t value;
    int width;
    const char* text;
};

class IntFormatTest : public test::ChannelTest, public ::testing::WithParamInterface<SIntFormatCase> {};

TEST_P(IntFormatTest, ShowsTheChannelsDecimals)
{
    const auto channel = Make<CLgvChannelInt>(CID_PRESSURE_1);
    // Negative decimals act as zero: with -2, the value 50000 shows as 5.
    channel->SetDecimals(GetParam().decimals);

    // Worked example: at 2 decimals, 123456 is 12.3456 and shows as 12.34. A positive value below
    // 1 loses its leading zero (.123400), while a negative one keeps it (-0.123400). At 0
    // decimals, -5000 shows as 0, with no sign.
    EXPECT_EQ(channel->FormatInt(GetParam().width, GetParam().value), GetParam().text);
}

class ChannelFormatTest : public test::ChannelTest {};

INSTANTIATE_TEST_SUITE_P(
    Values, IntFormatTest,
    ::testing::Values(SIntFormatCase{0, -5000, 0, "0"}, SIntFormatCase{1, -5000, 0, "-0.5"},
                      SIntFormatCase{6, 123456, 0, "12.345600"}, SIntFormatCase{6, 1234, 0, ".123400"},
                      SIntFormatCase{6, -1234, 0, "-0.123400"}, SIntFormatCase{2, 123456, 0, "12.34"},
                      SIntFormatCase{4, -327670000, 0, "-32767.0000"}, SIntFormatCase{2, -1, 0, "-0.00"},
                      // Ten decimals scale the fraction beyond 32 bits; more are shown as ten.
                      SIntFormatCase{10, 9999, 0, ".9999000000"}, SIntFormatCase{10, 327670000, 0, "32767.0000000000"},
                      SIntFormatCase{15, 12345, 0, "1.2345000000"},
                      SIntFormatCase{2, std::numeric_limits<std::int32_t>::min(), 0, "-214748.36"},
                      SIntFormatCase{0, -123456, 0, "-12"}, SIntFormatCase{-2, 50000, 0, "5"},
                      // Right-aligned; text with a point is cut to the width, whole numbers are not.
                      SIntFormatCase{3, 12345, 8, "   1.234"}, SIntFormatCase{2, 123456, 3, "12."},
                      SIntFormatCase{0, 120000, 5, "   12"}, SIntFormatCase{0, 123456789, 4, "12345"}));

TEST_F(ChannelFormatTest, DecimalsAreStoredAtMostTen)
{
    const auto channel = Make<CLgvChannelInt>(CID_PRESSURE_1);
    // 12 is stored as 10, the same cap FormatInt applies when it shows 15 decimals as ten.
    channel->SetDecimals(12);
    EXPECT_EQ(channel->GetDecimals(), 10);
}

// Each case gives the width, the value, the expected FormatBool text and the expected
// FormatCompact text.
struct SSwitchFormatCase {
    int width;
    std::int32_t value;
    const char* text;
    const char* compact;
};

class SwitchFormatTest : public test::ChannelTest, public ::testing::WithParamInterface<SSwitchFormatCase> {};

TEST_P(SwitchFormatTest, ShowsOnOrOff)
{
    const auto channel = Make<CLgvChannelBool>(CID_S1);

    // Any nonzero value, -7 included, counts as on. A width pads on the left and cuts on the
    // right, so width 1 turns ON into O.
    EXPECT_EQ(channel->FormatBool(GetParam().width, GetParam().value), GetParam().text);
    // FormatCompact is static: a bar for on and a blank for off, right-aligned in the width, with
    // one character when the width is 0.
    EXPECT_EQ(CLgvChannelBool::FormatCompact(GetParam().width, GetParam().value), GetParam().compact);
}

INSTANTIATE_TEST_SUITE_P(States, SwitchFormatTest,
                         ::testing::Values(SSwitchFormatCase{0, 1, "ON", "|"}, SSwitchFormatCase{0, 0, "off", " "},
                                           SSwitchFormatCase{0, -7, "ON", "|"},
                                           SSwitchFormatCase{5, 0, "  off", "     "}, SSwitchFormatCase{1, 1, "O", "|"},
                                           SSwitchFormatCase{3, 1, " ON", "  |"}));

TEST_F(ChannelFormatTest, RunlogixSwitchesShowTheirStateNames)
{
    const auto channel = Make<CLgvChannelRunlogixBoolVarRate>(CID_SWITCH_1);
    // The off label comes first, so 0 shows Open and 1 shows Closed; width 4 cuts Closed to Clos.
    channel->SetStateLabels("Open", "Closed");

    EXPECT_EQ(channel->FormatBool(0, 1), "Closed");
    EXPECT_EQ(channel->FormatBool(0, 0), "Open");
    EXPECT_EQ(channel->FormatBool(8, 0), "    Open");
    EXPECT_EQ(channel->FormatBool(4, 1), "Clos");
    // FormatState with true gives the compact bar form, and with false the state name.
    EXPECT_EQ(channel->FormatState(2, 1, true), " |");
    EXPECT_EQ(channel->FormatState(0, 0, false), "Open");
}

// Times are in ticks of 1/12,000,000 s: 3723.4567 s x 12,000,000 gives 44,681,480,400; 62.345 s
// gives 748,140,000; 1.2345 s gives 14,814,000.
constexpr std::int64_t kTicksOf1h2m3s4567 = 44'681'480'400;
constexpr std::int64_t kTicksOf62s345 = 748'140'000;
constexpr std::int64_t kTicksOf1s2345 = 14'814'000;
// A %.0d field prints nothing for a zero value, so this pattern shows minutes unpadded, seconds in
// two digits and three fractional digits.
constexpr const char* kRunlogixPattern = "%.0d%01d:%02d.%01d%01d%01d%.0d";

// pattern stays null when the case uses the stored start pattern, as the field's comment says;
// text is the expected output.
struct STimeFormatCase {
    const char* name;
    std::int64_t ticks;
    int width;
    const char* pattern; // null: the stored start pattern
    const char* text;
};

class TimeFormatTest : public test::ChannelTest, public ::testing::WithParamInterface<STimeFormatCase> {};

TEST_P(TimeFormatTest, FillsThePattern)
{
    const auto channel = Make<CLgvChannelTime>(CID_TIME);
    const STimeFormatCase& testCase = GetParam();

    // FormatTime takes the pattern as an optional third argument; without it the stored pattern is
    // used.
    const std::string text = testCase.pattern ? channel->FormatTime(testCase.width, testCase.ticks, testCase.pattern)
                                              : channel->FormatTime(testCase.width, testCase.ticks);

    EXPECT_EQ(text, testCase.text);
}

// A ten-thousandth of a second is 1200 ticks, so 599 rounds down and 600 rounds up.
// 1,080,000,000,000 ticks is 25 hours and shows as 01. A minus sign takes the place of a leading
// zero or blank when there is one, and otherwise goes in front.
INSTANTIATE_TEST_SUITE_P(
    Times, TimeFormatTest,
    ::testing::Values(
        STimeFormatCase{"Zero", 0, 0, nullptr, "00:00:00.0000"},
        STimeFormatCase{"AllFields", kTicksOf1h2m3s4567, 0, nullptr, "01:02:03.4567"},
        STimeFormatCase{"RoundsDownBelowHalf", 599, 0, nullptr, "00:00:00.0000"},
        STimeFormatCase{"RoundsUpFromHalf", 600, 0, nullptr, "00:00:00.0001"},
        STimeFormatCase{"HoursWrapAtADay", 1'080'000'000'000, 0, nullptr, "01:00:00.0000"},
        STimeFormatCase{"NegativeReplacesTheLeadingZero", -1200, 0, nullptr, "-0:00:00.0001"},
        STimeFormatCase{"NegativeReplacesTheLeadingBlank", -1200, 15, nullptr, "- 00:00:00.0001"},
        STimeFormatCase{"NegativeOtherwiseInFront", -kTicksOf62s345, 0, kRunlogixPattern, "-1:02.345"},
        STimeFormatCase{"MostNegative", std::numeric_limits<std::int64_t>::min(), 0, nullptr, "-6:20:04.5647"},
        STimeFormatCase{"Padded", 0, 15, nullptr, "  00:00:00.0000"}, STimeFormatCase{"Cut", 0, 5, nullptr, "00:00"},
        STimeFormatCase{"RunlogixMinutes", kTicksOf62s345, 0, kRunlogixPattern, "1:02.345"},
        STimeFormatCase{"Hundredths", kTicksOf62s345, 0, "%.0d%02d:%02d.%01d%01d%.0d%.0d", "01:02.34"},
        STimeFormatCase{"SecondsWithFourDecimals", kTicksOf1s2345, 0, "%.0d%.0d%02d.%01d%01d%01d%01d", "01.2345"},
        STimeFormatCase{"SecondsWrapAtAMinute", kTicksOf62s345, 0, "%.0d%.0d%02d.%01d%01d%01d%01d", "02.3450"},
        STimeFormatCase{"AxisLabel", kTicksOf1s2345, 0, "%.0d%.0d%1d.%01d%1d%1d%ld", "1.2345"},
        STimeFormatCase{"PercentSign", kTicksOf1s2345, 0, "%.0d%.0d%d%%", "1%"},
        STimeFormatCase{"OtherConversionsStayText", kTicksOf1s2345, 0, "%.0d%.0d%d %s", "1 %s"},
        STimeFormatCase{"LeftAlignedAndSigned", kTicksOf1s2345, 0, "%.0d%.0d%-3d|%+d", "1  |+2"},
        STimeFormatCase{"NoFieldAfterTheSeventh", 0, 0, "%d%d%d%d%d%d%d%d|", "0000000|"}),
    [](const ::testing::TestParamInfo<STimeFormatCase>& testCase) { return std::string(testCase.param.name); });

TEST_F(ChannelFormatTest, AStoredPatternKeepsItsFirst31Characters)
{
    const auto channel = Make<CLgvChannelTime>(CID_TIME);

    // The pattern with its tail is 38 characters; only the first 31 are kept.
    channel->SetPattern("%.0d%.0d%02d.%01d%01d%01d%01d and more");

    EXPECT_EQ(channel->GetPattern(), "%.0d%.0d%02d.%01d%01d%01d%01d a");
    EXPECT_EQ(channel->FormatTime(0, kTicksOf1s2345), "01.2345 a");
    // This stored pattern suppresses hours and minutes, and the horizontal title reads Seconds.
    EXPECT_EQ(channel->GetHorizontalTitle(), "Seconds");
}

// onSwitch picks which of the two channels the call gets; text and caption are the expected error
// message.
struct SInvalidCallCase {
    const char* name;
    bool onSwitch; // else on an integer channel
    std::function<std::string(CLgvChannel&)> call;
    const char* text;
    const char* caption;
};

class InvalidCallTest : public test::ChannelTest, public ::testing::WithParamInterface<SInvalidCallCase> {};

TEST_P(InvalidCallTest, SaysSoAndGivesNoText)
{
    const auto integer = Make<CLgvChannelInt>(CID_PRESSURE_1);
    const auto switchChannel = Make<CLgvChannelBool>(CID_S1);
    // The cast gives both branches of the conditional the same base type.
    CLgvChannel& channel = GetParam().onSwitch ? static_cast<CLgvChannel&>(*switchChannel) : *integer;

    EXPECT_EQ(GetParam().call(channel), "");

    // Exactly one message is expected: an error that asks no question.
    ASSERT_EQ(environment.prompter.Messages().size(), 1U);
    const auto& message = environment.prompter.Messages()[0];
    EXPECT_EQ(message.text, GetParam().text);
    EXPECT_EQ(message.caption, GetParam().caption);
    EXPECT_EQ(message.icon, EIcon::Error);
    EXPECT_FALSE(message.question);
}

// Each wrong-kind Format call names the sample kind it expected in its message text.
INSTANTIATE_TEST_SUITE_P(
    Calls, InvalidCallTest,
    ::testing::Values(SInvalidCallCase{"Bool", false, [](CLgvChannel& channel) { return channel.FormatBool(5, 1); },
                                       "Invalid Call to CLgvChannel::Format(char*,int,SAMP_BOOL)", "Format"},
                      SInvalidCallCase{"Time", false,
                                       [](CLgvChannel& channel) { return channel.FormatTime(5, 12'000); },
                                       "Invalid Call to CLgvChannel::Format(char*,int,SAMP_TIME)", "Format"},
                      SInvalidCallCase{"Int", true, [](CLgvChannel& channel) { return channel.FormatInt(5, 10'000); },
                                       "Invalid Call to CLgvChannel::Format(char*,int,SAMP_INT)", "Format"},
                      SInvalidCallCase{"HorizontalTitle", false,
                                       [](CLgvChannel& channel) { return channel.GetHorizontalTitle(); },
                                       "Invalid Call to CLgvChannel::GetHorizontalTitle(void)", "GetHorizontalTitle"}),
    [](const ::testing::TestParamInfo<SInvalidCallCase>& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace rlx
