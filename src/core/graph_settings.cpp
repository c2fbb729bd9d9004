/*
 * Reads and writes the graph window's settings: zone records of the view in force, stored views,
 * size presets and colours, and decides where a new trace goes. Each reader goes to the settings
 * file on every call and each write passes through WriteGraphSetting, so the section
 * "graphs,timegraph,current" is the one store the time and cursor graphs share. A zone record is
 * one comma-separated line of key=value pairs under "zoneN"; writers read the stored record and
 * rewrite the whole line, carrying over the fields a call does not change.
 */
#include "core/graph_settings.h"

#include "core/settings_write.h"

#include "core/environment.h"
#include "core/ini_file.h"
#include "core/settings_line.h"
#include "core/text.h"
#include "platform/prompter.h"

#include <algorithm>

namespace rlx {

namespace {

// Seven fields, in the order ReadZoneRecord reads them; the cursor format below drops the two
// automatic limits. Each %ld must be given a long.
constexpr const char* kFullZoneRecordFormat =
    "timeweight=%d,cursorweight=%d,automatic=%d,minscale=%ld,maxscale=%ld,autohighmin=%ld,autolowmax=%ld";
constexpr const char* kCursorZoneRecordFormat = "timeweight=%d,cursorweight=%d,automatic=%d,minscale=%ld,maxscale=%ld";

std::string ZoneKey(int zone)
{
    return Sprintf("zone%d", zone);
}

std::string CurrentSection()
{
    return GraphSection(kCurrentViewPart);
}

std::string_view WeightKey(EZoneGraph graph)
{
    return graph == EZoneGraph::Time ? "timeweight" : "cursorweight";
}

bool WriteFullZoneRecord(CLgvEnvironment& env, int zone, const SZoneRecord& record)
{
    return WriteGraphSetting(env, CurrentSection(), ZoneKey(zone),
                             Sprintf(kFullZoneRecordFormat, record.timeweight, record.cursorweight, record.automatic,
                                     record.minscale, record.maxscale, record.autohighmin, record.autolowmax));
}

enum class EViewCopy { Copied, NoZones, WriteFailed };

// Copies maxzones and zone1, zone2, ... up to the first zone missing from the source. Records the
// target holds beyond the copied ones stay.
EViewCopy CopyView(CLgvEnvironment& env, const std::string& from, const std::string& to)
{
    // maxzones is written before any record, so even a source without zone1 changes the target's
    // maxzones.
    const int maxZones = env.settings.GetInt(from, "maxzones", kDefaultMaxZones);
    if (!WriteGraphSetting(env, to, "maxzones", std::to_string(maxZones)))
        return EViewCopy::WriteFailed;
    for (int zone = 1; zone <= kMaxZoneRecords; ++zone) {
        const std::string record = env.settings.GetString(from, ZoneKey(zone), "");
        // An empty value ends the copy: a gap at zone4 leaves zone5 and later uncopied even when
        // they exist.
        if (record.empty())
            return zone == 1 ? EViewCopy::NoZones : EViewCopy::Copied;
        if (!WriteGraphSetting(env, to, ZoneKey(zone), record))
            return EViewCopy::WriteFailed;
    }
    return EViewCopy::Copied;
}

// Packs 0xRRGGBB; each part must be 0..255, or it spills into the next one.
constexpr std::uint32_t Rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    return red << 16 | green << 8 | blue;
}

std::uint32_t GhostComponent(std::uint32_t component, int ghostPercent)
{
    if (component > 252)
        return component;
    // 64-bit, so that any percentage the settings file holds stays in range before the clamp.
    const long long ghost = 256 - static_cast<long long>(256 - component) * ghostPercent / 100;
    // Components 253..255 returned above; worked values here: component 0 at 50 percent gives 256
    // - 128 = 128; at 0 percent any component gives 256, clamped to 255; component 0 at 200
    // percent gives -256, clamped to 0.
    return static_cast<std::uint32_t>(std::clamp(ghost, 0LL, 255LL));
}

} // namespace

std::string GraphSection(std::string_view part)
{
    return "graphs," + std::string(kGraphName) + "," + std::string(part);
}

bool WriteGraphSetting(CLgvEnvironment& env, std::string_view section, std::string_view key, std::string_view value)
{
    return WriteSetting(env.settings, env.prompter, section, key, value);
}

