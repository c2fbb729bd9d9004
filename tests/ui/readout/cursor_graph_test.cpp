/*
 * Tests the cursor readout graph, a table of channel readings split into numbered zones. Covered
 * are the sizes derived from the digit zero, the zone chosen for each channel by its record in the
 * type section, and the per-logfile columns with letter counters when titles repeat. Further tests
 * cover removing a logfile, zone heights under autofit or cursor weights, the table width, and
 * painting with bad settings. The fixture writes records putting Engine RPM, Oil and Time in zone
 * 1 and Water in zone 3. Register adds a logfile and then one of its channels; calling AddLogfile
 * again for the same logfile adds no new column.
 */
#include "ui/graph/cursor_graph.h"

#include "readout_fixture.h"

#include "ui/graph/graph_style.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <ostream>
#include <string>
#include <vector>

namespace rlx::ui {
namespace {

using test::ChannelRecord;
using test::SReadoutFixture;
using test::SReadoutLogfile;

// Collects Name() of each row or column in table order, so tests compare whole sequences.
std::vector<std::string> Names(const auto& lines)
{
    std::vector<std::string> names;
    for (const auto& line : lines)
        names.push_back(line.Name());
    return names;
}

// ---- Layout constants ----------------------------------------------------------------------------

struct SMetricsCase {
    std::string name;
    SDigitSize digit;
    STableMetrics metrics;
    int widthOfThreeColumns;

    friend void PrintTo(const SMetricsCase& testCase, std::ostream* out) { *out << testCase.name; }
};

class ReadoutSizes : public ::testing::TestWithParam<SMetricsCase> {};

// Row height is the digit height plus 1: 13 gives 14, 11 gives 12, 0 gives 1.
TEST_P(ReadoutSizes, FollowTheDigitZero)
{
    const SMetricsCase& c = GetParam();
    const STableMetrics metrics = ReadoutMetrics(c.digit);
    EXPECT_EQ(metrics.firstColumnWidth, c.metrics.firstColumnWidth);
    EXPECT_EQ(metrics.columnWidth, c.metrics.columnWidth);
    EXPECT_EQ(metrics.rowHeight, c.metrics.rowHeight);
    // Three columns are the Chan column and two logfile columns.
    EXPECT_EQ(ZoneMinimumWidth(c.digit, 3), c.widthOfThreeColumns);
}

// w0 = 7: "Chan" 15 x 7 + 3 = 108; further columns 56 + 1 + 4.67 = 61.67, shown 61 wide; three
// columns need 2 x 61.67 = 123.33, so 123 + 108 + 3 = 234. w0 = 6: 93; 48 + 1 + 4 = 53; 106 + 93 + 3.
INSTANTIATE_TEST_SUITE_P(Sizes, ReadoutSizes,
                         ::testing::Values(SMetricsCase{"SevenWide", {7, 13}, {108, 61, 14}, 234},
                                           SMetricsCase{"SixWide", {6, 11}, {93, 53, 12}, 202},
                                           SMetricsCase{"NothingWide", {0, 0}, {3, 1, 1}, 8}),
                         [](const ::testing::TestParamInfo<SMetricsCase>& testCase) { return testCase.param.name; });

// With no columns a zone needs no width; one column needs only the first column plus 3, which is
// 111 for a digit 7 wide.
TEST(ReadoutSizes, AZoneWithoutColumnsNeedsNoWidth)
{
    EXPECT_EQ(ZoneMinimumWidth({7, 13}, 0), 0);
    EXPECT_EQ(ZoneMinimumWidth({7, 13}, 1), 108 + 3);
}

// ---- Placement -----------------------------------------------------------------------------------

class CursorGraphTest : public ::testing::Test, protected SReadoutFixture {
protected:
    // The first argument of ChannelRecord is the zone the tests expect: Water with 3 lands in zone
    // 3.
    void SetUp() override
    {
        WriteSettings("[" + TypeSection() + "]\n" + "Engine RPM=" + ChannelRecord(1, 0xFF0000) + "\n" +
                      "Oil=" + ChannelRecord(1, 0x00FF00) + "\n" + "Water=" + ChannelRecord(3, 0x0000FF) + "\n" +
                      "Time=" + ChannelRecord(1, 0xFFFFFF) + "\n");
    }

