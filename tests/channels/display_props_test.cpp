/*
 * Tests the text form of a channel's display record and the paths that move it between a channel
 * and a settings file. FormatDisplayRecord and ParseDisplayRecord turn a record into a
 * comma-separated key=value line and back, storing both colours with red and blue swapped.
 * ParseFilterNumbers reads the filter parameter text into four numbers, chosen by filter code.
 * GetChannelProperties and SetChannelProperties read and write a channel's line in the section
 * named after its type key, apply the record to the channel and report a missing line through the
 * prompter. ResolveChannelProperties fills a runlogix channel's zone and band left at 0 from a
 * sensor placement source.
 */
#include "channels/channel_int.h"
#include "channels/display_props.h"
#include "core/sample.h"
#include "logfile/scripted_logfile.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace rlx {
namespace {

// ---- The stored line -------------------------------------------------------------------------------

CChannelDisplayProps Record(int zone, int top, int bottom, std::uint32_t color, int style, int width, bool drawenable,
                            std::uint32_t colorIfBlack, int filter, bool filterdisable, std::string filterparm)
{
    // The braced list is positional, so the parameter order here must follow the member or
    // constructor order of CChannelDisplayProps. That order differs from the stored line, where
    // colorifblackbackground comes straight after color.
    return {
        zone, top, bottom, color, style, width, drawenable, colorIfBlack, filter, filterdisable, std::move(filterparm)};
}

// Both directions are checked, so line must be exactly what formatting gives, not just any text
// that parses to record.
struct SRoundTripCase {
    const char* name;
    CChannelDisplayProps record;
    const char* line;
};

class RecordLine : public ::testing::TestWithParam<SRoundTripCase> {};

TEST_P(RecordLine, IsWrittenInTheStoredFormAndReadBack)
{
    EXPECT_EQ(FormatDisplayRecord(GetParam().record), GetParam().line);
    CChannelDisplayProps parsed;
    // ParseDisplayRecord fills an existing record; here every key is present, so no default
    // survives into the comparison.
    ParseDisplayRecord(GetParam().line, parsed);
    EXPECT_EQ(parsed, GetParam().record);
}

// The Defaults case pins down a default-constructed record: zone 6, drawenable and filterdisable
// set, every other number 0 and an empty filterparm.
INSTANTIATE_TEST_SUITE_P(
    RoundTrips, RecordLine,
    ::testing::Values(
        SRoundTripCase{"Defaults", CChannelDisplayProps{},
                       "zone=6,subzonetop=0,subzonebottom=0,color=0,colorifblackbackground=0,style=0,width=0,"
                       "drawenable=1,filter=0,filterdisable=1,filterparm="},
        // 0x123456 is stored as 0x563412 = 86*65536 + 52*256 + 18; 0xFF0000 as 0x0000FF
        SRoundTripCase{"EveryField", Record(3, 80, 20, 0x123456, 2, 1, false, 0xFF0000, 1, false, "0.1,0.05,1"),
                       "zone=3,subzonetop=80,subzonebottom=20,color=5649426,colorifblackbackground=255,style=2,"
                       "width=1,drawenable=0,filter=1,filterdisable=0,filterparm=0.1,0.05,1"}),
    [](const ::testing::TestParamInfo<SRoundTripCase>& testCase) { return std::string(testCase.param.name); });

// Each expected record starts from the defaults, so a case states only the fields its line should
// change.
struct SParseCase {
    const char* name;
    const char* line;
    CChannelDisplayProps expected; // read over the defaults
};

class RecordParse : public ::testing::TestWithParam<SParseCase> {};

TEST_P(RecordParse, TakesThePresentFieldsAndKeepsTheRest)
{
    CChannelDisplayProps parsed;
    ParseDisplayRecord(GetParam().line, parsed);
    EXPECT_EQ(parsed, GetParam().expected);
}

// The plain function pointer accepts only lambdas without captures, which is all the cases below
// need.
CChannelDisplayProps With(void (*change)(CChannelDisplayProps&))
{
    CChannelDisplayProps record;
    change(record);
    return record;
}

// Unparsable values leave their field at the default: zone=abc, style=x7, color=blue, and
// width=99999999999, which does not fit an int. subzonetop= 40 shows a leading blank is accepted,
// and zone=12abc shows digits are taken up to the first other character. color=-1 keeps only the
// low 24 bits, 0xFFFFFF, which the red-blue swap leaves as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordParse,
    ::testing::Values(
        // 200 = 0x0000C8 stored, red 200; 5263615 = 0x5050FF stored, red 255, green and blue 80
        SParseCase{"ShippedLine",
                   "zone=1,subzonetop=100,subzonebottom=0,color=200,colorifblackbackground=5263615,style=0,width=1,"
                   "drawenable=1,filter=0,filterdisable=1,filterparm=",
                   Record(1, 100, 0, 0xC80000, 0, 1, true, 0xFF5050, 0, true, "")},
        SParseCase{"AnyOrderExtraKeysIgnored", "filter=4,foo=9,bar,zone=2,filterparm=0.5,,1",
                   With([](CChannelDisplayProps& r) {
                       // filter and zone are taken though they come out of order, while foo=9 and
                       // bar, which has no '=', are passed over without ending the parse.
                       // filterparm keeps its empty middle field.
                       r.filter = 4;
                       r.zone = 2;
                       r.filterparm = "0.5,,1";
                   })},
        SParseCase{"UnparsableValuesLeaveTheirFields", "zone=abc,style=x7,subzonetop= 40,color=blue,width=99999999999",
                   With([](CChannelDisplayProps& r) { r.subzonetop = 40; })},
        SParseCase{"TrailingTextAfterTheNumber", "zone=12abc", With([](CChannelDisplayProps& r) { r.zone = 12; })},
        SParseCase{"FlagOf2IsOff", "drawenable=2,filterdisable=0", With([](CChannelDisplayProps& r) {
                       // A stored 2 reads as off, so a flag is not on merely for being nonzero.
                       r.drawenable = false;
                       r.filterdisable = false;
                   })},
        SParseCase{"UnparsableFlagKeepsItsValue", "drawenable=yes", CChannelDisplayProps{}},
        // filterparm runs to the end of the line, so a key inside it is no field
        SParseCase{"FilterParmTakesTheRest", "zone=2,filterparm=a,zone=9", With([](CChannelDisplayProps& r) {
                       r.zone = 2;
                       r.filterparm = "a,zone=9";
                   })},
        SParseCase{"ColourHighBitsAreDropped", "color=-1", With([](CChannelDisplayProps& r) { r.color = 0xFFFFFF; })}),
    [](const ::testing::TestParamInfo<SParseCase>& testCase) { return std::string(testCase.param.name); });

