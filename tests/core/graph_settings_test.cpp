/*
 * Tests the graph settings helpers that work on sections of the settings file. Zone records are
 * comma-separated key=value lists stored as zoneN in "graphs,timegraph,current". The helpers read
 * and write zone weights and scales, the autofit and maxzones switches, named views copied to and
 * from the current one, size presets, and colour changes. PlaceTrace is tested on its own, with no
 * file. SGraphSettings writes one file per test and uses the environment of SLogfileEnvironment:
 * writes go through env and report through its prompter, and reads go through settings.
 */
#include "core/graph_settings.h"
#include "logfile/scripted_logfile.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace rlx {
namespace {

using test::SLogfileEnvironment;

// Section that holds the current view of the time graph, with its zone records and switches.
constexpr const char* kCurrent = "graphs,timegraph,current";

// A settings file written for one test, with the environment that reads it.
struct SGraphSettings : SLogfileEnvironment {
    // The file is written once the base environment exists and before any helper reads it.
    explicit SGraphSettings(const std::string& content) { folder.Write("Runlogix.ini", content); }
    std::string Get(const std::string& section, const std::string& key) const
    {
        // "<absent>" lets a test tell a missing key apart from an empty value.
        return settings.GetString(section, key, "<absent>");
    }
};

// ---- Zone records ----------------------------------------------------------------------------------

constexpr const char* kStoredZone2 = "[graphs,timegraph,current]\n"
                                     "zone2=timeweight=3400,cursorweight=3300,automatic=0,minscale=-50000,"
                                     "maxscale=900000,autohighmin=0,autolowmax=50000\n";

// A write call under test, the zone it affects and the full record text expected afterwards.
struct SZoneWriteCase {
    const char* name;
    std::function<bool(CLgvEnvironment&)> write;
    int zone;
    const char* expected;
};

class ZoneRecordWrite : public ::testing::TestWithParam<SZoneWriteCase> {};

// Each write stores a whole record, and the fields it does not set are carried over from the
// stored record or take their defaults.
TEST_P(ZoneRecordWrite, CarriesTheFieldsTheGraphDoesNotOwn)
{
    SGraphSettings fixture(kStoredZone2);
    ASSERT_TRUE(GetParam().write(fixture.env));
    EXPECT_EQ(fixture.Get(kCurrent, "zone" + std::to_string(GetParam().zone)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, ZoneRecordWrite,
    ::testing::Values(
        SZoneWriteCase{"TimeWeight", [](CLgvEnvironment& env) { return WriteTimeWeight(env, 2, 4000); }, 2,
                       "timeweight=4000,cursorweight=3300,automatic=0,minscale=-50000,maxscale=900000,"
                       "autohighmin=0,autolowmax=50000"},
        // The cursor graph drops the automatic limits, so they return to their defaults.
        SZoneWriteCase{"CursorWeight", [](CLgvEnvironment& env) { return WriteCursorWeight(env, 2, 3900); }, 2,
                       "timeweight=3400,cursorweight=3900,automatic=0,minscale=-50000,maxscale=900000"},
        SZoneWriteCase{"FixedScale", [](CLgvEnvironment& env) { return WriteFixedScale(env, 2, -10000, 20000); }, 2,
                       "timeweight=3400,cursorweight=3300,automatic=0,minscale=-10000,maxscale=20000,"
                       "autohighmin=0,autolowmax=50000"},
        SZoneWriteCase{"AutomaticScaleKeepsTheFixedOne",
                       [](CLgvEnvironment& env) { return WriteAutomaticScale(env, 2); }, 2,
                       "timeweight=3400,cursorweight=3300,automatic=1,minscale=-50000,maxscale=900000,"
                       "autohighmin=0,autolowmax=50000"},
        // Nothing stored for the zone: every carried field takes its default.
        SZoneWriteCase{"TimeWeightOfZoneWithoutRecord",
                       [](CLgvEnvironment& env) { return WriteTimeWeight(env, 5, 1234); }, 5,
                       "timeweight=1234,cursorweight=100,automatic=1,minscale=-327670000,maxscale=327670000,"
                       "autohighmin=327670000,autolowmax=-327670000"}),
    [](const ::testing::TestParamInfo<SZoneWriteCase>& testCase) { return std::string(testCase.param.name); });

// After the cursor weight write drops them, reading the record gives the default limits 327670000
// and -327670000, while minscale keeps its stored -50000.
TEST(ZoneRecord, CursorWeightWriteResetsTheAutomaticLimitsOnReading)
{
    SGraphSettings fixture(kStoredZone2);
    ASSERT_TRUE(WriteCursorWeight(fixture.env, 2, 3900));
    const SZoneRecord record = ReadZoneRecord(fixture.settings, 2);
    EXPECT_EQ(record.autohighmin, 327670000);
    EXPECT_EQ(record.autolowmax, -327670000);
    EXPECT_EQ(record.minscale, -50000);
}

// Which graph's weight to read, the zone, whether the zone holds a trace or is forced, the weight
// passed in and the weight expected back.
struct SWeightCase {
    EZoneGraph graph;
    int zone;
    bool holdsTraceOrForced;
    int weight;
    int expected;
};

class ZoneWeightRead : public ::testing::TestWithParam<SWeightCase> {};

// zone1 stores both weights, zone2 has a record without weight keys, and zone3 has no record at
// all.
TEST_P(ZoneWeightRead, ComesFromTheCurrentViewOnlyForZonesWithTraces)
{
    SGraphSettings fixture("[graphs,timegraph,current]\n"
                           "zone1=timeweight=2600,cursorweight=2500\n"
                           "zone2=automatic=1\n");
    const SWeightCase& c = GetParam();
    EXPECT_EQ(ReadZoneWeight(fixture.settings, c.graph, c.zone, c.holdsTraceOrForced, c.weight), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZoneWeightRead,
                         ::testing::Values(SWeightCase{EZoneGraph::Time, 1, true, 100, 2600},
                                           SWeightCase{EZoneGraph::Cursor, 1, true, 100, 2500},
                                           // an empty zone collapses, whatever is stored
                                           SWeightCase{EZoneGraph::Time, 1, false, 100, 0},
                                           // record without the key, and no record: the weight stays
                                           SWeightCase{EZoneGraph::Time, 2, true, 100, 100},
                                           SWeightCase{EZoneGraph::Cursor, 3, true, 777, 777}));

// The start weight is read from the section named after the logfile type; a missing zone or type
// section gives 100.
TEST(ZoneRecord, StartWeightComesFromTheLogfileTypeElse100)
{
    SGraphSettings fixture("[graphs,timegraph,runlogix]\nzone1=timeweight=2600,cursorweight=2400\n");
    EXPECT_EQ(ReadStartWeight(fixture.settings, "runlogix", EZoneGraph::Time, 1), 2600);
    EXPECT_EQ(ReadStartWeight(fixture.settings, "runlogix", EZoneGraph::Cursor, 1), 2400);
    EXPECT_EQ(ReadStartWeight(fixture.settings, "runlogix", EZoneGraph::Time, 2), 100);
    EXPECT_EQ(ReadStartWeight(fixture.settings, "veltrix", EZoneGraph::Time, 1), 100);
}

// WriteAutofit returns true only when the on/off state changes, and then stores 0 or 1; writing
// true over 5 changes nothing, so the 5 stays.
TEST(CurrentViewSwitches, AutofitIsWrittenOnlyWhenItChanges)
{
    SGraphSettings fixture("[graphs,timegraph,current]\nautofit=5\n");
    EXPECT_TRUE(ReadAutofit(fixture.settings)); // any non-zero value is on
    EXPECT_FALSE(WriteAutofit(fixture.env, true));
    EXPECT_EQ(fixture.Get(kCurrent, "autofit"), "5");
    EXPECT_TRUE(WriteAutofit(fixture.env, false));
    EXPECT_EQ(fixture.Get(kCurrent, "autofit"), "0");
    EXPECT_TRUE(WriteAutofit(fixture.env, true));
    EXPECT_EQ(fixture.Get(kCurrent, "autofit"), "1");
}

// With no current view section, autofit is off and maxzones is 99.
TEST(CurrentViewSwitches, DefaultsWhenAbsent)
{
    SGraphSettings fixture("[global]\nversion=8.0.0\n");
    EXPECT_FALSE(ReadAutofit(fixture.settings));
    EXPECT_EQ(ReadMaxZones(fixture.settings), 99);
}

// ---- Views -----------------------------------------------------------------------------------------

constexpr const char* kViews = "[graphs,timegraph,current]\nmaxzones=20\nzone1=c1\nzone2=c2\nzone3=c3\n"
                               "[graphs,timegraph,rpm]\nmaxzones=20\nzone1=r1\nzone2=r2\nzone4=r4\n"
                               "[graphs,timegraph,allinone]\nmaxzones=1\nzone1=a1\n"
                               "[graphs,timegraph,nomax]\nzone1=n1\n"
                               "[graphs,timegraph,nozones]\nmaxzones=20\n";

// The view to choose, whether its maxzones differs from the current one's, and the message
// expected.
struct SViewCase {
    const char* name;
    bool maxZonesChanged;
    std::vector<std::string> currentZones; // zone1 .. zone4 of "current" afterwards
    std::string message;                   // empty when none
};

class ChooseView : public ::testing::TestWithParam<SViewCase> {};

// SetCurrentView records the chosen name as currentview, copies maxzones and the view's zones into
// the current view, and returns whether maxzones changed.
TEST_P(ChooseView, CopiesMaxzonesAndZonesUpToTheFirstMissing)
{
    SGraphSettings fixture(kViews);
    const SViewCase& c = GetParam();
    EXPECT_EQ(SetCurrentView(fixture.env, c.name), c.maxZonesChanged);
    EXPECT_EQ(fixture.Get("graphs", "currentview"), c.name);
    std::vector<std::string> zones;
    for (int zone = 1; zone <= 4; ++zone)
        zones.push_back(fixture.Get(kCurrent, "zone" + std::to_string(zone)));
    EXPECT_EQ(zones, c.currentZones);
    if (c.message.empty()) {
        EXPECT_TRUE(fixture.prompter.Messages().empty());
    } else {
        ASSERT_EQ(fixture.prompter.Messages().size(), 1u);
        EXPECT_EQ(fixture.prompter.Messages()[0].text, c.message);
        EXPECT_EQ(fixture.prompter.Messages()[0].caption, "SetCurrentView");
    }
}

// The current view has maxzones 20, so rpm at 20 gives false and allinone at 1 gives true; nozones
// copies no zone, leaves the old zones and reports it, and its message text ends in spaces that
// must match.
INSTANTIATE_TEST_SUITE_P(
    Views, ChooseView,
    ::testing::Values(
        // zone3 is missing from the view: copying stops there, so zone4 is not taken and the old
        // zone3 of "current" stays
        SViewCase{"rpm", false, {"r1", "r2", "c3", "<absent>"}, ""},
        SViewCase{"allinone", true, {"a1", "c2", "c3", "<absent>"}, ""},
        // a view without maxzones stands for 99
        SViewCase{"nomax", true, {"n1", "c2", "c3", "<absent>"}, ""},
        SViewCase{"nozones",
                  false,
                  {"c1", "c2", "c3", "<absent>"},
                  "Missing INI configuration for\nzones in section: graphs,timegraph,nozones        \n"}),
    [](const ::testing::TestParamInfo<SViewCase>& testCase) { return std::string(testCase.param.name); });

// current has maxzones 12 with six zones, and userdef2 has 20 with eight. Saving writes maxzones
// and zone1..zone6 only, so userdef2's zone7 and zone8 survive, and choosing userdef2 brings them
// back into the current view.
TEST(SaveView, LeavesTheOldViewsExtraZonesWhichComeBackWhenChosen)
{
    std::string content = "[graphs,timegraph,current]\nmaxzones=12\n";
    for (int zone = 1; zone <= 6; ++zone)
        content += "zone" + std::to_string(zone) + "=new" + std::to_string(zone) + "\n";
    content += "[graphs,timegraph,userdef2]\nmaxzones=20\n";
    for (int zone = 1; zone <= 8; ++zone)
        content += "zone" + std::to_string(zone) + "=old" + std::to_string(zone) + "\n";
    SGraphSettings fixture(content);

    ASSERT_TRUE(SaveCurrentView(fixture.env, 2));
    const std::string userdef2 = "graphs,timegraph,userdef2";
    EXPECT_EQ(fixture.Get(userdef2, "maxzones"), "12");
    EXPECT_EQ(fixture.Get(userdef2, "zone6"), "new6");
    EXPECT_EQ(fixture.Get(userdef2, "zone7"), "old7");
    EXPECT_EQ(fixture.Get(userdef2, "zone8"), "old8");

    EXPECT_FALSE(SetCurrentView(fixture.env, "userdef2")); // maxzones 12 both ways
    EXPECT_EQ(fixture.Get(kCurrent, "zone1"), "new1");
    EXPECT_EQ(fixture.Get(kCurrent, "zone8"), "old8");
    EXPECT_TRUE(fixture.prompter.Messages().empty());
}

TEST(SaveView, CurrentWithoutZonesIsReported)
{
    // A current view without zones still has its maxzones saved and the call returns true, but the
    // missing zones are reported.
    SGraphSettings fixture("[graphs,timegraph,current]\nmaxzones=7\n");
    EXPECT_TRUE(SaveCurrentView(fixture.env, 5));
    EXPECT_EQ(fixture.Get("graphs,timegraph,userdef5", "maxzones"), "7");
    ASSERT_EQ(fixture.prompter.Messages().size(), 1u);
    EXPECT_EQ(fixture.prompter.Messages()[0].text,
              "Missing INI configuration for\nsection: graphs,timegraph,current        \n");
    EXPECT_EQ(fixture.prompter.Messages()[0].caption, "SaveCurrentView");
}

// Only user views 1 to 5 can be saved; 0, 6 and -1 fail and write nothing.
TEST(SaveView, OnlyTheFiveUserViewsCanBeSaved)
{
    SGraphSettings fixture("[graphs,timegraph,current]\nmaxzones=7\nzone1=c1\n");
    for (const int userView : {0, 6, -1}) {
        EXPECT_FALSE(SaveCurrentView(fixture.env, userView));
        EXPECT_EQ(fixture.Get("graphs,timegraph,userdef" + std::to_string(userView), "zone1"), "<absent>");
    }
}

// ---- Size presets ------------------------------------------------------------------------------------

struct SPresetCase {
    // Section content, the preset asked for and the number expected.
    const char* name;
    const char* content;
    ESizePreset preset;
    int expected;
};

class SizePreset : public ::testing::TestWithParam<SPresetCase> {};

// ReadSizePreset takes the name in the preset's default key, or XXX when there is none, and reads
// the key of that name; where that key or the whole section is missing, these cases get -9.
TEST_P(SizePreset, IsTheNumberOfTheNamedPreset)
{
    SGraphSettings fixture(GetParam().content);
    EXPECT_EQ(ReadSizePreset(fixture.settings, GetParam().preset), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Presets, SizePreset,
    ::testing::Values(
        SPresetCase{"Named", "[Line_Widths]\ndefault=Medium\nSmall=1\nMedium=2\n", ESizePreset::LineWidth, 2},
        SPresetCase{"NameWithoutKey", "[Scale_Fonts]\ndefault=Huge\nSmall=-10\n", ESizePreset::ScaleFont, -9},
        SPresetCase{"NoNameMeansXXX", "[Channel_Fonts]\nXXX=-20\nMedium=-13\n", ESizePreset::ChannelFont, -20},
        // each preset has its own section
        SPresetCase{"OtherSection", "[Line_Widths]\ndefault=Medium\nMedium=2\n", ESizePreset::ChannelFont, -9}),
    [](const ::testing::TestParamInfo<SPresetCase>& testCase) { return std::string(testCase.param.name); });

// ---- Colours -----------------------------------------------------------------------------------------

struct SGhostCase {
    std::uint32_t color;
    int percent;
    std::uint32_t expected;
};

// Components of 253 or more stay. Each other component c becomes 256 - (256 - c) * percent / 100,
// kept within 0 to 255; for example, 0x00 at 50 gives 256 - 128 = 0x80.
class Ghost : public ::testing::TestWithParam<SGhostCase> {};

TEST_P(Ghost, BrightensOrDarkensEachComponent)
{
    EXPECT_EQ(GhostColor(GetParam().color, GetParam().percent), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Colours, Ghost,
                         ::testing::Values(SGhostCase{0xFFFFFF, 0, 0xFFFFFF}, SGhostCase{0xFFFFFF, 50, 0xFFFFFF},
                                           SGhostCase{0xFFFFFF, 1000, 0xFFFFFF}, SGhostCase{0x000000, 50, 0x808080},
                                           SGhostCase{0x000000, 100, 0x000000},
                                           // 256 and below zero are clamped
                                           SGhostCase{0x000000, 0, 0xFFFFFF}, SGhostCase{0x000000, 1000, 0x000000},
                                           SGhostCase{0xFC0000, 0, 0xFFFFFF},
                                           // 253 and above stay while the others darken
                                           SGhostCase{0xFD0000, 1000, 0xFD0000},
                                           // 256 - 128*50/100 = 192, 256 - 192*50/100 = 160, 256 - 224*50/100 = 144
                                           SGhostCase{0x804020, 50, 0xC0A090},
                                           // 256 - 128*150/100 = 64; the others fall below zero
                                           SGhostCase{0x804020, 150, 0x400000}));

// Each component c becomes 255 - c; for example, 0x12 becomes 0xED.
TEST(Colours, InverseFlipsEveryComponent)
{
    EXPECT_EQ(InverseColor(0x000000), 0xFFFFFFu);
    EXPECT_EQ(InverseColor(0x123456), 0xEDCBA9u);
}

// ---- Placing a trace -----------------------------------------------------------------------------------

struct SPlaceCase {
    // The zone the record asks for, the maxzones limit, the zones already made, whether the trace
    // is the time channel, the zones that already hold a time trace and the placement expected.
    const char* name;
    int recordZone;
    int maxZones;
    int zoneCount;
    bool isTimeChannel;
    std::set<int> zonesWithTimeTrace;
    SZonePlacement expected;
};

class Placement : public ::testing::TestWithParam<SPlaceCase> {};

// PlaceTrace asks the callback whether a zone already holds a time trace; its result says whether
// the trace is drawn, in which zone, and how many zones the graph then has.
TEST_P(Placement, PutsTheTraceInItsZoneMakingZonesUpTo20)
{
    const SPlaceCase& c = GetParam();
    const SZonePlacement placement = PlaceTrace(c.recordZone, c.maxZones, c.zoneCount, c.isTimeChannel,
                                                [&c](int zone) { return c.zonesWithTimeTrace.contains(zone); });
    EXPECT_EQ(placement.drawn, c.expected.drawn);
    EXPECT_EQ(placement.zone, c.expected.zone);
    EXPECT_EQ(placement.zoneCount, c.expected.zoneCount);
}

// Zone 0 goes to zone 1. A zone past maxzones is held at maxzones, and no zone past 20 is made. A
// second time trace is refused in a zone that already has one, while other traces may share it.
INSTANTIATE_TEST_SUITE_P(
    Zones, Placement,
    ::testing::Values(SPlaceCase{"Zone25NotShownUnderMaxzones99", 25, 99, 0, false, {}, {false, 0, 0}},
                      SPlaceCase{"Zone25ShownInZone3UnderMaxzones3", 25, 3, 0, false, {}, {true, 3, 3}},
                      SPlaceCase{"Zone4OfEmptyGraphMakesZones1To4", 4, 99, 0, false, {}, {true, 4, 4}},
                      SPlaceCase{"ExistingZone", 2, 99, 5, false, {}, {true, 2, 5}},
                      SPlaceCase{"Zone20IsTheLastMade", 20, 99, 3, false, {}, {true, 20, 20}},
                      SPlaceCase{"Zone21IsNotMade", 21, 99, 3, false, {}, {false, 0, 0}},
                      SPlaceCase{"AutoGoesToZone1", 0, 99, 0, false, {}, {true, 1, 1}},
                      // negative numbers compare as large ones
                      SPlaceCase{"NegativeZoneUnderMaxzones99", -1, 99, 0, false, {}, {false, 0, 0}},
                      SPlaceCase{"NegativeZoneUnderMaxzones5", -1, 5, 2, false, {}, {true, 5, 5}},
                      SPlaceCase{"Maxzones0GoesToZone1", 7, 0, 2, false, {}, {true, 1, 2}},
                      SPlaceCase{"SecondTimeTraceRefused", 1, 99, 1, true, {1}, {false, 0, 0}},
                      SPlaceCase{"TimeTraceBesideAnother", 2, 99, 2, true, {1}, {true, 2, 2}},
                      SPlaceCase{"OtherTraceBesideTimeTrace", 1, 99, 1, false, {1}, {true, 1, 1}}),
    [](const ::testing::TestParamInfo<SPlaceCase>& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace rlx
