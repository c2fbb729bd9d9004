/*
 * Tests how trace cells turn a channel's samples into readout text and colours. A fixture scripts
 * one logfile of 10 units with an integer channel, a switch, an empty channel and the time axis.
 * The first tests ask ReadoutText and CGraphTraceWnd for the text at a cursor tick, at an optional
 * marker tick and for the change between them, and check that the filter switch chooses which
 * samples are read. A parameterised suite writes a channel record into the settings before the
 * channel is made, then compares the button look and the reading colour for each case. A last test
 * checks a title's alignment and text.
 */
#include "ui/graph/trace_cells.h"

#include "core/text.h"
#include "readout_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace rlx::ui {
namespace {

using test::ChannelRecord;
using test::SReadoutFixture;
using test::SReadoutLogfile;

// Cases reach sample n at n * kUnit, so 3 * kUnit reads the fourth value, 2500000.
constexpr std::int64_t kUnit = 1'200'000; // ticks of one unit of the scripted logfile

// A run of 10 units: an integer channel with one decimal holding 5 samples, a switch holding 2, an
// integer channel holding none and the time axis.
class ReadoutTextTest : public ::testing::Test, protected SReadoutFixture {
protected:
    ReadoutTextTest()
    {
        // The samples take indexes 0 to 4. The expected texts show each value divided by 10000 and
        // cut, not rounded, to one decimal: 12345 reads 1.2, 2500000 reads 250.0, and 77777 reads
        // 7.7.
        for (const std::int32_t value : {12345, -5000, 0, 2500000, 77777})
            rpm.AddSample(value, false, 0);
        rpm.SetDecimals(1);
        fine.SetDecimals(1);
        // 4000 and 3999 differ by less than one decimal step (0.4 against 0.3999), so their change
        // reads 0.0.
        fine.AddSample(4000, false, 0);
        fine.AddSample(3999, false, 1);
        // The switch is on at unit 0 and off at unit 1, which read "|" and " ".
        transbrake.AddSwitchSample(1, false, 0);
        transbrake.AddSwitchSample(0, false, 1);
    }