// A 300-character parameter keeps only its first 259 characters; the tail is dropped without
// notice.
TEST(RecordParse, FilterParmIsCutTo259Characters)
{
    const std::string parm(300, '7');
    CChannelDisplayProps parsed;
    ParseDisplayRecord("filterparm=" + parm, parsed);
    EXPECT_EQ(parsed.filterparm, std::string(259, '7'));
}

// The low and high bytes trade places and the middle byte stays, as 0x00AB00 shows, so swapping
// twice gives back the value and one function serves reading and writing.
TEST(Colour, SwapsRedAndBlueBothWays)
{
    EXPECT_EQ(SwapRedAndBlue(0x0000FF), 0xFF0000u);
    EXPECT_EQ(SwapRedAndBlue(0xFF0000), 0x0000FFu);
    EXPECT_EQ(SwapRedAndBlue(0x123456), 0x563412u);
    EXPECT_EQ(SwapRedAndBlue(0x00AB00), 0x00AB00u);
}

// ---- Filter numbers ----------------------------------------------------------------------------------

struct SFilterCase {
    const char* name;
    int code;
    const char* parm;
    // Numbers in the order width, offset, half-life, zero, the same order the channel getters fill
    // at 426.
    SFilterNumbers expected;
};

class FilterNumbers : public ::testing::TestWithParam<SFilterCase> {};

TEST_P(FilterNumbers, AreReadAsFarAsTheTextGoes)
{
    EXPECT_EQ(ParseFilterNumbers(GetParam().code, GetParam().parm), GetParam().expected);
}

