/*
 * Tests CLgvTimeGraph against a scripted logfile of 100 units. The fixture writes one zone with a
 * fixed scale of 0 .. 1000000 and display records for Ramp, Line, Switch and TIME. Tests may
 * rewrite the zones, then add channels, render into a 400 x 200 image and read pixels at positions
 * worked out from the plot span and the zone scale. The graph is made on first use, after any
 * WriteZones a test calls first. Other tests check the data range and the view, zone placement,
 * scrolling, scale and boundary commands that write zone records, mouse tips, highlighting, and
 * bad input.
 */
#include "ui/graph/time_graph.h"

#include "core/graph_settings.h"
#include "core/ini_file.h"
#include "ui/graph/time_graph_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace rlx::ui {
namespace {

using test::CScriptedLogfile;
using test::kGreen;
using test::kRed;
using test::kUnit;
using test::PixelAt;
using test::TraceRecord;
using test::ZoneRecord;

constexpr QSize kPicture{400, 200};

// One zone over the whole graph with a fixed scale of 0 .. 100 (raw 0 .. 1000000).
class TimeGraphTest : public ::testing::Test, protected test::STimeGraphFixture {
protected:
    TimeGraphTest() { WriteZones("maxzones=20\nzone1=" + ZoneRecord(10000, false, 0, 1'000'000) + "\n"); }

    // The default records put Ramp (red), Line (green) and TIME in zone 1, and Switch (green) in
    // zone 2.
    void WriteZones(const std::string& current, const std::string& records = "")
    {
        // The first of two records of one channel counts, so the test's own come first.
        WriteSettings("[graphs,timegraph,current]\n" + current + "[graphs,timegraph,runlogix]\n" + records +
                      "Ramp=" + TraceRecord(1, kRed) + "\nLine=" + TraceRecord(1, kGreen) +
                      "\nSwitch=" + TraceRecord(2, kGreen) + "\nTIME=" + TraceRecord(1, test::kWhite) + "\n");
    }

