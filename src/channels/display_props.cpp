/*
 * Reads, stores and applies one channel's display record. A stored line is parsed over the
 * defaults, and its colours are byte-swapped between the stored form and 0xRRGGBB. Its filter text
 * is parsed into the numbers the channel keeps. GetChannelProperties reads and then applies.
 * SetChannelProperties applies first, then writes only a record that differs from the stored one,
 * and reports whether graphs need a rebuild or only a redraw. ResolveChannelProperties fills zones
 * left on auto from the sensor placement of Runlogix channels.
 */
#include "channels/display_props.h"

#include "channels/channel.h"
#include "core/environment.h"
#include "core/graph_settings.h"
#include "core/ini_file.h"
#include "core/logfile_type.h"
#include "core/settings_line.h"
#include "core/text.h"
#include "platform/prompter.h"

namespace rlx {

namespace {

// filterparm is the last key and printed with %s, so commas in it end up at the line's end, where
// the reader takes the rest of the line as its value.
constexpr const char* kRecordFormat =
    "zone=%d,subzonetop=%d,subzonebottom=%d,color=%ld,colorifblackbackground=%ld,style=%d,width=%d,drawenable=%d,"
    "filter=%d,filterdisable=%d,filterparm=%s";

// Stored flags are on only when they hold exactly 1.
void ReadFlag(const CSettingsLine& line, std::string_view key, bool& flag)
{
    // Starting from the current flag keeps it when the key is missing; a stored 2 turns the flag
    // off.
    int stored = flag ? 1 : 0;
    line.Read(key, stored);
    flag = stored == 1;
}

void ReadColor(const CSettingsLine& line, std::string_view key, std::uint32_t& color)
{
    // Converted to the stored form and back, so that a missing or unreadable value keeps the colour.
    long stored = static_cast<long>(SwapRedAndBlue(color));
    line.Read(key, stored);
    color = SwapRedAndBlue(static_cast<std::uint32_t>(stored));
}

// style, width, drawenable and filterdisable are left out, so a change to only these gives a
// redraw and not a rebuild.
bool NeedsRebuild(const CChannelDisplayProps& a, const CChannelDisplayProps& b)
{
    return a.zone != b.zone || a.subzonetop != b.subzonetop || a.subzonebottom != b.subzonebottom ||
           a.color != b.color || a.colorifblackbackground != b.colorifblackbackground || a.filter != b.filter ||
           a.filterparm != b.filterparm;
}

// The stored record over the defaults, with the preset line width. False when the channel has no
// record; the user hears of that once per channel, as records are read again at every paint.
bool ReadStoredRecord(CChannelDisplayProps& record, CLgvChannel& channel, CLgvEnvironment& env, const char* caption)
{
    // Reset first, so a channel without a record yields the defaults rather than the caller's old
    // values.
    record = CChannelDisplayProps{};
    const std::string section = GraphSection(channel.GetTypeKey());
    const std::string& name = channel.GetName();
    const std::string line = env.settings.GetString(section, name, "");
    // A stored empty value counts as no record, the same as a missing key.
    if (line.empty()) {
        if (channel.TakeMissingRecordNotice()) {
            env.prompter.Message(
                Sprintf("Missing INI configuration for channel\nsection: %-32.32s\nkeyword: %-32.32s\n",
                        section.c_str(), name.c_str()),
                caption);
        }
        return false;
    }
    ParseDisplayRecord(line, record);
    // Overwrites any stored width, so the preset line width always wins.
    record.width = ReadSizePreset(env.settings, ESizePreset::LineWidth);
    return true;
}

} // namespace

std::uint32_t SwapRedAndBlue(std::uint32_t color)
{
    // Example: 0x112233 becomes 0x332211; bits above the low 24 are dropped.
    return (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
}

void ParseDisplayRecord(std::string_view text, CChannelDisplayProps& record)
{
    const CSettingsLine line(text, "filterparm");
    line.Read("zone", record.zone);
    line.Read("subzonetop", record.subzonetop);
    line.Read("subzonebottom", record.subzonebottom);
    ReadColor(line, "color", record.color);
    ReadColor(line, "colorifblackbackground", record.colorifblackbackground);
    line.Read("style", record.style);
    line.Read("width", record.width);
    ReadFlag(line, "drawenable", record.drawenable);
    line.Read("filter", record.filter);
    ReadFlag(line, "filterdisable", record.filterdisable);
    // Cut to kMaxFilterParmLength (259) characters.
    if (const std::optional<std::string_view> parm = line.Find("filterparm"))
        record.filterparm = std::string(parm->substr(0, CChannelDisplayProps::kMaxFilterParmLength));
}

std::string FormatDisplayRecord(const CChannelDisplayProps& record)
{
    // Flags go out as 1 or 0, matching ReadFlag's exactly-1 rule.
    return Sprintf(kRecordFormat, record.zone, record.subzonetop, record.subzonebottom,
                   static_cast<long>(SwapRedAndBlue(record.color)),
                   static_cast<long>(SwapRedAndBlue(record.colorifblackbackground)), record.style, record.width,
                   record.drawenable ? 1 : 0, record.filter, record.filterdisable ? 1 : 0, record.filterparm.c_str());
}

std::uint32_t TraceColor(const CChannelDisplayProps& record, bool blackBackground)
{
    return blackBackground ? record.colorifblackbackground : record.color;
}

SFilterNumbers ParseFilterNumbers(int filterCode, std::string_view filterParm)
{
    // Trace for code 1 and "0.5,,1": width 0.5, the comma, an empty offset that stays 0.0, the
    // second comma, zero 1.
    SFilterNumbers numbers;
    std::string_view text = filterParm;
    // Each field is taken only when everything before it was read; the rest keep their start values.
    if (filterCode >= 1 && filterCode <= 3) {
        // An empty offset keeps its start value: the filter dialog writes a width without offset and
        // zero before launch as "0.5,,1".
        static_cast<void>(ScanFloat(text, numbers.width) && ScanLiteral(text, ',') &&
                          (ScanFloat(text, numbers.offset) || text.starts_with(',')) && ScanLiteral(text, ',') &&
                          ScanInt(text, numbers.zero));
    } else if (filterCode >= 4 && filterCode <= 6) {
        // Kinds 4..6 read no offset: in "2,0.1,1" the second literal comma fails at "0.1", so zero
        // stays 0.
        static_cast<void>(ScanFloat(text, numbers.halfLife) && ScanLiteral(text, ',') && ScanLiteral(text, ',') &&
                          ScanInt(text, numbers.zero));
    }
    return numbers;
}

void GetChannelProperties(CChannelDisplayProps& record, CLgvChannel* channel, CLgvEnvironment& env)
{
    record = CChannelDisplayProps{};
    if (!channel)
        return;
    // Without a stored record the defaults apply; the reader has been told.
    ReadStoredRecord(record, *channel, env, "GetChannelProperties");
    // Applied even without a stored record, so the channel takes the defaults.
    ApplyChannelProperties(record, *channel);
}

int SetChannelProperties(const CChannelDisplayProps& record, CLgvChannel& channel, CLgvEnvironment& env)
{
    // Applied before the comparison, so the channel shows the record even when nothing is written.
    ApplyChannelProperties(record, channel);
    CChannelDisplayProps stored;
    // The comparison covers every field. The stored width is the preset, so a record whose width
    // differs from it counts as a change.
    if (!ReadStoredRecord(stored, channel, env, "SetChannelProperties") || stored == record)
        return kPropertiesUnchanged;
    // A failed write is reported as unchanged.
    if (!WriteGraphSetting(env, GraphSection(channel.GetTypeKey()), channel.GetName(), FormatDisplayRecord(record)))
        return kPropertiesUnchanged;
    return NeedsRebuild(stored, record) ? kPropertiesRebuild : kPropertiesRedraw;
}

bool StoreChannelPropertiesAs(const CChannelDisplayProps& record, const CLgvChannel& channel, std::string_view newName,
                              CLgvEnvironment& env)
{
    // Writes under newName in the same type section; the record under the current name is left in
    // place.
    return WriteGraphSetting(env, GraphSection(channel.GetTypeKey()), newName, FormatDisplayRecord(record));
}

void ApplyChannelProperties(const CChannelDisplayProps& record, CLgvChannel& channel)
{
    channel.SetDrawEnable(record.drawenable);
    // The record stores a disable switch, the channel a use switch, hence the negation.
    channel.SetUseFiltered(!record.filterdisable);
    channel.SetFilterCode(record.filter);
    channel.SetFilterParm(record.filterparm);
    const SFilterNumbers numbers = ParseFilterNumbers(record.filter, record.filterparm);
    channel.SetFilterNumbers(numbers.width, numbers.offset, numbers.halfLife, numbers.zero);
}

void ResolveChannelProperties(CChannelDisplayProps& record, CLgvChannel* channel, CLgvEnvironment& env,
                              const CSensorPlacementSource* sensors)
{
    GetChannelProperties(record, channel, env);
    // Nothing to fill when neither zone nor band top is on auto, or the channel is not of a
    // Runlogix logfile.
    if (!channel || !sensors || (record.zone != 0 && record.subzonetop != 0) ||
        channel->GetTypeKey() != TypeKey(ELogfileType::Runlogix))
        return;
    const std::optional<SSensorPlacement> placement = sensors->FindSensorPlacement(*channel);
    if (!placement)
        return;
    if (record.zone == 0)
        record.zone = placement->defzone;
    if (record.subzonetop == 0) {
        // Top and bottom are taken together: a stored bottom is replaced whenever the top is on
        // auto.
        record.subzonetop = placement->defsubzonetop;
        record.subzonebottom = placement->defsubzonebottom;
    }
}

} // namespace rlx
