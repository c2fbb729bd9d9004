// The settings file that the installation provides. The program never creates it and only
// repairs a few start-up keys, so everything below must already be there and be readable.

#include "core/app_config.h"
#include "core/cid.h"
#include "core/graph_settings.h"
#include "core/ini_file.h"
#include "formats/sample_logfiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace rlx {
namespace {

const char* const kShippedPath = RUNLOGIX_SOURCE_DATA_DIR "/Runlogix.ini";

const CIniFile& Shipped()
{
    static const CIniFile ini(kShippedPath);
    return ini;
}

std::string Lower(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// The keys of one section in file order. The settings class answers lookups only, so the test lists
// the keys itself and reads every value through the settings class.
std::vector<std::string> KeysOf(std::string_view section)
{
    std::ifstream in(kShippedPath);
    std::vector<std::string> keys;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        const std::string_view text = Trim(line);
        if (text.empty() || text.front() == ';')
            continue;
        if (text.front() == '[') {
            inside = Lower(Trim(text.substr(1, text.find(']') - 1))) == Lower(section);
            continue;
        }
        const std::size_t equals = text.find('=');
        if (inside && equals != std::string_view::npos)
            keys.emplace_back(Trim(text.substr(0, equals)));
    }
    return keys;
}

// The value of "key=" inside a comma-separated record, up to the next comma.
std::optional<std::string> FieldOf(std::string_view record, std::string_view key)
{
    const std::string wanted = std::string(key) + "=";
    for (std::size_t at = 0; at <= record.size();) {
        const std::size_t end = std::min(record.find(',', at), record.size());
        const std::string_view item = record.substr(at, end - at);
        if (item.substr(0, wanted.size()) == wanted)
            return std::string(item.substr(wanted.size()));
        at = end + 1;
    }
    return std::nullopt;
}

std::optional<long> NumberOf(std::string_view record, std::string_view key)
{
    const auto text = FieldOf(record, key);
    if (!text || text->empty())
        return std::nullopt;
    std::size_t used = 0;
    const long value = std::stol(*text, &used);
    return used == text->size() ? std::optional<long>(value) : std::nullopt;
}

bool IsZoneWeightKey(std::string_view key)
{
    return key.size() > 4 && Lower(key.substr(0, 4)) == "zone" &&
           std::all_of(key.begin() + 4, key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string ZoneKey(int zone)
{
    return "zone" + std::to_string(zone);
}

const std::array<const char*, 5> kTypeKeys = {"runlogix", "veltrix", "drag_pro", "drag_sportsman", "Standard"};
const std::array<const char*, 11> kViews = {"all",      "rpm",      "temp",     "pressure", "accel",   "allinone",
                                            "userdef1", "userdef2", "userdef3", "userdef4", "userdef5"};

std::string TypeSection(std::string_view typeKey)
{
    return "graphs,timegraph," + std::string(typeKey);
}

// The zone a channel record of the given type places the channel in.
int ZoneOfChannel(std::string_view typeKey, std::string_view channel)
{
    return static_cast<int>(NumberOf(Shipped().GetString(TypeSection(typeKey), channel, ""), "zone").value_or(-1));
}

int HighestChannelZone()
{
    long highest = 0;
    for (const char* typeKey : kTypeKeys)
        for (const std::string& key : KeysOf(TypeSection(typeKey)))
            if (!IsZoneWeightKey(key))
                highest =
                    std::max(highest, NumberOf(Shipped().GetString(TypeSection(typeKey), key, ""), "zone").value_or(0));
    return static_cast<int>(highest);
}

TEST(ShippedSettings, IsMadeForThisProgramVersion)
{
    ASSERT_TRUE(Shipped().Exists()) << kShippedPath;
    EXPECT_EQ(Shipped().GetString("global", "version", ""), kProgramVersion);
}

// Start-up keys whose absence or a wrong value makes the program repair the file with a message,
// abort a download (the line speed) or fail to choose a view.
struct SStartupCase {
    const char* section;
    const char* key;
    std::vector<std::string> accepted;
};

void PrintTo(const SStartupCase& c, std::ostream* os)
{
    *os << c.section << "/" << c.key;
}

class ShippedStartupKeyTest : public ::testing::TestWithParam<SStartupCase> {};

TEST_P(ShippedStartupKeyTest, HoldsAnAcceptedValue)
{
    const std::string value = Shipped().GetString(GetParam().section, GetParam().key, "<missing>");
    EXPECT_NE(std::find(GetParam().accepted.begin(), GetParam().accepted.end(), value), GetParam().accepted.end())
        << GetParam().section << "/" << GetParam().key << " = " << value;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ShippedStartupKeyTest,
    ::testing::Values(SStartupCase{"communications", "comport", {"1", "2", "3", "4", "USB_Adapter"}},
                      SStartupCase{"communications", "baud", {"9600", "14400", "28800", "57600", "115200"}},
                      SStartupCase{"graphs", "default", {"timegraph"}},
                      SStartupCase{"graphs", "currentview", {kViews.begin(), kViews.end()}}));

TEST(ShippedSettings, PaneGridHasATimePaneAndACursorPaneInEveryCell)
{
    const std::string graph = Shipped().GetString("graphs", "default", "timegraph");
    const std::string grid = Shipped().GetString("graphs", graph, "");
    const long rows = NumberOf(grid, "rows").value_or(1);
    const long columns = NumberOf(grid, "columns").value_or(1);
    std::multiset<std::string> kinds;
    for (long r = 1; r <= rows; ++r) {
        for (long c = 1; c <= columns; ++c) {
            const std::string key = "pane(" + std::to_string(r) + "," + std::to_string(c) + ")";
            const std::string pane = Shipped().GetString("graphs," + graph + ",panes", key, "");
            SCOPED_TRACE(key + "=" + pane);
            ASSERT_FALSE(pane.empty());
            kinds.insert(pane.substr(0, pane.find(',')));
            EXPECT_GT(NumberOf(pane, "width").value_or(0), 0);
            EXPECT_GT(NumberOf(pane, "height").value_or(0), 0);
        }
    }
    EXPECT_EQ(kinds.count("timepane"), 1U);
    EXPECT_EQ(kinds.count("cursorpane"), 1U);
    EXPECT_EQ(kinds.size(), 2U);
}

class ShippedViewTest : public ::testing::TestWithParam<const char*> {};

// Choosing a view copies its zones into "current" and stops at the first zone it lacks, so a view
// must hold every zone a channel can be placed in; otherwise the previous view's zones stay.
TEST_P(ShippedViewTest, HoldsMaxzonesAndEveryUsableZone)
{
    const std::string section = std::string("graphs,timegraph,") + GetParam();
    const int maxzones = Shipped().GetInt(section, "maxzones", -1);
    ASSERT_GE(maxzones, 1);
    ASSERT_LE(maxzones, 99);
    const int lastZone = std::min(HighestChannelZone(), maxzones);
    ASSERT_GE(lastZone, 1);
    for (int zone = 1; zone <= lastZone; ++zone) {
        const std::string record = Shipped().GetString(section, ZoneKey(zone), "");
        SCOPED_TRACE(ZoneKey(zone) + "=" + record);
        for (const char* key :
             {"timeweight", "cursorweight", "automatic", "minscale", "maxscale", "autohighmin", "autolowmax"})
            EXPECT_TRUE(NumberOf(record, key).has_value()) << key;
    }
}

// Weights are lower boundaries counted from the top: a shown zone whose boundary does not lie below
// the one above it is squeezed to nothing, and a view must show at least its first zone.
TEST_P(ShippedViewTest, ShownZonesGrowDownwards)
{
    const std::string section = std::string("graphs,timegraph,") + GetParam();
    for (const char* weightKey : {"timeweight", "cursorweight"}) {
        SCOPED_TRACE(weightKey);
        long previous = 0;
        for (int zone = 1;; ++zone) {
            const std::string record = Shipped().GetString(section, ZoneKey(zone), "");
            if (record.empty())
                break;
            const long weight = NumberOf(record, weightKey).value_or(-1);
            ASSERT_GE(weight, 0) << ZoneKey(zone);
            ASSERT_LE(weight, 10000) << ZoneKey(zone);
            if (zone == 1) {
                EXPECT_GT(weight, 0) << "zone 1 carries the time axis";
            }
            if (weight > 0) {
                EXPECT_GT(weight, previous) << ZoneKey(zone);
                previous = weight;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Views, ShippedViewTest, ::testing::ValuesIn(kViews));

TEST(ShippedSettings, AllInOneViewPutsEveryChannelInOneZone)
{
    EXPECT_EQ(Shipped().GetInt("graphs,timegraph,allinone", "maxzones", -1), 1);
}

// A named view shows what its menu item says: the zone of each listed channel is shown (weight above
// 0) or collapsed in that view. Zones are looked up through the Runlogix channel records.
struct SViewContentCase {
    const char* view;
    std::vector<const char*> shown;
    std::vector<const char*> hidden;
};

void PrintTo(const SViewContentCase& c, std::ostream* os)
{
    *os << c.view;
}

class ShippedViewContentTest : public ::testing::TestWithParam<SViewContentCase> {};

TEST_P(ShippedViewContentTest, ShowsWhatItsNameSays)
{
    const std::string section = std::string("graphs,timegraph,") + GetParam().view;
    const auto weightOf = [&](const char* channel) {
        const int zone = ZoneOfChannel("runlogix", channel);
        return NumberOf(Shipped().GetString(section, ZoneKey(zone), ""), "timeweight").value_or(0);
    };
    for (const char* channel : GetParam().shown)
        EXPECT_GT(weightOf(channel), 0) << channel << " should be shown";
    for (const char* channel : GetParam().hidden)
        EXPECT_EQ(weightOf(channel), 0) << channel << " should be collapsed";
}

INSTANTIATE_TEST_SUITE_P(
    Views, ShippedViewContentTest,
    ::testing::Values(SViewContentCase{"all",
                                       {"Engine RPM", "Switch 1", "Exhaust 1", "Pressure 1", "Accel", "Battery",
                                        "Convrtr Slip", "Gear Ratio", "MPH (Drvshf)", "Feet (Drvshf)", "HP (Drvshf)"},
                                       {}},
                      SViewContentCase{"rpm",
                                       {"Engine RPM", "Drvshf RPM", "Inpshf RPM", "Switch 1"},
                                       {"Exhaust 1", "Pressure 1", "Accel", "Battery"}},
                      SViewContentCase{"temp", {"Engine RPM", "Switch 1", "Exhaust 1", "T9"}, {"Pressure 1", "Accel"}},
                      SViewContentCase{"pressure", {"Engine RPM", "Switch 1", "Pressure 1"}, {"Exhaust 1", "Accel"}},
                      SViewContentCase{
                          "accel", {"Engine RPM", "Switch 1", "Accel", "MPH (Accel)"}, {"Exhaust 1", "Pressure 1"}}));

// Every channel without a record shows the missing-record message and lands in zone 6 undecorated.
TEST(ShippedSettings, DerivedAndTimeChannelsHaveRecordsForEveryTypeThatMakesThem)
{
    for (const char* typeKey : {"runlogix", "veltrix", "drag_pro", "drag_sportsman"}) {
        for (const SSharedCid& shared : SharedCids()) {
            EXPECT_FALSE(Shipped().GetString(TypeSection(typeKey), shared.label, "").empty())
                << typeKey << ": " << shared.label;
        }
    }
}

struct SFormatNamesCase {
    const char* typeKey;
    std::vector<const char*> names;
};

void PrintTo(const SFormatNamesCase& c, std::ostream* os)
{
    *os << c.typeKey;
}

class ShippedFormatNamesTest : public ::testing::TestWithParam<SFormatNamesCase> {};

TEST_P(ShippedFormatNamesTest, NamesTheFormatGivesHaveRecords)
{
    for (const char* name : GetParam().names)
        EXPECT_FALSE(Shipped().GetString(TypeSection(GetParam().typeKey), name, "").empty()) << "'" << name << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ShippedFormatNamesTest,
    ::testing::Values(
        // the names the derived channels take their sources from
        SFormatNamesCase{"runlogix",
                         {"Engine RPM", "Engine", "Inpshf RPM", "Inpshf", "Inputshaft", "Drvshf RPM", "Drvshf",
                          "Driveshaft", "Accel", "Accelerometer", "Torque"}},
        SFormatNamesCase{"veltrix", {"VRT", "Engine RPM", "Drvshf RPM", "Inpshf RPM", "Accel", "Torque"}},
        // fixed names, and the names that the "ACC" and "TRQ" header names become
        SFormatNamesCase{"drag_pro",
                         {"Engine RPM", "Drvshf RPM", "Inpshf RPM", "Switch 1", "Switch 2", "Accel", "Torque"}},
        SFormatNamesCase{"drag_sportsman",
                         {"Engine RPM", "Drvshf RPM", "Inpshf RPM", "Switch 1", "Switch 2", "Accel", "Torque"}},
        // the Standard edition names its time channel "Time" and, without header names, its inputs
        // "A%d" followed by two blanks
        SFormatNamesCase{
            "Standard",
            {"Time", "RPM", "MPH", "BRK", "A1  ", "A2  ", "A3  ", "A4  ", "A5  ", "A6  ", "A7  ", "A8  "}}));

// Every channel of every bundled sample run finds its display record: none is drawn in colour 0, which
// is invisible on the black background.
class ShippedSampleRunTest : public ::testing::TestWithParam<test::SSampleRun> {};

TEST_P(ShippedSampleRunTest, OpensWithoutAMissingDisplayRecord)
{
    std::ifstream shipped(kShippedPath, std::ios::binary);
    const std::string settings((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    test::CSampleLogfile sample(GetParam().make(), settings);
    ASSERT_TRUE(sample.Open());
    for (const auto& message : sample.environment.prompter.Messages())
        EXPECT_EQ(message.text.find("Missing INI configuration"), std::string::npos) << message.text;
}

INSTANTIATE_TEST_SUITE_P(Samples, ShippedSampleRunTest, ::testing::ValuesIn(test::SampleRuns()),
                         [](const ::testing::TestParamInfo<test::SSampleRun>& testCase) {
                             return std::string(testCase.param.name);
                         });

class ShippedChannelRecordTest : public ::testing::TestWithParam<const char*> {};

double Brightness(long settingsColour)
{
    const long red = settingsColour & 0xFF;
    const long green = (settingsColour >> 8) & 0xFF;
    const long blue = (settingsColour >> 16) & 0xFF;
    return 0.299 * static_cast<double>(red) + 0.587 * static_cast<double>(green) + 0.114 * static_cast<double>(blue);
}

// The record is read field by field; the parameter text runs to the end of the line, so it must be
// last. Zones above 20 are never drawn, and zone 0 (auto) resolves only for Runlogix channels.
TEST_P(ShippedChannelRecordTest, EveryRecordParsesAndDrawsVisibly)
{
    const std::string section = TypeSection(GetParam());
    const std::vector<std::string> keys = KeysOf(section);
    int records = 0;
    for (const std::string& key : keys) {
        if (IsZoneWeightKey(key))
            continue;
        ++records;
        const std::string record = Shipped().GetString(section, key, "");
        SCOPED_TRACE(key + "=" + record);
        ASSERT_EQ(record.rfind("zone=", 0), 0U);
        const std::size_t parm = record.find(",filterparm=");
        ASSERT_NE(parm, std::string::npos);
        const std::string fields = record.substr(0, parm);
        std::size_t previous = 0;
        for (const char* field : {"zone", "subzonetop", "subzonebottom", "color", "colorifblackbackground", "style",
                                  "width", "drawenable", "filter", "filterdisable"}) {
            const std::size_t at = (std::string(",") + fields).find(std::string(",") + field + "=");
            EXPECT_NE(at, std::string::npos) << field;
            EXPECT_GE(at, previous) << field << " out of order";
            previous = at;
            EXPECT_TRUE(NumberOf(fields, field).has_value()) << field;
        }
        const long zone = NumberOf(fields, "zone").value_or(-1);
        EXPECT_GE(zone, std::string_view(GetParam()) == "runlogix" ? 0 : 1);
        EXPECT_LE(zone, 20);
        const long top = NumberOf(fields, "subzonetop").value_or(-1);
        const long bottom = NumberOf(fields, "subzonebottom").value_or(-1);
        EXPECT_TRUE(top >= 0 && top <= 100 && bottom >= 0 && bottom <= 100);
        EXPECT_GE(NumberOf(fields, "filter").value_or(-1), 0);
        EXPECT_LE(NumberOf(fields, "filter").value_or(99), 10);
        // a flag reads as set only when it is exactly 1, and a switched-on filter of kind 0 would
        // mark the channel as filtered in the readout
        const long draw = NumberOf(fields, "drawenable").value_or(-1);
        EXPECT_TRUE(draw == 0 || draw == 1);
        if (NumberOf(fields, "filter") == 0L) {
            EXPECT_EQ(NumberOf(fields, "filterdisable"), 1L);
        }
        const long onWhite = NumberOf(fields, "color").value_or(-1);
        const long onBlack = NumberOf(fields, "colorifblackbackground").value_or(-1);
        ASSERT_TRUE(onWhite >= 0 && onWhite <= 0xFFFFFF && onBlack >= 0 && onBlack <= 0xFFFFFF);
        EXPECT_LE(Brightness(onWhite), 160.0) << "too pale on white";
        EXPECT_GE(Brightness(onBlack), 100.0) << "too dark on black";
    }
    EXPECT_GT(records, 0);
}

INSTANTIATE_TEST_SUITE_P(Types, ShippedChannelRecordTest, ::testing::ValuesIn(kTypeKeys));

// On the black background the program starts with, an overlaid run is drawn dimmer than the run in front
// of it, so that the front run stands out.
TEST(ShippedSettings, OverlaidRunsReadDimmerOnTheDefaultBackground)
{
    ASSERT_EQ(Shipped().GetInt("global", "blackbackground", 1), 1);
    const int ghostPercent = ReadGhostPercent(Shipped());
    for (const char* typeKey : kTypeKeys) {
        for (const std::string& key : KeysOf(TypeSection(typeKey))) {
            if (IsZoneWeightKey(key))
                continue;
            const long onBlack =
                NumberOf(Shipped().GetString(TypeSection(typeKey), key, ""), "colorifblackbackground").value_or(0);
            // White (the time axis) stays white at any brightness.
            if (onBlack == 0xFFFFFF)
                continue;
            // The ghost colour treats the three components alike, so it applies to the settings file's
            // byte order as it stands.
            const auto ghost = static_cast<long>(GhostColor(static_cast<std::uint32_t>(onBlack), ghostPercent));
            EXPECT_LT(Brightness(ghost), Brightness(onBlack)) << typeKey << ": " << key;
        }
    }
}

// The chosen preset and every preset the settings page offers resolve to a number; a name without
// a key falls back to -9, an unusable font height and line width.
struct SPresetCase {
    const char* section;
    int sign; // fonts give character heights as negative numbers, line widths are positive
};

void PrintTo(const SPresetCase& c, std::ostream* os)
{
    *os << c.section;
}

class ShippedPresetTest : public ::testing::TestWithParam<SPresetCase> {};

TEST_P(ShippedPresetTest, ChosenAndOfferedPresetsResolve)
{
    const std::string chosen = Shipped().GetString(GetParam().section, "default", "XXX");
    for (const std::string& name : {chosen, std::string("Small"), std::string("Medium"), std::string("Large")}) {
        const std::string value = Shipped().GetString(GetParam().section, name, "");
        ASSERT_FALSE(value.empty()) << name;
        EXPECT_EQ(std::to_string(CIniFile::ParseLeadingInt(value)), value) << name;
        EXPECT_GT(CIniFile::ParseLeadingInt(value) * GetParam().sign, 0) << name;
    }
    const auto size = [&](const char* name) { return Shipped().GetInt(GetParam().section, name, 0) * GetParam().sign; };
    EXPECT_LT(size("Small"), size("Medium"));
    EXPECT_LT(size("Medium"), size("Large"));
}

INSTANTIATE_TEST_SUITE_P(Presets, ShippedPresetTest,
                         ::testing::Values(SPresetCase{"Channel_Fonts", -1}, SPresetCase{"Scale_Fonts", -1},
                                           SPresetCase{"Line_Widths", 1}));

// Smoothing kinds need a preset per weight; the dialog tells the weight of a channel's filter by
// comparing its parameter text with the presets, so the three of a kind must differ.
TEST(ShippedSettings, SmoothingFiltersHaveAPresetForEveryWeight)
{
    for (int kind = 1; kind <= 6; ++kind) {
        double previous = 0.0;
        for (int weight = 0; weight <= 2; ++weight) {
            const std::string key = "filter" + std::to_string(kind) + "w" + std::to_string(weight);
            const std::string value = Shipped().GetString("Filters", key, "");
            SCOPED_TRACE(key + "=" + value);
            ASSERT_EQ(value.rfind("filterparm=", 0), 0U);
            const std::string parm = value.substr(11);
            float seconds = 0.0F;
            float offset = 0.0F;
            if (kind <= 3) {
                ASSERT_EQ(std::sscanf(parm.c_str(), "%f,%f", &seconds, &offset), 2);
                EXPECT_LE(offset, seconds);
            } else {
                ASSERT_EQ(std::sscanf(parm.c_str(), "%f,", &seconds), 1);
                EXPECT_EQ(parm.find(','), parm.size() - 1) << "half-life text is the half-life and an empty field";
            }
            EXPECT_GT(seconds, previous);
            previous = seconds;
        }
    }
}

// One entry of the Runlogix sensor-type library, read the way the library reads it.
struct SLibraryEntry {
    std::string line;
    std::string name; // the run of non-blank characters after "name="
};

std::vector<SLibraryEntry> LibraryEntries(const std::string& section)
{
    std::vector<SLibraryEntry> entries;
    for (int n = 1; n <= 199; ++n) {
        SLibraryEntry entry;
        entry.line = Shipped().GetString(section, "sensor" + std::to_string(n), "");
        if (entry.line.empty())
            break;
        const std::size_t at = entry.line.find("name=");
        if (at != std::string::npos) {
            entry.name = entry.line.substr(at + 5);
            entry.name = entry.name.substr(0, entry.name.find(' '));
        }
        entries.push_back(entry);
    }
    return entries;
}

// The text of an item up to the next comma, as the library reads every item but the name.
std::string ItemOf(const std::string& line, const std::string& key)
{
    const std::size_t at = line.find(key + "=");
    if (at == std::string::npos)
        return "";
    const std::size_t start = at + key.size() + 1;
    return line.substr(start, line.find(',', start) - start);
}

struct STableEntry {
    double raw = 0.0;
    double value = 0.0;
    std::string label;
};

std::vector<STableEntry> ParseTable(const std::string& text)
{
    std::vector<std::string> fields;
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find(';', at), text.size());
        fields.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    std::vector<STableEntry> entries;
    for (std::size_t i = 0; i + 1 < fields.size();) {
        STableEntry entry;
        entry.raw = std::stod(fields[i]);
        entry.value = std::stod(fields[i + 1]);
        i += 2;
        if (entry.value == -9992.0 && i < fields.size()) {
            entry.label = fields[i++];
            std::erase(entry.label, '"');
        }
        entries.push_back(entry);
    }
    return entries;
}

class ShippedSensorLibraryTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedSensorLibraryTest, EntriesReadBackWhole)
{
    const std::vector<SLibraryEntry> entries = LibraryEntries(GetParam());
    ASSERT_FALSE(entries.empty());
    std::set<std::string> names;
    int customs = 0;
    for (const SLibraryEntry& entry : entries) {
        SCOPED_TRACE(entry.line);
        // the name runs to the next blank, so an item after it would become part of it
        EXPECT_FALSE(entry.name.empty());
        EXPECT_EQ(entry.name.find(','), std::string::npos);
        EXPECT_TRUE(names.insert(entry.name).second) << "duplicate name " << entry.name;
        const int zone = std::atoi(ItemOf(entry.line, "defzone").c_str());
        EXPECT_TRUE(zone >= 1 && zone <= 20) << "defzone";
        if (entry.name == "CUSTOM") {
            ++customs;
            continue;
        }
        const std::string table = ItemOf(entry.line, "table");
        ASSERT_FALSE(table.empty());
        EXPECT_EQ(table.find(' '), std::string::npos) << "the table is cut at a blank";
        const std::vector<STableEntry> points = ParseTable(table);
        ASSERT_GE(points.size(), 2U);
        for (std::size_t i = 1; i < points.size(); ++i)
            EXPECT_LT(points[i - 1].raw, points[i].raw) << "inputs ascend";
    }
    EXPECT_EQ(customs, 1);
}

// Frequency inputs read Hz, analog inputs millivolts of a 0 to 5 V input (the battery input reads
// the system voltage); a switch's labels must be words the decoder turns into 0 and 1.
TEST(ShippedSettings, SensorLibraryCalibrationsFitTheirInputs)
{
    const std::set<std::string> offWords = {"open", "stop", "off", "0"};
    const std::set<std::string> onWords = {"closed", "record", "on", "1"};
    for (const SLibraryEntry& entry : LibraryEntries("sensors,runlogix_digital")) {
        if (entry.name == "CUSTOM")
            continue;
        SCOPED_TRACE(entry.line);
        const std::string flags = ItemOf(entry.line, "flags");
        const std::vector<STableEntry> points = ParseTable(ItemOf(entry.line, "table"));
        if (flags.find("SCCF_LEVEL") != std::string::npos) {
            ASSERT_EQ(points.size(), 2U);
            const std::string first = Lower(points[0].label);
            const std::string second = Lower(points[1].label);
            const bool normal = offWords.count(first) == 1 && onWords.count(second) == 1;
            const bool inverted = onWords.count(first) == 1 && offWords.count(second) == 1;
            EXPECT_TRUE(normal || inverted);
        } else {
            EXPECT_NE(flags.find("SCCF_FREQUENCY"), std::string::npos);
            EXPECT_EQ(points.front().raw, 0.0);
            EXPECT_EQ(points.front().value, 0.0) << "a stopped shaft reads 0";
        }
    }
    for (const SLibraryEntry& entry : LibraryEntries("sensors,runlogix_analog")) {
        if (entry.name == "CUSTOM")
            continue;
        SCOPED_TRACE(entry.line);
        const std::string type = ItemOf(entry.line, "analogtype");
        ASSERT_TRUE(type == "AST_DIRECT" || type == "AST_KOVER2" || type == "AST_KTIMES2" || type == "AST_BATT");
        EXPECT_EQ(ItemOf(entry.line, "flags").find("SCCF_FREQUENCY"), std::string::npos);
        const std::vector<STableEntry> points = ParseTable(ItemOf(entry.line, "table"));
        EXPECT_GE(points.front().raw, 0.0);
        if (type != "AST_BATT") {
            EXPECT_LE(points.back().raw, 5000.0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Libraries, ShippedSensorLibraryTest,
                         ::testing::Values("sensors,runlogix_digital", "sensors,runlogix_analog"));

class ShippedLegacySensorLibraryTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedLegacySensorLibraryTest, EntriesHoldCoefficientsAndAName)
{
    int customs = 0;
    int count = 0;
    for (int n = 1; n <= 199; ++n) {
        const std::string line = Shipped().GetString(GetParam(), "sensor" + std::to_string(n), "");
        if (line.empty())
            break;
        ++count;
        SCOPED_TRACE(line);
        for (const char* key : {"a", "b", "c", "d", "e", "dec"})
            EXPECT_TRUE(NumberOf(line, key).has_value()) << key;
        const long decimals = NumberOf(line, "dec").value_or(-1);
        EXPECT_TRUE(decimals >= 0 && decimals <= 4);
        const std::string name = ItemOf(line, "name");
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(line.substr(line.find("name=") + 5), name) << "the name is the last item";
        customs += name == "CUSTOM" ? 1 : 0;
    }
    EXPECT_GT(count, 1);
    EXPECT_EQ(customs, 1);
}

INSTANTIATE_TEST_SUITE_P(Libraries, ShippedLegacySensorLibraryTest,
                         ::testing::Values("sensors,veltrix", "sensors,drag_pro", "sensors,drag_sportsman"));

} // namespace
} // namespace rlx