// Codes 1 to 3 read width, offset and zero; codes 4 to 6 read half-life, an empty field and zero;
// codes 0 and 7 keep the defaults 1, 0, 1, 0. Reading stops at the first bad field or wrong
// separator, keeping defaults from there on: "0.2;0.1,1" gives width 0.2 only. In "0.25,1" under
// code 5, the 1 stands where the empty field belongs, so zero stays 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterNumbers,
    ::testing::Values(SFilterCase{"WindowAllFields", 1, "0.1,0.05,1", {0.1f, 0.05f, 1.0f, 1}},
                      SFilterCase{"WindowWithoutZero", 2, "0.1,0", {0.1f, 0.0f, 1.0f, 0}},
                      SFilterCase{"WindowWidthOnly", 3, "0.3", {0.3f, 0.0f, 1.0f, 0}},
                      SFilterCase{"WindowEmpty", 1, "", {1.0f, 0.0f, 1.0f, 0}},
                      // the filter dialog's width without offset, with zero before launch
                      SFilterCase{"WindowEmptyOffset", 1, "0.5,,1", {0.5f, 0.0f, 1.0f, 1}},
                      SFilterCase{"WindowStopsAtFirstBadField", 1, "abc,2,1", {1.0f, 0.0f, 1.0f, 0}},
                      SFilterCase{"WindowStopsAtWrongSeparator", 1, "0.2;0.1,1", {0.2f, 0.0f, 1.0f, 0}},
                      SFilterCase{"WindowRefusesNotANumber", 1, "nan,1,1", {1.0f, 0.0f, 1.0f, 0}},
                      SFilterCase{"HalfLife", 4, "0.25,,1", {1.0f, 0.0f, 0.25f, 1}},
                      SFilterCase{"HalfLifeLeadingBlank", 6, " 2,,0", {1.0f, 0.0f, 2.0f, 0}},
                      // one comma only: the empty field is missing, so zero is not reached
                      SFilterCase{"HalfLifeOneComma", 5, "0.25,1", {1.0f, 0.0f, 0.25f, 0}},
                      SFilterCase{"KindWithoutParameters", 7, "0.1,0,1", {1.0f, 0.0f, 1.0f, 0}},
                      SFilterCase{"NoFilter", 0, "0.1", {1.0f, 0.0f, 1.0f, 0}}),
    [](const ::testing::TestParamInfo<SFilterCase>& testCase) { return std::string(testCase.param.name); });

// ---- Records of channels ---------------------------------------------------------------------------

constexpr const char* kEngineLine = "zone=1,subzonetop=100,subzonebottom=0,color=200,colorifblackbackground=5263615,"
                                    "style=0,width=1,drawenable=1,filter=1,filterdisable=0,filterparm=0.1,0.05,1";

// Line_Widths names Large as the default and maps it to 3, which is why channels below end up with
// width 3 whatever their line stores. The Oil Pressure line leaves out several keys so their
// defaults can be seen.
const std::string kChannelSettings = std::string("[graphs,timegraph,runlogix]\n") + "Engine RPM=" + kEngineLine +
                                     "\n"
                                     "Oil Pressure=zone=4,color=255,drawenable=2,filterdisable=0,filter=4,"
                                     "filterparm=0.5,,1\n"
                                     "[Line_Widths]\ndefault=Large\nSmall=1\nLarge=3\n";

// Matches the header of kChannelSettings; the Resolve cases build the same kind of name from their
// type key.
constexpr const char* kRunlogixSection = "graphs,timegraph,runlogix";

// A settings file and a logfile whose channels read their records from it.
struct SChannelSettings : test::SLogfileEnvironment {
    // logfile is a member, so it is made before this body writes the file; channels made later by
    // MakeChannel are the ones that read it.
    explicit SChannelSettings(const std::string& content) { folder.Write("Runlogix.ini", content); }

    std::unique_ptr<CLgvChannelInt> MakeChannel(const std::string& name, const std::string& typeKey = "runlogix")
    {
        return std::make_unique<CLgvChannelInt>(11, SAMP_INT, name, typeKey, logfile, true, true, 0, "CID_ENGINE");
    }
    // "<absent>" tells a missing key apart from a key stored with an empty value.
    std::string Stored(const std::string& name) const { return settings.GetString(kRunlogixSection, name, "<absent>"); }

    CLgvLogfile logfile{nullptr, env};
};

struct SChannelReadCase {
    const char* name;
    CChannelDisplayProps expected;
    SFilterNumbers numbers;
};