SZoneRecord ReadZoneRecord(const CIniFile& ini, int zone)
{
    SZoneRecord record;
    // A missing zone key reads as an empty line, so every field keeps its SZoneRecord default.
    const CSettingsLine line(ini.GetString(CurrentSection(), ZoneKey(zone), ""));
    line.Read("timeweight", record.timeweight);
    line.Read("cursorweight", record.cursorweight);
    line.Read("automatic", record.automatic);
    line.Read("minscale", record.minscale);
    line.Read("maxscale", record.maxscale);
    line.Read("autohighmin", record.autohighmin);
    line.Read("autolowmax", record.autolowmax);
    return record;
}

int ReadZoneWeight(const CIniFile& ini, EZoneGraph graph, int zone, bool holdsTraceOrForced, int weight)
{
    if (!holdsTraceOrForced)
        return 0;
    // Read leaves weight as it is when the key is absent, which is how the caller's value becomes
    // the fallback.
    CSettingsLine(ini.GetString(CurrentSection(), ZoneKey(zone), "")).Read(WeightKey(graph), weight);
    return weight;
}

int ReadStartWeight(const CIniFile& ini, std::string_view typeKey, EZoneGraph graph, int zone)
{
    int weight = kDefaultStartWeight;
    // Looks in the logfile type's own section, "graphs,timegraph,<typeKey>", not in the view in
    // force.
    CSettingsLine(ini.GetString(GraphSection(typeKey), ZoneKey(zone), "")).Read(WeightKey(graph), weight);
    return weight;
}

bool WriteTimeWeight(CLgvEnvironment& env, int zone, int weight)
{
    SZoneRecord record = ReadZoneRecord(env.settings, zone);
    record.timeweight = weight;
    return WriteFullZoneRecord(env, zone, record);
}

bool WriteCursorWeight(CLgvEnvironment& env, int zone, int weight)
{
    const SZoneRecord stored = ReadZoneRecord(env.settings, zone);
    // Only the cursor weight changes; timeweight, automatic and both fixed scales are carried from
    // the stored line.
    return WriteGraphSetting(env, CurrentSection(), ZoneKey(zone),
                             Sprintf(kCursorZoneRecordFormat, stored.timeweight, weight, stored.automatic,
                                     stored.minscale, stored.maxscale));
}

bool WriteFixedScale(CLgvEnvironment& env, int zone, long minScale, long maxScale)
{
    SZoneRecord record = ReadZoneRecord(env.settings, zone);
    // Fixing the scale turns automatic off; the stored automatic limits are kept for a later
    // WriteAutomaticScale.
    record.automatic = 0;
    record.minscale = minScale;
    record.maxscale = maxScale;
    return WriteFullZoneRecord(env, zone, record);
}

bool WriteAutomaticScale(CLgvEnvironment& env, int zone)
{
    SZoneRecord record = ReadZoneRecord(env.settings, zone);
    record.automatic = 1;
    return WriteFullZoneRecord(env, zone, record);
}

bool ReadAutofit(const CIniFile& ini)
{
    return ini.GetInt(CurrentSection(), "autofit", 0) != 0;
}

bool WriteAutofit(CLgvEnvironment& env, bool on)
{
    // An unchanged switch is neither written nor reported, so false means either no change or a
    // failed write.
    if (ReadAutofit(env.settings) == on)
        return false;
    return WriteGraphSetting(env, CurrentSection(), "autofit", on ? "1" : "0");
}

int ReadMaxZones(const CIniFile& ini)
{
    return ini.GetInt(CurrentSection(), "maxzones", kDefaultMaxZones);
}

std::string ReadCurrentViewName(const CIniFile& ini)
{
    return ini.GetString("graphs", "currentview", "all");
}

bool SetCurrentView(CLgvEnvironment& env, std::string_view name)
{
    // The name is stored first; if that write fails nothing is copied and false is returned.
    if (!WriteGraphSetting(env, "graphs", "currentview", name))
        return false;
    // Taken before the copy, so the comparison below sees the maxzones that CopyView wrote.
    const int previousMaxZones = ReadMaxZones(env.settings);
    const std::string viewSection = GraphSection(name);
    // Even without zone records the copy has already written maxzones, so the result below can
    // still be true.
    if (CopyView(env, viewSection, CurrentSection()) == EViewCopy::NoZones) {
        env.prompter.Message(
            Sprintf("Missing INI configuration for\nzones in section: %-32.32s\n", viewSection.c_str()),
            "SetCurrentView");
    }
    // Read back rather than assumed: a maxzones that could not be written did not change.
    return ReadMaxZones(env.settings) != previousMaxZones;
}