    // The column name AddLogfile returns is discarded here; ColumnName reads it back where needed.
    void Register(SReadoutLogfile& owner, CLgvChannel& channel, std::string_view title)
    {
        static_cast<void>(graph.AddLogfile(owner.logfile, title));
        graph.AddChannel(owner.logfile, channel);
    }

    // Built with the fixture, before SetUp writes the settings.
    CLgvCursorGraph graph{env};
};

TEST_F(CursorGraphTest, ZoneOneHeadsTheChannelNamesAndEachLogfile)
{
    SReadoutLogfile& first = AddLogfile("Run 7 - 12.34");
    Register(first, IntChannel(first, "Engine RPM"), "Run 7 - 12.34");
    Register(first, IntChannel(first, "Water"), "Run 7 - 12.34");

    // A channel in zone 3 makes zones 1 to 3 exist, even though zone 2 holds nothing.
    ASSERT_EQ(graph.ZoneCount(), 3);
    const CCursorZone& zone1 = graph.CursorZone(1);
    EXPECT_EQ(Names(zone1.Rows()), (std::vector<std::string>{"Title", "Engine RPM"}));
    EXPECT_EQ(Names(zone1.Columns()), (std::vector<std::string>{"Chan", "Run 7 - 12.34"}));
    // Zones made on the way to zone 3 hold nothing; zone 3 has no heading row.
    EXPECT_TRUE(graph.CursorZone(2).Rows().empty());
    EXPECT_EQ(Names(graph.CursorZone(3).Rows()), (std::vector<std::string>{"Water"}));
    EXPECT_EQ(Names(graph.CursorZone(3).Columns()), (std::vector<std::string>{"Chan", "Run 7 - 12.34"}));
}

TEST_F(CursorGraphTest, ThreeLogfilesOfOneNameGetLetterCounters)
{
    for (int index = 0; index < 3; ++index) {
        SReadoutLogfile& owner = AddLogfile("Run 7 - 12.34");
        Register(owner, IntChannel(owner, "Engine RPM"), "Run 7 - 12.34");
    }
    // The first logfile keeps the title; later ones with the same title get b and c.
    EXPECT_EQ(graph.ColumnName(logfiles[0]->logfile), "Run 7 - 12.34");
    EXPECT_EQ(graph.ColumnName(logfiles[1]->logfile), "Run 7 - 12.34b");
    EXPECT_EQ(graph.ColumnName(logfiles[2]->logfile), "Run 7 - 12.34c");
    EXPECT_EQ(Names(graph.CursorZone(1).Columns()),
              (std::vector<std::string>{"Chan", "Run 7 - 12.34", "Run 7 - 12.34b", "Run 7 - 12.34c"}));
}

TEST_F(CursorGraphTest, AChannelOfASecondLogfileGetsASecondReadingInItsRow)
{
    SReadoutLogfile& first = AddLogfile("A");
    SReadoutLogfile& second = AddLogfile("A");
    Register(first, IntChannel(first, "Engine RPM"), "A");
    Register(second, IntChannel(second, "Engine RPM"), "A");

    const CCursorZone& zone1 = graph.CursorZone(1);
    EXPECT_EQ(Names(zone1.Rows()), (std::vector<std::string>{"Title", "Engine RPM"}));
    const CTableRow& row = *zone1.FindRow("Engine RPM");
    // A row holds the name button, then one reading per logfile in the order the logfiles were
    // added.
    ASSERT_EQ(row.Cells().size(), 3u); // the name button and two readings
    EXPECT_NE(dynamic_cast<CTraceButton*>(row.Cells()[0]), nullptr);
    EXPECT_EQ(&dynamic_cast<CGraphTraceWnd&>(*row.Cells()[1]).Channel().GetLogfile(), &first.logfile);
    EXPECT_EQ(&dynamic_cast<CGraphTraceWnd&>(*row.Cells()[2]).Channel().GetLogfile(), &second.logfile);
    // "Ab" is the second logfile's column, holding its heading and its single reading.
    EXPECT_EQ(zone1.FindColumn("Ab")->Cells().size(), 2u); // heading and reading
}

TEST_F(CursorGraphTest, AZoneHoldsOneTimeAxis)
{
    SReadoutLogfile& first = AddLogfile("A");
    SReadoutLogfile& second = AddLogfile("B");
    Register(first, TimeChannel(first, "Time"), "A");
    Register(second, TimeChannel(second, "Time"), "B");
    // Time is the shared axis: the second logfile's Time adds no second reading.
    EXPECT_EQ(graph.CursorZone(1).FindRow("Time")->Cells().size(), 2u); // name button and one reading
}

TEST_F(CursorGraphTest, AClosedLogfileTakesItsCellsAndColumnNameAlong)
{
    SReadoutLogfile& first = AddLogfile("A");
    SReadoutLogfile& second = AddLogfile("A");
    CLgvChannelInt& secondRpm = IntChannel(second, "Engine RPM");
    Register(first, IntChannel(first, "Engine RPM"), "A");
    Register(first, IntChannel(first, "Water"), "A");
    Register(second, secondRpm, "A");

    // Removing the first logfile drops its column and its readings; the second logfile's column
    // keeps the name "Ab".
    graph.RemoveLogfile(first.logfile);
    const CCursorZone& zone1 = graph.CursorZone(1);
    EXPECT_EQ(Names(zone1.Columns()), (std::vector<std::string>{"Chan", "Ab"}));
    // The row keeps its name button, now for the other logfile's channel.
    const CTableRow& row = *zone1.FindRow("Engine RPM");
    ASSERT_EQ(row.Cells().size(), 2u);
    EXPECT_EQ(&dynamic_cast<CTraceButton&>(*zone1.FindColumn("Chan")->Cells().back()).Channel(), &secondRpm);
    EXPECT_FALSE(graph.CursorZone(3).HoldsTraces());
    EXPECT_TRUE(graph.CursorZone(3).Cells().empty());
    // The remaining channel is still placed in zone 1.
    EXPECT_EQ(graph.ZoneOfChannel(secondRpm), 1);

    // The name is free again for the next logfile.
    SReadoutLogfile& third = AddLogfile("A");
    // "A" is free again and is given back unchanged, even though "Ab" exists.
    EXPECT_EQ(graph.AddLogfile(third.logfile, "A"), "A");
}

// ---- Layout --------------------------------------------------------------------------------------

TEST_F(CursorGraphTest, AutofitMakesEveryZoneAsTallAsItsRows)
{
    // Autofit is on, so the cursor weights written here are expected not to set the heights;
    // Fuel's record puts it in zone 4.
    WriteSettings("[graphs,timegraph,current]\nautofit=1\nzone1=cursorweight=9000\nzone3=cursorweight=9500\n[" +
                  TypeSection() + "]\nEngine RPM=" + ChannelRecord(1, 0xFF0000) +
                  "\nOil=" + ChannelRecord(1, 0xFF0000) + "\nWater=" + ChannelRecord(3, 0xFF0000) +
                  "\nFuel=" + ChannelRecord(4, 0xFF0000) + "\n");
    // A separate graph built after these settings are written, since the fixture's graph exists
    // from before.
    CLgvCursorGraph fitted(env);
    ASSERT_TRUE(fitted.IsAutofit());
    SReadoutLogfile& owner = AddLogfile("A");
    for (const char* name : {"Engine RPM", "Oil", "Water", "Fuel"}) {
        // Repeating AddLogfile for the same logfile before each channel keeps a single column.
        static_cast<void>(fitted.AddLogfile(owner.logfile, "A"));
        fitted.AddChannel(owner.logfile, IntChannel(owner, name));
    }
    fitted.SetClientRect(QRect(0, 0, 300, 600));
    fitted.LayOut();

    // For example, with a row of 14, zone 1 is 42 tall, zone 3 starts at 46, and zone 4 starts at
    // 64 and is 536 tall. Each shown zone is followed by a 4-pixel gap, and the empty zone 2 takes
    // neither height nor gap.
    const int row = DigitSize(PresetFont(settings, ESizePreset::ChannelFont)).height + 1;
    EXPECT_EQ(fitted.CursorZone(1).Rect(), QRect(0, 0, 300, 3 * row)); // "Title" and two channels
    EXPECT_TRUE(fitted.CursorZone(2).Rect().isEmpty());                // holds nothing
    EXPECT_EQ(fitted.CursorZone(3).Rect(), QRect(0, 3 * row + 4, 300, row));
    // The last zone reaches the bottom.
    EXPECT_EQ(fitted.CursorZone(4).Rect(), QRect(0, 4 * row + 8, 300, 600 - (4 * row + 8)));
}

TEST_F(CursorGraphTest, WithoutAutofitZonesFollowTheirCursorWeights)
{
    // Without autofit, the weight 2500 gives zone 1 400 x 2500 / 10000 = 100 pixels. Zone 3, the
    // last, starts after the 4-pixel gap at 104 and fills the remaining 296.
    WriteSettings("[graphs,timegraph,current]\nzone1=cursorweight=2500\nzone3=cursorweight=10000\n[" + TypeSection() +
                  "]\nEngine RPM=" + ChannelRecord(1, 0xFF0000) + "\nWater=" + ChannelRecord(3, 0xFF0000) + "\n");
    SReadoutLogfile& owner = AddLogfile("A");
    Register(owner, IntChannel(owner, "Engine RPM"), "A");
    Register(owner, IntChannel(owner, "Water"), "A");
    graph.SetClientRect(QRect(0, 0, 300, 400));
    graph.LayOut();
    EXPECT_EQ(graph.CursorZone(1).Rect(), QRect(0, 0, 300, 100));
    EXPECT_EQ(graph.CursorZone(3).Rect(), QRect(0, 104, 300, 296));
}

TEST_F(CursorGraphTest, TableWidthIsTheWidestZone)
{
    SReadoutLogfile& first = AddLogfile("A");
    SReadoutLogfile& second = AddLogfile("B");
    Register(first, IntChannel(first, "Engine RPM"), "A");
    Register(second, IntChannel(second, "Water"), "B");
    graph.SetClientRect(QRect(0, 0, 300, 400));
    graph.LayOut();
    // Zone 3 holds only B's readings, but they stand in B's slot: three columns wide.
    const SDigitSize digit = DigitSize(PresetFont(settings, ESizePreset::ChannelFont));
    // Columns run Chan, A, B, so B's slot is third, and every zone is as wide as three columns.
    EXPECT_EQ(graph.TableWidth(), ZoneMinimumWidth(digit, 3));
    const STableMetrics metrics = ReadoutMetrics(digit);
    const QRect reading = graph.CursorZone(3).FindColumn("B")->Rect();
    // B's readings start after the Chan column and A's column.
    EXPECT_EQ(reading.left(), metrics.firstColumnWidth + metrics.columnWidth);
}

TEST_F(CursorGraphTest, ValueCellRectsAreTheShownReadingsOnly)
{
    SReadoutLogfile& owner = AddLogfile("A");
    Register(owner, IntChannel(owner, "Engine RPM"), "A");
    Register(owner, IntChannel(owner, "Oil"), "A");
    graph.SetClientRect(QRect(0, 0, 300, 400));
    graph.LayOut();
    // One logfile with two channels gives two value cells; CellAt at each center must map back to
    // a value cell.
    const std::vector<QRect> rects = graph.ValueCellRects();
    ASSERT_EQ(rects.size(), 2u);
    for (const QRect& rect : rects)
        EXPECT_EQ(graph.CellAt(rect.center())->Kind(), CTableCel::EKind::Value);
}

// ---- Bad input -----------------------------------------------------------------------------------

struct SBadInputCase {
    std::string name;
    std::string settings;
    // Zone count expected after painting every client rect.
    int zones; // expected zone count