class ChannelRead : public ::testing::TestWithParam<SChannelReadCase> {};

// The record comes back filled and is also applied: drawing, filtering, filter code and parameter,
// and the four numbers parsed from that parameter.
TEST_P(ChannelRead, TakesTheStoredRecordWithThePresetWidthAndAppliesIt)
{
    SChannelSettings fixture(kChannelSettings);
    const std::unique_ptr<CLgvChannelInt> channel = fixture.MakeChannel(GetParam().name);
    CChannelDisplayProps record;
    GetChannelProperties(record, channel.get(), fixture.env);

    const CChannelDisplayProps& expected = GetParam().expected;
    EXPECT_EQ(record, expected);
    EXPECT_EQ(channel->IsDrawEnabled(), expected.drawenable);
    EXPECT_EQ(channel->UsesFiltered(), !expected.filterdisable);
    EXPECT_EQ(channel->GetFilterCode(), expected.filter);
    EXPECT_EQ(channel->GetFilterParm(), expected.filterparm);
    const SFilterNumbers applied{channel->GetFilterWidth(), channel->GetFilterOffset(), channel->GetFilterHalfLife(),
                                 channel->GetFilterZero()};
    EXPECT_EQ(applied, GetParam().numbers);
    EXPECT_TRUE(fixture.prompter.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Channels, ChannelRead,
    ::testing::Values(
        // the stored width 1 gives way to the "Large" preset 3
        SChannelReadCase{"Engine RPM",
                         Record(1, 100, 0, 0xC80000, 0, 3, true, 0xFF5050, 1, false, "0.1,0.05,1"),
                         {0.1f, 0.05f, 1.0f, 1}},
        // no "width=" still gets the preset; drawenable 2 is not drawn; filterdisable 0 turns the filter on
        SChannelReadCase{
            "Oil Pressure", Record(4, 0, 0, 0xFF0000, 0, 3, false, 0, 4, false, "0.5,,1"), {1.0f, 0.0f, 0.5f, 1}}),
    [](const ::testing::TestParamInfo<SChannelReadCase>& testCase) {
        std::string name = testCase.param.name;
        // Test names may hold only letters, digits and underscores, so the blank in each channel
        // name is removed.
        std::erase(name, ' ');
        return name;
    });

TEST(ChannelRead, NullChannelGetsTheDefaults)
{
    SChannelSettings fixture(kChannelSettings);
    CChannelDisplayProps record = Record(1, 2, 3, 4, 5, 6, false, 7, 8, false, "9");
    // With no channel the record is reset to every default, and nothing is reported.
    GetChannelProperties(record, nullptr, fixture.env);
    EXPECT_EQ(record, CChannelDisplayProps{});
    EXPECT_TRUE(fixture.prompter.Messages().empty());
}

TEST(ChannelRead, MissingRecordIsMentionedOncePerChannelAndLeavesTheDefaults)
{
    SChannelSettings fixture(kChannelSettings);
    // The 25-character section name gets 7 trailing blanks, 32 in all, and the keyword line is
    // padded to the same width.
    const std::string expectedText = "Missing INI configuration for channel\n"
                                     "section: graphs,timegraph,runlogix       \n"
                                     "keyword: Mystery                         \n";
    const std::unique_ptr<CLgvChannelInt> channel = fixture.MakeChannel("Mystery"); // reads its record when made
    CChannelDisplayProps record = Record(1, 2, 3, 4, 5, 6, false, 7, 8, false, "9");
    GetChannelProperties(record, channel.get(), fixture.env);
    EXPECT_EQ(record, CChannelDisplayProps{});
    EXPECT_TRUE(channel->IsDrawEnabled());
    EXPECT_FALSE(channel->UsesFiltered());
    // Making the channel already gave the one notice, so GetChannelProperties on the same channel
    // adds none.
    ASSERT_EQ(fixture.prompter.Messages().size(), 1u);
    EXPECT_EQ(fixture.prompter.Messages()[0].text, expectedText);
    EXPECT_EQ(fixture.prompter.Messages()[0].caption, "GetChannelProperties");

    const std::unique_ptr<CLgvChannelInt> sameName = fixture.MakeChannel("Mystery");
    // A second channel with the same name is told again, so the once-only rule holds per channel
    // object, not per name.
    EXPECT_EQ(fixture.prompter.Messages().size(), 2u);
}

struct SChangeCase {
    const char* name;
    std::function<void(CChannelDisplayProps&)> change;
    // Expected return, one of kPropertiesUnchanged, kPropertiesRedraw or kPropertiesRebuild.
    int result;
    const char* storedAfter;
};

class ChannelWrite : public ::testing::TestWithParam<SChangeCase> {};

TEST_P(ChannelWrite, StoresOnlyChangesAndSaysHowMuchChanged)
{
    SChannelSettings fixture(kChannelSettings);
    const std::unique_ptr<CLgvChannelInt> channel = fixture.MakeChannel("Engine RPM");
    CChannelDisplayProps record;
    GetChannelProperties(record, channel.get(), fixture.env);
    GetParam().change(record);

    EXPECT_EQ(SetChannelProperties(record, *channel, fixture.env), GetParam().result);
    EXPECT_EQ(fixture.Stored("Engine RPM"), GetParam().storedAfter);
    EXPECT_EQ(channel->IsDrawEnabled(), record.drawenable);
    EXPECT_EQ(channel->UsesFiltered(), !record.filterdisable);
    EXPECT_EQ(channel->GetFilterParm(), record.filterparm);
    EXPECT_TRUE(fixture.prompter.Messages().empty());
}

// In Nothing the stored line keeps width=1, so an unchanged record is not written back; every
// other case writes the whole line, width 3 from the preset included. Style, drawenable and
// filterdisable changes ask for a redraw; zone, colour-on-black and filterparm changes ask for a
// rebuild.
INSTANTIATE_TEST_SUITE_P(
    Changes, ChannelWrite,
    ::testing::Values(
        SChangeCase{"Nothing", [](CChannelDisplayProps&) {}, kPropertiesUnchanged, kEngineLine},
        SChangeCase{"Style", [](CChannelDisplayProps& r) { r.style = 2; }, kPropertiesRedraw,
                    "zone=1,subzonetop=100,subzonebottom=0,color=200,colorifblackbackground=5263615,style=2,width=3,"
                    "drawenable=1,filter=1,filterdisable=0,filterparm=0.1,0.05,1"},
        SChangeCase{"DrawEnable", [](CChannelDisplayProps& r) { r.drawenable = false; }, kPropertiesRedraw,
                    "zone=1,subzonetop=100,subzonebottom=0,color=200,colorifblackbackground=5263615,style=0,width=3,"
                    "drawenable=0,filter=1,filterdisable=0,filterparm=0.1,0.05,1"},
        SChangeCase{"FilterDisable", [](CChannelDisplayProps& r) { r.filterdisable = true; }, kPropertiesRedraw,
                    "zone=1,subzonetop=100,subzonebottom=0,color=200,colorifblackbackground=5263615,style=0,width=3,"
                    "drawenable=1,filter=1,filterdisable=1,filterparm=0.1,0.05,1"},
        SChangeCase{"Zone", [](CChannelDisplayProps& r) { r.zone = 2; }, kPropertiesRebuild,
                    "zone=2,subzonetop=100,subzonebottom=0,color=200,colorifblackbackground=5263615,style=0,width=3,"
                    "drawenable=1,filter=1,filterdisable=0,filterparm=0.1,0.05,1"},
        // 0x0000FF in memory is 0xFF0000 = 16711680 stored
        SChangeCase{"ColourOnBlack", [](CChannelDisplayProps& r) { r.colorifblackbackground = 0x0000FF; },
                    kPropertiesRebuild,
                    "zone=1,subzonetop=100,subzonebottom=0,color=200,colorifblackbackground=16711680,style=0,width=3,"
                    "drawenable=1,filter=1,filterdisable=0,filterparm=0.1,0.05,1"},
        SChangeCase{"FilterParm", [](CChannelDisplayProps& r) { r.filterparm = "0.2,0,0"; }, kPropertiesRebuild,
                    "zone=1,subzonetop=100,subzonebottom=0,color=200,colorifblackbackground=5263615,style=0,width=3,"
                    "drawenable=1,filter=1,filterdisable=0,filterparm=0.2,0,0"}),
    [](const ::testing::TestParamInfo<SChangeCase>& testCase) { return std::string(testCase.param.name); });

TEST(ChannelWrite, ChannelWithoutRecordIsToldAndNothingIsStored)
{
    SChannelSettings fixture(kChannelSettings);
    const std::unique_ptr<CLgvChannelInt> channel = fixture.MakeChannel("Engine RPM");
    // The record disappears after the channel was made, so its one notice is still to come.
    fixture.folder.Write("Runlogix.ini", "[graphs,timegraph,runlogix]\nOther=zone=1\n");
    CChannelDisplayProps record;
    record.drawenable = false;

    // Returns kPropertiesUnchanged even though drawenable differs from what the channel had
    // before.
    EXPECT_EQ(SetChannelProperties(record, *channel, fixture.env), kPropertiesUnchanged);
    EXPECT_EQ(fixture.Stored("Engine RPM"), "<absent>");
    EXPECT_FALSE(channel->IsDrawEnabled()); // applied all the same
    ASSERT_EQ(fixture.prompter.Messages().size(), 1u);
    EXPECT_EQ(fixture.prompter.Messages()[0].caption, "SetChannelProperties");
}

// ---- Resolving zone and band from the sensor definition ----------------------------------------------

class CFixedSensorPlacement final : public CSensorPlacementSource {
public:
    // Gives the same placement, or none, whatever channel is asked, so each case sets what the
    // sensor lookup finds.
    explicit CFixedSensorPlacement(std::optional<SSensorPlacement> placement) : m_placement(placement) {}
    std::optional<SSensorPlacement> FindSensorPlacement(const CLgvChannel& /*channel*/) const override
    {
        return m_placement;
    }

private:
    std::optional<SSensorPlacement> m_placement;
};

struct SResolveCase {
    const char* name;
    const char* typeKey;
    const char* line;
    bool haveSource;
    std::optional<SSensorPlacement> placement;
    int zone;
    int subzonetop;
    int subzonebottom;
};

class Resolve : public ::testing::TestWithParam<SResolveCase> {};

TEST_P(Resolve, FillsAutoZoneAndBandOfRunlogixChannelsFromTheSensor)
{
    const SResolveCase& c = GetParam();
    SChannelSettings fixture(std::string("[graphs,timegraph,") + c.typeKey + "]\nInput=" + c.line + "\n");
    const std::unique_ptr<CLgvChannelInt> channel = fixture.MakeChannel("Input", c.typeKey);
    const CFixedSensorPlacement source(c.placement);
    CChannelDisplayProps record;
    // Passing no source must leave the zeros as read, as the NoConfiguration case expects.
    ResolveChannelProperties(record, channel.get(), fixture.env, c.haveSource ? &source : nullptr);
    EXPECT_EQ(record.zone, c.zone);
    EXPECT_EQ(record.subzonetop, c.subzonetop);
    EXPECT_EQ(record.subzonebottom, c.subzonebottom);
}

constexpr SSensorPlacement kSensor{5, 60, 10};

// Zone 0 takes the sensor's zone 5; subzonetop 0 takes both band edges from the sensor, 60 and 10,
// even when subzonebottom is set, as in BandAuto. A veltrix type key, no source or a source with
// no placement leave all three values at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Resolve,
    ::testing::Values(
        SResolveCase{"ZoneAndBandAuto", "runlogix", "zone=0,subzonetop=0", true, kSensor, 5, 60, 10},
        SResolveCase{"ZoneAuto", "runlogix", "zone=0,subzonetop=80,subzonebottom=20", true, kSensor, 5, 80, 20},
        SResolveCase{"BandAuto", "runlogix", "zone=3,subzonetop=0,subzonebottom=30", true, kSensor, 3, 60, 10},
        SResolveCase{"NothingAuto", "runlogix", "zone=3,subzonetop=80,subzonebottom=20", true, kSensor, 3, 80, 20},
        SResolveCase{"OtherLogfileType", "veltrix", "zone=0,subzonetop=0", true, kSensor, 0, 0, 0},
        SResolveCase{"NoConfiguration", "runlogix", "zone=0,subzonetop=0", false, kSensor, 0, 0, 0},
        SResolveCase{"NoSensorDefinition", "runlogix", "zone=0,subzonetop=0", true, std::nullopt, 0, 0, 0}),
    [](const ::testing::TestParamInfo<SResolveCase>& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace rlx