    // Members are initialised in declaration order before the constructor body runs, so owner must
    // come before the channels made from it, and all channels exist when the body adds samples.
    SReadoutLogfile& owner = AddLogfile("A", 10);
    CLgvChannelInt& rpm = IntChannel(owner, "Engine RPM");
    CLgvChannelBool& transbrake = BoolChannel(owner, "Transbrake");
    // Oil gets no samples, so every reading of it is "-".
    CLgvChannelInt& empty = IntChannel(owner, "Oil");
    CLgvChannelInt& fine = IntChannel(owner, "Battery");
    // The time axis formats a tick as a time: 3 * kUnit reads 00:00:00.3000.
    CLgvChannelTime& time = TimeChannel(owner, "Time");
};

TEST_F(ReadoutTextTest, FormatsTheSampleAtTheCursor)
{
    struct SCase {
        CLgvChannel* channel;
        std::int64_t ticks;
        std::string text;
    };
    // A tick maps to a unit by rounding up: 1 and kUnit both read unit 1, while -1 still reads
    // unit 0. Ticks before the run, or past the last sample held, read "-".
    const SCase cases[] = {
        {&rpm, 0, "1.2"},
        {&rpm, 1, "-0.5"}, // a tick past a unit reads the next unit
        {&rpm, kUnit, "-0.5"},
        {&rpm, 2 * kUnit, "0.0"},
        {&rpm, 3 * kUnit, "250.0"},
        {&rpm, -1, "1.2"},       // still unit 0
        {&rpm, -kUnit, "-"},     // before the run
        {&rpm, 5 * kUnit, "-"},  // inside the run, past the samples held
        {&rpm, 11 * kUnit, "-"}, // after the run
        {&transbrake, 0, "|"},
        {&transbrake, kUnit, " "},
        {&transbrake, 2 * kUnit, "-"},
        {&empty, 0, "-"},
        {&time, 3 * kUnit, "00:00:00.3000"},
        {&time, 11 * kUnit, "-"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(ReadoutText(*c.channel, c.ticks), c.text) << c.channel->GetName() << " at " << c.ticks;
}

TEST_F(ReadoutTextTest, BesideTheReadingAtTheCursorStandTheReadingAtTheMarkerAndTheChange)
{
    struct SCase {
        CLgvChannel* channel;
        std::int64_t cursor;
        std::optional<std::int64_t> reference;
        std::string atReference;
        std::string change;
    };
    // The change is the cursor reading minus the marker reading: 250.0 - 1.2345 = 248.7655, cut to
    // +248.7. A positive change carries "+".
    const SCase cases[] = {
        {&rpm, 3 * kUnit, 0, "1.2", "+248.7"},
        {&rpm, kUnit, 0, "1.2", "-1.7"},
        {&rpm, 0, 0, "1.2", "0.0"},
        {&rpm, 0, 4 * kUnit, "7.7", "-6.5"},
        // A change too small for the channel's decimals shows no sign.
        {&rpm, 2 * kUnit, 2 * kUnit, "0.0", "0.0"},
        {&fine, kUnit, 0, "0.4", "0.0"},
        // Where either time has no sample there is no change.
        {&rpm, 5 * kUnit, 0, "1.2", "-"},
        {&rpm, 0, -kUnit, "-", "-"},
        {&empty, 0, kUnit, "-", "-"},
        // A switch reads at the marker too; its states have no difference.
        {&transbrake, kUnit, 0, "|", ""},
        // The time axis changes by the time between marker and cursor.
        {&time, 3 * kUnit, kUnit, "00:00:00.1000", "+00:00:00.2000"},
        {&time, kUnit, 3 * kUnit, "00:00:00.3000", "-0:00:00.2000"},
        // Without a marker the two cells stay empty.
        {&rpm, 0, std::nullopt, "", ""},
    };
    for (const SCase& c : cases) {
        SCellPaint paint;
        paint.cursor = c.cursor;
        paint.reference = c.reference;
        // The three cells differ only by EReading. The one built without it reads at the cursor
        // and must match ReadoutText.
        const CGraphTraceWnd atReference(*c.channel, QColor(), QColor(), EReading::AtReference);
        const CGraphTraceWnd change(*c.channel, QColor(), QColor(), EReading::Change);
        const CGraphTraceWnd atCursor(*c.channel, QColor(), QColor());
        EXPECT_EQ(atReference.Text(paint), c.atReference) << c.channel->GetName() << " at " << c.cursor;
        EXPECT_EQ(change.Text(paint), c.change) << c.channel->GetName() << " at " << c.cursor;
        EXPECT_EQ(atCursor.Text(paint), ReadoutText(*c.channel, c.cursor));
    }
}

TEST_F(ReadoutTextTest, ReadsTheFilteredSamplesWhenTheFilterIsOn)
{
    // The value goes into the filtered array at index 0, so raw index 0 still holds 12345.
    rpm.AddSample(990000, true, 0);
    // With the filter on, index 0 reads the filtered 990000 as 99.0. Turning it off goes back to
    // the raw 1.2.
    rpm.SetUseFiltered(true);
    EXPECT_EQ(ReadoutText(rpm, 0), "99.0");
    rpm.SetUseFiltered(false);
    EXPECT_EQ(ReadoutText(rpm, 0), "1.2");
}

// ---- Colours read from the record at every paint -------------------------------------------------

const QColor kRed(255, 0, 0);
// This is the second colour given to the reading cell. The cases expect it only for a drawn
// channel whose logfile stands behind another.
const QColor kGhost(10, 20, 30);

// Each case holds one combination of channel and paint state, with the button fill, button text,
// marker and reading colour it should give.
struct SLookCase {
    std::string name;
    bool drawn;
    bool filterOn;
    bool blackBackground;
    bool background; // the channel's logfile stands behind another
    QColor buttonFill;
    QColor buttonText;
    std::optional<QColor> marker;
    QColor reading;

    // This makes gtest print the case name instead of the struct's bytes.
    friend void PrintTo(const SLookCase& testCase, std::ostream* out) { *out << testCase.name; }
};

class TraceCellLook : public ::testing::TestWithParam<SLookCase>, protected SReadoutFixture {};

TEST_P(TraceCellLook, FollowsTheChannelRecord)
{
    const SLookCase& c = GetParam();
    // The settings are written before the logfile and channel are made, so that the channel reads
    // this record. The record gets the negation of filterOn.
    WriteSettings(
        Sprintf("[%s]\nOil=%s\n", TypeSection().c_str(), ChannelRecord(1, 0xFF0000, c.drawn, 1, !c.filterOn).c_str()));
    SReadoutLogfile& owner = AddLogfile("A");
    // The logfile is marked as background before the channel is made from it.
    if (c.background)
        owner.logfile.MarkBackground();
    CLgvChannelInt& oil = IntChannel(owner, "Oil");
    const CTraceButton button(oil, kRed);
    const CGraphTraceWnd reading(oil, kRed, kGhost);
    SCellPaint paint;
    paint.blackBackground = c.blackBackground;
    paint.palette = MakeGraphPalette(c.blackBackground);

    // The look is computed from the paint passed to each call, so a change of background shows at
    // the next paint.
    const CTableBut::SLook look = button.Look(paint);
    EXPECT_EQ(look.fill, c.buttonFill);
    EXPECT_EQ(look.text, c.buttonText);
    EXPECT_EQ(look.marker, c.marker);
    EXPECT_EQ(reading.TextColor(paint), c.reading);
}

const QColor kSilver(192, 192, 192);
const QColor kLightBlue(192, 192, 255);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kGrey(128, 128, 128);

// A hidden channel gets white text, no marker and a grey reading, whatever the background. A black
// background only turns a drawn button's text black. The filter turns the fill light blue. A
// background logfile only moves a drawn reading to kGhost.
INSTANTIATE_TEST_SUITE_P(
    Looks, TraceCellLook,
    ::testing::Values(SLookCase{"Drawn", true, false, false, false, kSilver, kRed, kRed, kRed},
                      SLookCase{"DrawnOnBlack", true, false, true, false, kSilver, kBlack, kRed, kRed},
                      SLookCase{"Hidden", false, false, false, false, kSilver, kWhite, std::nullopt, kGrey},
                      SLookCase{"HiddenOnBlack", false, false, true, false, kSilver, kWhite, std::nullopt, kGrey},
                      SLookCase{"Filtered", true, true, false, false, kLightBlue, kRed, kRed, kRed},
                      SLookCase{"Overlaid", true, false, false, true, kSilver, kRed, kRed, kGhost},
                      SLookCase{"HiddenOverlaid", false, false, false, true, kSilver, kWhite, std::nullopt, kGrey}),
    [](const ::testing::TestParamInfo<SLookCase>& testCase) { return testCase.param.name; });

// A title without a logfile is left aligned. One with a logfile is right aligned, and the expected
// text keeps the part after " - " followed by a space: "Run 7 - 12.34" gives "12.34 ".
TEST(TraceTitle, ChanIsLeftAlignedAndLogfilesRightAligned)
{
    EXPECT_TRUE(CTraceTitle("Chan", nullptr).IsLeftAligned());
    SReadoutFixture fixture;
    SReadoutLogfile& owner = fixture.AddLogfile("A");
    const CTraceTitle heading("Run 7 - 12.34", &owner.logfile);
    EXPECT_FALSE(heading.IsLeftAligned());
    EXPECT_EQ(heading.Text(), "12.34 ");
    EXPECT_EQ(heading.Logfile(), &owner.logfile);
}

} // namespace
} // namespace rlx::ui