    friend void PrintTo(const SBadInputCase& testCase, std::ostream* out) { *out << testCase.name; }
};

class CursorGraphBadInput : public ::testing::TestWithParam<SBadInputCase>, protected SReadoutFixture {};

TEST_P(CursorGraphBadInput, PaintsWithoutFailing)
{
    WriteSettings(GetParam().settings);
    CLgvCursorGraph graph(env);
    // The same logfile is added before each channel, so there is one logfile column throughout.
    SReadoutLogfile& owner = AddLogfile("A", 0);
    for (int zone = 1; zone <= 25; ++zone) {
        static_cast<void>(graph.AddLogfile(owner.logfile, "A"));
        graph.AddChannel(owner.logfile, IntChannel(owner, "Channel " + std::to_string(zone)));
    }
    // Lays out and paints at a normal size, an empty rect and a 5 x 3 rect, each into a fresh 300
    // x 500 image.
    for (const QRect& client : {QRect(0, 0, 300, 500), QRect(0, 0, 0, 0), QRect(0, 0, 5, 3)}) {
        graph.SetClientRect(client);
        QImage image(300, 500, QImage::Format_RGB32);
        QPainter painter(&image);
        graph.Paint(painter, image.rect());
    }
    // TwentyFiveZones expects 20 with channel n in zone n, while maxzones=3 expects 3.
    EXPECT_EQ(graph.ZoneCount(), GetParam().zones);
}

// The records of channels 1 to 25, channel n in the zone zoneOf(n).
std::string Records(int (*zoneOf)(int channel), const std::string& extra = "")
{
    // Every channel record gets the same colour; only its zone varies.
    std::string text = "[" + SReadoutFixture::TypeSection() + "]\n";
    for (int channel = 1; channel <= 25; ++channel)
        text += "Channel " + std::to_string(channel) + "=" + ChannelRecord(zoneOf(channel), 0x808080) + "\n";
    return text + extra;
}

// Channel n in zone n; zones beyond 20 are not made.
std::string RecordsInZones(const std::string& extra)
{
    return Records([](int channel) { return channel; }, extra);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, CursorGraphBadInput,
    ::testing::Values(
        SBadInputCase{"TwentyFiveZones", RecordsInZones(""), 20},
        SBadInputCase{"MaxZonesThree", RecordsInZones("[graphs,timegraph,current]\nmaxzones=3\n"), 3},
        SBadInputCase{"WeightsOutOfRange",
                      RecordsInZones("[graphs,timegraph,current]\nzone1=cursorweight=-50\nzone2=cursorweight=20000\n"
                                     "zone3=cursorweight=0\n"),
                      20},
        SBadInputCase{"AutofitOnATinyPane", RecordsInZones("[graphs,timegraph,current]\nautofit=1\n"), 20},
        // Zone numbers below 1 or beyond any view: negative ones count as large and are not shown,
        // 0 goes to zone 1; the other channels are in zone 1.
        SBadInputCase{"ZoneRecordsOutOfRange", Records([](int channel) {
                          // Channel 3's zone of 100000 adds no zone either, since only zone 1 is
                          // expected.
                          return channel == 1 ? -5 : channel == 2 ? 0 : channel == 3 ? 100000 : 1;
                      }),
                      1},
        // Without records every channel is in the default zone 6.
        SBadInputCase{"NoRecordsAtAll", "", 6}),
    [](const ::testing::TestParamInfo<SBadInputCase>& testCase) { return testCase.param.name; });

} // namespace
} // namespace rlx::ui