bool SaveCurrentView(CLgvEnvironment& env, int userView)
{
    // User views are numbered 1 to kUserViewCount and stored as "graphs,timegraph,userdefN".
    if (userView < 1 || userView > kUserViewCount)
        return false;
    const std::string currentSection = CurrentSection();
    const EViewCopy copy = CopyView(env, currentSection, GraphSection(Sprintf("userdef%d", userView)));
    if (copy == EViewCopy::NoZones) {
        env.prompter.Message(Sprintf("Missing INI configuration for\nsection: %-32.32s\n", currentSection.c_str()),
                             "SaveCurrentView");
    }
    // A view in force without zone records is reported to the user but still counts as saved.
    return copy != EViewCopy::WriteFailed;
}

std::string_view PresetSection(ESizePreset preset)
{
    // LineWidth, and any value outside the enumerators, give "Line_Widths".
    switch (preset) {
    case ESizePreset::ChannelFont:
        return "Channel_Fonts";
    case ESizePreset::ScaleFont:
        return "Scale_Fonts";
    case ESizePreset::LineWidth:
        break;
    }
    return "Line_Widths";
}

std::string ReadSizePresetName(const CIniFile& ini, ESizePreset preset)
{
    return ini.GetString(PresetSection(preset), "default", "XXX");
}

int ReadSizePreset(const CIniFile& ini, ESizePreset preset)
{
    // The default's value is then used as a key in the same section; with no default the key "XXX"
    // is looked up, giving -9 unless that key exists.
    return ini.GetInt(PresetSection(preset), ReadSizePresetName(ini, preset), -9);
}

std::uint32_t BackgroundColor(bool blackBackground)
{
    return blackBackground ? Rgb(0, 0, 0) : Rgb(255, 255, 255);
}

std::uint32_t GridColor(bool blackBackground)
{
    return blackBackground ? Rgb(96, 96, 96) : Rgb(192, 192, 192);
}

int ReadGhostPercent(const CIniFile& ini)
{
    return ini.GetInt("graphs", "ghost_percent", 0);
}

std::uint32_t GhostColor(std::uint32_t color, int ghostPercent)
{
    return Rgb(GhostComponent(color >> 16 & 0xFF, ghostPercent), GhostComponent(color >> 8 & 0xFF, ghostPercent),
               GhostComponent(color & 0xFF, ghostPercent));
}

std::uint32_t InverseColor(std::uint32_t color)
{
    // Flips every colour bit and masks off the top byte: 0x000000 becomes 0xFFFFFF, 0x606060
    // becomes 0x9F9F9F.
    return ~color & 0xFFFFFF;
}

SZonePlacement PlaceTrace(int recordZone, int maxZones, int zoneCount, bool isTimeChannel,
                          const std::function<bool(int zone)>& zoneHoldsTimeTrace)
{
    // Compared unsigned, so that a negative zone number counts as a large one and ends in the last
    // zone of the view.
    unsigned zone = static_cast<unsigned>(recordZone);
    // Worked case: recordZone 5, maxZones 3, zoneCount 2 gives zone 3, beyond the 2 existing zones
    // but within 20, so the result is drawn in zone 3 with zoneCount 3.
    zone = std::min(zone, static_cast<unsigned>(maxZones));
    // Zone 0 is "auto" that no sensor definition resolved (or a view with maxzones 0). It is no
    // zone to place a trace in; zone 1 keeps the channel in sight rather than losing it.
    if (zone == 0)
        zone = 1;
    const unsigned existing = static_cast<unsigned>(std::max(zoneCount, 0));
    // Example: recordZone -1 with maxZones 99 becomes zone 99; with fewer than 99 existing zones
    // and above 20, nothing is drawn.
    if (zone > existing && zone > static_cast<unsigned>(kMaxGraphZones))
        return {};
    // A time channel aimed at an existing zone that already holds a time trace is not drawn; with
    // an empty callback it is drawn.
    if (isTimeChannel && zone <= existing && zoneHoldsTimeTrace && zoneHoldsTimeTrace(static_cast<int>(zone)))
        return {};
    // zoneCount never shrinks: a trace placed in zone 2 of a 4-zone graph leaves the count at 4.
    return {true, static_cast<int>(zone), static_cast<int>(std::max(zone, existing))};
}

} // namespace rlx