    // Made only on the first call, so zones written earlier in a test take effect.
    CLgvTimeGraph& Graph()
    {
        if (!m_graph)
            m_graph = std::make_unique<CLgvTimeGraph>(env);
        return *m_graph;
    }
    QImage Render(QSize size = kPicture)
    {
        QImage image(size, QImage::Format_RGB32);
        Graph().Render(image);
        return image;
    }
    // The ramp 0, 1, ... 100 (raw 0 .. 1000000) over the run of 100 units.
    CLgvChannelInt& Ramp()
    {
        // 101 samples, at indices 0 .. 100, from 0 to 1000000 raw.
        return Integer("Ramp", [](int index) { return index * 10'000; });
    }

    const QColor red{255, 0, 0};
    const QColor green{0, 255, 0};

private:
    std::unique_ptr<CLgvTimeGraph> m_graph;
};

TEST_F(TimeGraphTest, TheDataRangeStartsAsTheFirstSecondAndLogfilesOnlyWidenIt)
{
    // 3 units is 0.3 s, yet the range stays 12000000 ticks, ten units or one second.
    logfile.SetRunLength(3);
    Graph().AddLogfile(logfile);
    EXPECT_EQ(Graph().Range(), (SDataRange{0, 12'000'000}));
    EXPECT_EQ(Graph().View(), (STimeView{0, 12'000'000, 0}));

    // An offset of 5 units moves this logfile's 200 units to -5 .. 195, which widens the range.
    CScriptedLogfile overlaid(nullptr, env);
    overlaid.SetRunLength(200);
    overlaid.SetZeroOffset(5);
    Graph().AddLogfile(overlaid);
    EXPECT_EQ(Graph().Range(), (SDataRange{-5 * kUnit, 195 * kUnit}));
    EXPECT_EQ(Graph().View(), (STimeView{0, 12'000'000, 0})); // only the first logfile sets the view
}

TEST_F(TimeGraphTest, ChannelsGoToTheZoneTheirRecordNamesMadeOnDemand)
{
    // Zone records name zones 4 and 25. The graph then holds four zones, and Far ends up in zone
    // 0.
    WriteZones("maxzones=99\n", "Four=" + TraceRecord(4, kRed) + "\nFar=" + TraceRecord(25, kRed) + "\n");
    CLgvChannelInt& four = Integer("Four", [](int) { return 0; });
    CLgvChannelInt& far = Integer("Far", [](int) { return 0; });
    Graph().AddChannel(logfile, four);
    Graph().AddChannel(logfile, far);
    EXPECT_EQ(Graph().ZoneCount(), 4);
    EXPECT_EQ(Graph().ZoneOfChannel(four), 4);
    EXPECT_EQ(Graph().ZoneOfChannel(far), 0);
    // Zone 2 exists only because zone 4 does: it holds no channel and has weight 0. Zone 4 holds a
    // channel and gets the default start weight.
    EXPECT_EQ(Graph().ZoneWeight(Graph().ZoneAt(2)), 0);
    EXPECT_EQ(Graph().ZoneWeight(Graph().ZoneAt(4)), kDefaultStartWeight);
}

TEST_F(TimeGraphTest, AFewZonesTakeFarZoneNumbersInTheirLastZone)
{
    // With maxzones at 3, zone 25 is placed in zone 3.
    WriteZones("maxzones=3\n", "Far=" + TraceRecord(25, kRed) + "\n");
    CLgvChannelInt& far = Integer("Far", [](int) { return 0; });
    Graph().AddChannel(logfile, far);
    EXPECT_EQ(Graph().ZoneOfChannel(far), 3);
}

TEST_F(TimeGraphTest, AChannelAddedTwiceAndASecondTimeChannelAreNotAddedAgain)
{
    CLgvChannelInt& ramp = Ramp();
    CLgvChannelTime& time = Time();
    CScriptedLogfile overlaid(nullptr, env);
    overlaid.SetRunLength(50);
    CLgvChannelTime& otherTime = Make<CLgvChannelTime>(overlaid, "TIME", SAMP_TIME);
    // Ramp is added twice and TIME once, so zone 1 has two traces. The overlaid logfile's second
    // TIME channel gets zone 0.
    Graph().AddChannel(logfile, ramp);
    Graph().AddChannel(logfile, ramp);
    Graph().AddChannel(logfile, time);
    Graph().AddChannel(overlaid, otherTime);
    EXPECT_EQ(Graph().TimeZone(1).Traces().size(), 2u);
    EXPECT_EQ(Graph().ZoneOfChannel(otherTime), 0);
}

TEST_F(TimeGraphTest, AnIntegerTraceCrossesThePixelsOfItsSamples)
{
    Graph().AddChannel(logfile, Ramp());
    const QImage image = Render();
    const SPlotSpan plot = Graph().PlotSpan();
    const int columns = plot.right - plot.left;
    // Rows 0 .. 199 show 0 .. 1000000 at 1000000 / 199 = 5025 raw units per row.
    for (const int index : {0, 10, 37, 50, 99, 100}) {
        // The sample at index i lies i hundredths of the way across the plot.
        const int x = plot.left + index * columns / 100;
        // For example, index 37 is raw 370000; 370000 / 5025 = 73 rows up, so y = 126.
        const int y = 199 - index * 10'000 / 5025;
        EXPECT_EQ(PixelAt(image, x, y), red) << "sample " << index << " at " << x << "," << y;
        // Thirty rows above, the thin trace must be absent.
        EXPECT_NE(PixelAt(image, x, y - 30), red) << "above sample " << index;
    }
}

TEST_F(TimeGraphTest, ASwitchIsABlockWithEdgesHalfwayBetweenSamples)
{
    // Both zones scale automatically, and zone 2 gets twice the weight of zone 1.
    WriteZones("maxzones=20\nzone1=" + ZoneRecord(5000) + "\nzone2=" + ZoneRecord(10000) + "\n");
    Graph().AddChannel(logfile, Ramp());
    // On for samples 20 .. 39.
    CLgvChannelBool& on = Switch("Switch", [](int index) { return index >= 20 && index < 40; });
    Graph().AddChannel(logfile, on);
    const QImage image = Render();
    const SPlotSpan plot = Graph().PlotSpan();
    const int columns = plot.right - plot.left;
    const QRect strip = Graph().TimeZone(2).Content().switchStrips.at(0);
    const int y = strip.center().y();
    // On from halfway between samples 19 and 20 to halfway between 39 and 40.
    const int rise = plot.left + 195 * columns / 1000;
    const int fall = plot.left + 395 * columns / 1000;
    // The block starts at the rise column and ends before the fall column.
    EXPECT_NE(PixelAt(image, rise - 1, y), green);
    EXPECT_EQ(PixelAt(image, rise, y), green);
    EXPECT_EQ(PixelAt(image, fall - 1, y), green);
    EXPECT_NE(PixelAt(image, fall, y), green);
}

TEST_F(TimeGraphTest, AZoneOfSwitchesOnlySharesItsHeightAndOffersNoScale)
{
    // Both channels are switches in zone 1, so that zone has no analog trace.
    WriteZones("maxzones=20\nzone1=" + ZoneRecord(10000) + "\n",
               "First=" + TraceRecord(1, kRed) + "\nSecond=" + TraceRecord(1, kGreen) + "\n");
    Graph().AddChannel(logfile, Switch("First", [](int index) { return index % 2 == 0; }));
    Graph().AddChannel(logfile, Switch("Second", [](int) { return true; }));
    static_cast<void>(Render());
    const SZoneContent& content = Graph().TimeZone(1).Content();
    ASSERT_EQ(content.switchStrips.size(), 2u);
    // The 200 rows are split evenly: rows 0 .. 99 and 100 .. 199.
    EXPECT_EQ(content.switchStrips[0].height(), 100);
    EXPECT_EQ(content.switchStrips[1].top(), 100);
    EXPECT_EQ(content.switchStrips[1].height(), 100);
    EXPECT_TRUE(content.analog.isEmpty());
    // Both calls fail on a zone of switches, and each gives one message, in this order.
    EXPECT_FALSE(Graph().AutomaticScale(1));
    EXPECT_FALSE(Graph().ScaleChoiceOf(1));
    ASSERT_EQ(prompter.Messages().size(), 2u);
    EXPECT_EQ(prompter.Messages()[0].text,
              "It's not appropriate to set the scale for this zone,\nso it's always automatic anyway!");
    EXPECT_EQ(prompter.Messages()[0].caption, "OnAutoScale");
    EXPECT_EQ(prompter.Messages()[1].text, "It's not appropriate to set the scale for this zone");
    EXPECT_EQ(prompter.Messages()[1].caption, "OnSetScale");
}

TEST_F(TimeGraphTest, AScrollCopiesThePictureAndDrawsOnlyTheUncoveredStrip)
{
    WriteZones("maxzones=20\nzone1=" + ZoneRecord(5000) + "\nzone2=" + ZoneRecord(10000) + "\n");
    Graph().AddChannel(logfile, Time());
    // The values jump from sample to sample (index 1 gives 919000), so a wrongly copied strip
    // would change the picture.
    Graph().AddChannel(logfile, Integer("Ramp", [](int index) { return (index * 7919) % 1000 * 1000; }));
    Graph().AddChannel(logfile, Switch("Switch", [](int index) { return index % 7 < 3; }));
    // Start at 10 units, 40 units wide, cursor at 20 units.
    ASSERT_TRUE(Graph().Navigate({10 * kUnit, 40 * kUnit, 20 * kUnit}));
    QImage scrolled = Render();
    const STimeView before = Graph().View();
    const int columns = Graph().PlotSpan().right - Graph().PlotSpan().left;
    // 20 columns later: 20 x 40 units / columns, rounded up to reach the twentieth column.
    const std::int64_t shift = (20 * 40 * kUnit + columns - 1) / columns;
    // The start moves by the shift, the width is kept and the cursor moves along; a move this
    // small counts as a scroll.
    ASSERT_EQ(Graph().Navigate({before.start + shift, before.width, before.start + shift + kUnit}),
              EUpdateHint::Scrolled);
    ASSERT_EQ(ScrolledColumns(before, Graph().View(), Graph().PlotSpan()), 20);
    // The picture drawn for the old view is shifted and the new strip is drawn in; the result must
    // equal a fresh render.
    ASSERT_TRUE(Graph().RenderScrolled(scrolled, before));
    EXPECT_EQ(scrolled, Render());
}

TEST_F(TimeGraphTest, InAGraphOfTwoZonesATraceOfItsOwnSizeGetsItsOwnScale)
{
    WriteZones("maxzones=2\nzone1=" + ZoneRecord(10000) + "\n");
    Graph().AddChannel(logfile, Ramp());
    // Line runs 200000 .. 300000 in zone 1 with Ramp, under automatic scaling.
    Graph().AddChannel(logfile, Integer("Line", [](int index) { return 200'000 + index * 1000; }));
    const QImage image = Render();
    const SPlotSpan plot = Graph().PlotSpan();
    // The zone shows 0 .. 1000000; halving it while the trace (200000 .. 300000) fits ends at
    // 187500 .. 312500, 125000 / 199 = 628 units a row.
    EXPECT_EQ(PixelAt(image, plot.left, 199 - 12'500 / 628), green);
    // At the right the value is 300000: 112500 / 628 = 179 rows, giving y = 20.
    EXPECT_EQ(PixelAt(image, plot.right, 199 - 112'500 / 628), green);
}

TEST_F(TimeGraphTest, InAGraphOfTwoZonesATraceKeepsToItsBand)
{
    // subzonetop=50 and subzonebottom=0 keep the trace in the lower half. color=255 is the stored
    // form TraceRecord gives for red.
    WriteZones("maxzones=2\nzone1=" + ZoneRecord(10000, false, 0, 1'000'000) + "\n",
               "Ramp=zone=1,subzonetop=50,subzonebottom=0,color=255,colorifblackbackground=255,width=1,"
               "drawenable=1\n");
    Graph().AddChannel(logfile, Ramp());
    const QImage image = Render();
    const SPlotSpan plot = Graph().PlotSpan();
    // The lower half, rows 100 .. 199, at 1000000 / 99 = 10101 units a row.
    EXPECT_EQ(PixelAt(image, plot.left, 199), red);
    // 1000000 / 10101 = 99 rows above 199, so the ramp ends at row 100.
    EXPECT_EQ(PixelAt(image, plot.right, 199 - 1'000'000 / 10'101), red);
    // The upper half must never carry the trace.
    for (int y = 0; y < 99; ++y)
        ASSERT_NE(PixelAt(image, plot.right, y), red) << y;
}

TEST_F(TimeGraphTest, ZeroSetAsksThenMovesTheZeroPointToTheCursor)
{
    Graph().AddChannel(logfile, Ramp());
    // The cursor is at 30 units.
    ASSERT_TRUE(Graph().Navigate({0, 0, 30 * kUnit}));
    // The first question is cancelled and changes nothing. No answer is scripted for the second,
    // and that one goes ahead.
    prompter.ScriptAnswer(EAnswer::Cancel);
    EXPECT_FALSE(Graph().ZeroSet());
    EXPECT_EQ(logfile.GetZeroOffset(), 0);
    EXPECT_EQ(Graph().ZeroSet(), EUpdateHint::FullRedraw);
    ASSERT_EQ(prompter.Messages().size(), 2u);
    EXPECT_EQ(prompter.Messages()[1].text, "Do you want to move the zero time point\nto the current data cursor "
                                           "position for\nrun 3, logfile /data/Run 7 - test.log");
    EXPECT_EQ(prompter.Messages()[1].caption, "Zero Set");
    EXPECT_EQ(logfile.GetZeroOffset(), 30);
    // A zero offset of 30 units moves the run's 100 units to -30 .. 70. The view then spans the
    // run from -30 units with the cursor at 0.
    EXPECT_EQ(Graph().Range(), (SDataRange{-30 * kUnit, 70 * kUnit}));
    EXPECT_EQ(Graph().View(), (STimeView{-30 * kUnit, 100 * kUnit, 0}));
}

TEST_F(TimeGraphTest, TruncateAndRestoreAskFirst)
{
    Graph().AddChannel(logfile, Ramp());
    // One cancel for each of the two questions.
    prompter.ScriptAnswer(EAnswer::Cancel);
    prompter.ScriptAnswer(EAnswer::Cancel);
    EXPECT_FALSE(Graph().Truncate());
    EXPECT_FALSE(Graph().RestoreTruncated());
    ASSERT_EQ(prompter.Messages().size(), 2u);
    EXPECT_EQ(prompter.Messages()[0].text,
              "Do you want to truncate the remainder of\nthe logfile after the current data cursor\nposition?  This "
              "will speed up the program,\nand the remainder of the logfile can be\nrestored later with no "
              "information lost.\nrun 3, logfile /data/Run 7 - test.log");
    EXPECT_EQ(prompter.Messages()[0].caption, "Truncate Logfile");
    EXPECT_EQ(prompter.Messages()[1].text, "Do you want to restore the remainder of\nthis logfile that may have been "
                                           "truncated?\nrun 3, logfile /data/Run 7 - test.log");
    EXPECT_EQ(prompter.Messages()[1].caption, "Restore Truncated Logfile");
    // No answer is scripted for this third question, so truncation goes ahead and ends in a
    // further message under the same caption.
    EXPECT_EQ(Graph().Truncate(), EUpdateHint::FullRedraw); // the logfile type then says it can not
    EXPECT_EQ(prompter.Messages().back().caption, "Truncate Logfile");
}

TEST_F(TimeGraphTest, TheTemporaryShiftMovesTheFrontLogfileByTheCursorOnly)
{
    Graph().AddChannel(logfile, Ramp());
    ASSERT_TRUE(Graph().Navigate({0, 0, 10 * kUnit}));
    // The shift sets the front logfile's alignment offset to the cursor's 10 units and leaves the
    // view's cursor there.
    Graph().TemporaryShift();
    ASSERT_EQ(prompter.Messages().size(), 1u);
    EXPECT_EQ(prompter.Messages()[0].text,
              "The Shift Logfile feature is UNDER CONSTRUCTION.  Try it, then do a View/Refresh to see the effect.");
    EXPECT_EQ(prompter.Messages()[0].caption, "Lgvgtime");
    EXPECT_EQ(logfile.GetAlignmentOffset(), 10);
    EXPECT_EQ(Graph().View().cursor, 10 * kUnit);
}

TEST_F(TimeGraphTest, ScaleCommandsWriteTheZoneRecord)
{
    WriteZones("maxzones=20\nzone1=" + ZoneRecord(10000) + "\n");
    CLgvChannelInt& ramp = Ramp();
    Graph().AddChannel(logfile, ramp);
    // The ramp spans 0 .. 1000000. The scale takes 2% of that span on each side, giving -20000 ..
    // 1020000, and keeps the weight.
    EXPECT_TRUE(Graph().SetScaleToChannel(ramp));
    SZoneRecord record = ReadZoneRecord(settings, 1);
    EXPECT_EQ(record.automatic, 0);
    EXPECT_EQ(record.minscale, -20'000);
    EXPECT_EQ(record.maxscale, 1'020'000);
    EXPECT_EQ(record.timeweight, 10000);
    // Switching to automatic writes automatic=1 and leaves the stored limits as they were.
    EXPECT_TRUE(Graph().AutomaticScale(1));
    record = ReadZoneRecord(settings, 1);
    EXPECT_EQ(record.automatic, 1);
    EXPECT_EQ(record.minscale, -20'000);
    // A manual choice writes automatic=0 and its own limits.
    Graph().ApplyScaleChoice(1, {false, 5, 500});
    record = ReadZoneRecord(settings, 1);
    EXPECT_EQ(record.automatic, 0);
    EXPECT_EQ(record.maxscale, 500);
}

TEST_F(TimeGraphTest, DraggingABoundaryWritesTheTimeWeights)
{
    WriteZones("maxzones=20\nzone1=" + ZoneRecord(5000) + "\nzone2=" + ZoneRecord(10000) + "\n");
    Graph().AddChannel(logfile, Ramp());
    Graph().AddChannel(logfile, Switch("Switch", [](int) { return true; }));
    // Rendering lays out the zones, so the separator rows are known before the drags.
    static_cast<void>(Render());
    ASSERT_TRUE(Graph().IsOnSeparator(100));
    // The first drag leaves zone 1 a weight of 0 and zone 2 all 10000; the second drag reverses
    // this.
    EXPECT_TRUE(Graph().DragBoundary(10, 100, 3));
    EXPECT_EQ(ReadZoneRecord(settings, 1).timeweight, 0);
    EXPECT_EQ(ReadZoneRecord(settings, 2).timeweight, 10000);
    EXPECT_TRUE(Graph().DragBoundary(10, 1, 198));
    EXPECT_EQ(ReadZoneRecord(settings, 1).timeweight, 10000);
    EXPECT_EQ(ReadZoneRecord(settings, 2).timeweight, 0);
}

TEST_F(TimeGraphTest, TheMouseTipNamesTheTracesPassingNearTheMouse)
{
    WriteZones("maxzones=20\nzone1=" + ZoneRecord(10000, false, 0, 1'000'000) + "\n");
    Graph().AddChannel(logfile, Ramp());
    Graph().AddChannel(logfile, Integer("Line", [](int) { return 900'000; }));
    static_cast<void>(Render());
    const SPlotSpan plot = Graph().PlotSpan();
    // The middle column, at the row of raw 500000: 500000 / 5025 = 99, giving y = 100.
    const int x = plot.left + 50 * (plot.right - plot.left) / 100;
    const int y = 199 - 500'000 / 5025;
    // The value shown is that of the last sample at or before the first time of the column.
    const std::int64_t sample = TimeAtColumn(Graph().View(), plot, x) / kUnit;
    // Four rows off the trace still names it; forty rows off names nothing.
    EXPECT_EQ(Graph().TipLines({x, y + 4}), std::vector<std::string>{"Ramp= " + std::to_string(sample)});
    EXPECT_TRUE(Graph().TipLines({x, y - 40}).empty());
    // Line at raw 900000 is at y = 199 - 179 = 20 and reads 90 units.
    EXPECT_EQ(Graph().TipLines({x, 199 - 900'000 / 5025}), std::vector<std::string>{"Line= 90"});
}

TEST_F(TimeGraphTest, AHighlightedTraceAlternatesPensUntilReleased)
{
    CLgvChannelInt& ramp = Ramp();
    Graph().AddChannel(logfile, ramp);
    QImage image = Render();
    const QImage plain = image;
    // HighlightTick returns true while a channel is highlighted. The next RenderHighlight then
    // draws it in the other pen, where red inverted is cyan.
    Graph().HighlightChannel(ramp, true);
    EXPECT_TRUE(Graph().HighlightTick());
    Graph().RenderHighlight(image);
    const QColor cyan(0, 255, 255);
    int inverse = 0;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y)
            inverse += PixelAt(image, x, y) == cyan ? 1 : 0;
    }
    EXPECT_GT(inverse, 0);
    // Once released, the tick returns false and RenderHighlight restores the plain picture.
    Graph().HighlightChannel(ramp, false);
    EXPECT_FALSE(Graph().HighlightTick());
    Graph().RenderHighlight(image);
    EXPECT_EQ(image, plain);
}

// Input that must give a picture, never a crash or a hang. Besides the channels the case names, a
// channel without samples and one without a display record (which goes to the default zone 6) take part.
struct SBadInputCase {
    std::string name;
    std::string zones;
    std::string records;
    // The run length given to the logfile for this case.
    int runLength;
    // The number of zones the graph must hold after the first render.
    int expectedZones;
};

class TimeGraphBadInputTest : public TimeGraphTest, public ::testing::WithParamInterface<SBadInputCase> {};

TEST_P(TimeGraphBadInputTest, GivesAPicture)
{
    const SBadInputCase& c = GetParam();
    WriteZones(c.zones, c.records);
    logfile.SetRunLength(c.runLength);
    Graph().AddChannel(logfile, Time());
    // Ramp has a record but no samples at all.
    Graph().AddChannel(logfile, Make<CLgvChannelInt>(logfile, "Ramp", SAMP_INT)); // no samples at all
    Graph().AddChannel(logfile, Integer("Line", [](int index) { return index; }));
    // Unknown has no record, so it goes to the default zone.
    Graph().AddChannel(logfile, Make<CLgvChannelInt>(logfile, "Unknown", SAMP_INT));
    static_cast<void>(Render());
    EXPECT_EQ(Graph().ZoneCount(), c.expectedZones);
    // Even a run of length zero keeps a range of at least one second.
    EXPECT_GE(Graph().Range().Span(), 12'000'000);
    EXPECT_LT(Graph().PlotSpan().left, Graph().PlotSpan().right);
    // The plot always reaches the last column, 399.
    EXPECT_EQ(Graph().PlotSpan().right, kPicture.width() - 1);
    // Every zoom command must run on this input; what each returns is not checked, only that a
    // render still follows.
    for (const ECommand zoom : {ECommand::ZoomIn, ECommand::ZoomOut, ECommand::AutoZoom, ECommand::ZoomWholeRun})
        static_cast<void>(Graph().Zoom(zoom));
    static_cast<void>(Render());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, TimeGraphBadInputTest,
    ::testing::Values(
        SBadInputCase{"RunOfLengthZero", "maxzones=20\nzone1=" + ZoneRecord(10000) + "\n", "", 0, 6},
        SBadInputCase{"MinimumAboveMaximum", "maxzones=20\nzone1=" + ZoneRecord(10000, false, 500, -500) + "\n", "",
                      100, 6},
        SBadInputCase{"SpanOfZero", "maxzones=20\nzone1=" + ZoneRecord(10000, false, 500, 500) + "\n", "", 100, 6},
        SBadInputCase{"WeightsOutOfRange",
                      "maxzones=20\nzone1=" + ZoneRecord(-500) + "\nzone2=" + ZoneRecord(20000) + "\n",
                      "Line=" + TraceRecord(2, kGreen) + "\n", 100, 6},
        SBadInputCase{"TwentyFiveZones", "maxzones=99\n", "Line=" + TraceRecord(25, kGreen) + "\n", 100, 6},
        SBadInputCase{"TwentyZonesOfPixels", "maxzones=99\n", "Line=" + TraceRecord(20, kGreen) + "\n", 100, 20},
        SBadInputCase{"NoZoneRecordsAtAll", "", "", 100, 6}),
    [](const ::testing::TestParamInfo<SBadInputCase>& testCase) { return testCase.param.name; });

TEST_F(TimeGraphTest, AViewOfTenTicksAndOverlaidTimeScalesStillDraw)
{
    CScriptedLogfile fine(nullptr, env);
    // A time scale of 12000 ticks per sample is a hundred times finer than kUnit, and 5000 samples
    // cover 5 s.
    ASSERT_TRUE(fine.SetTimeScale(12'000));
    fine.SetRunLength(5000);
    Graph().AddChannel(logfile, Ramp());
    Graph().AddChannel(fine, Integer(
                                 "Line", [](int index) { return 500'000 + index * 100; }, &fine));
    // Forty zoom-ins narrow the view until it stops at a width of 10 ticks.
    for (int step = 0; step < 40; ++step)
        static_cast<void>(Graph().Zoom(ECommand::ZoomIn));
    EXPECT_EQ(Graph().View().width, 10);
    const QImage image = Render();
    const SPlotSpan plot = Graph().PlotSpan();
    // At ten ticks wide the ramp between two samples is a straight line through the whole plot.
    int redColumns = 0;
    // Each column of the plot is counted once if any of its rows is red, and every column must be.
    for (int x = plot.left; x <= plot.right; ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (PixelAt(image, x, y) == red) {
                ++redColumns;
                break;
            }
        }
    }
    EXPECT_EQ(redColumns, plot.right - plot.left + 1);
}

} // namespace
} // namespace rlx::ui
