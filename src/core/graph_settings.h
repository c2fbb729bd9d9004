#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace rlx {

class CIniFile;
struct CLgvEnvironment;

// How the graph window is divided and coloured. Everything lives in the settings file and is read
// afresh each time: the zone records and switches of the view in force ("current"), the stored
// views, the size presets and the colours derived from the presentation switches.

inline constexpr std::string_view kGraphName = "timegraph";
inline constexpr std::string_view kCurrentViewPart = "current";
inline constexpr int kDefaultMaxZones = 99;
inline constexpr int kMaxZoneRecords = 99; // zone1 .. zone99
inline constexpr int kMaxGraphZones = 20;  // zones a graph makes on demand
inline constexpr int kDefaultStartWeight = 100;
inline constexpr int kUserViewCount = 5;

// "graphs,timegraph,<part>", part being a logfile type key, "current" or a view name.
[[nodiscard]] std::string GraphSection(std::string_view part);

// Writes one value of these sections. A settings file that can not be written still shows the graphs
// as they are, so a failure only leaves a debug line; false then.
[[nodiscard]] bool WriteGraphSetting(CLgvEnvironment& env, std::string_view section, std::string_view key,
                                     std::string_view value);

// Where the sensor definition of a Runlogix input puts its channel when the record leaves zone or
// band on auto.
struct SSensorPlacement {
    int defzone = 0;
    int defsubzonetop = 0;
    int defsubzonebottom = 0;
    bool operator==(const SSensorPlacement&) const = default;
};

// ---- Zone records of the view in force -----------------------------------------------------------

enum class EZoneGraph { Time, Cursor };

// Weights are cumulative lower boundaries in ten-thousandths of the graph height from the top; 0
// collapses the zone. Scales are in raw sample units.
struct SZoneRecord {
    int timeweight = kDefaultStartWeight;
    int cursorweight = kDefaultStartWeight;
    int automatic = 1;
    long minscale = -327670000;
    long maxscale = 327670000;
    long autohighmin = 327670000; // the automatic bottom never lies above this
    long autolowmax = -327670000; // the automatic top never lies below this

    bool operator==(const SZoneRecord&) const = default;
};

// The stored record of zone n of "current"; absent keys keep the defaults.
[[nodiscard]] SZoneRecord ReadZoneRecord(const CIniFile& ini, int zone);

// The weight a zone shows: 0 for a zone without traces (unless forced), otherwise the weight stored
// in "current", or weight itself when none is stored.
[[nodiscard]] int ReadZoneWeight(const CIniFile& ini, EZoneGraph graph, int zone, bool holdsTraceOrForced, int weight);

// The weight a newly made zone starts with: the logfile type's own "zone%d" weight, else 100.
[[nodiscard]] int ReadStartWeight(const CIniFile& ini, std::string_view typeKey, EZoneGraph graph, int zone);

// Each write rewrites the zone's record in "current", carrying the stored fields the graph does not
// own. The time graph keeps the whole record; the cursor graph writes only weights and fixed scale,
// so the automatic limits go back to their defaults. False when the settings file was not written.
[[nodiscard]] bool WriteTimeWeight(CLgvEnvironment& env, int zone, int weight);
[[nodiscard]] bool WriteCursorWeight(CLgvEnvironment& env, int zone, int weight);
[[nodiscard]] bool WriteFixedScale(CLgvEnvironment& env, int zone, long minScale, long maxScale);
[[nodiscard]] bool WriteAutomaticScale(CLgvEnvironment& env, int zone);

// The cursor graph sizes its zones to their rows instead of by cursorweight.
[[nodiscard]] bool ReadAutofit(const CIniFile& ini);
// Stores the switch only when it changes; true then, and the cursor graph repaints.
[[nodiscard]] bool WriteAutofit(CLgvEnvironment& env, bool on);

// Record zone numbers above it are drawn in this zone; read when a graph is made.
[[nodiscard]] int ReadMaxZones(const CIniFile& ini);

// ---- Views ---------------------------------------------------------------------------------------

// The name of the view last made the one in force ("all" when none was).
[[nodiscard]] std::string ReadCurrentViewName(const CIniFile& ini);

// Makes the named view the one in force by copying its maxzones and zone records into "current".
// True when maxzones changed: zone numbers are fixed when graphs are built, so the caller then
// posts "Close and Reopen all Logfiles"; otherwise redrawing the views is enough.
[[nodiscard]] bool SetCurrentView(CLgvEnvironment& env, std::string_view name);

// Stores the view in force as user view n (1..5). Zone records the target held beyond the copied
// ones stay. False for another n or when the settings file was not written.
[[nodiscard]] bool SaveCurrentView(CLgvEnvironment& env, int userView);

// ---- Size presets --------------------------------------------------------------------------------

enum class ESizePreset {
    ChannelFont, // character height of channel names, values and buttons
    ScaleFont,   // character height of scale and time-axis labels
    LineWidth,   // pen width of every trace
};

// "Channel_Fonts", "Scale_Fonts" or "Line_Widths".
[[nodiscard]] std::string_view PresetSection(ESizePreset preset);
// The preset the section's "default" key names ("Small", "Medium", "Large"; "XXX" when none).
[[nodiscard]] std::string ReadSizePresetName(const CIniFile& ini, ESizePreset preset);
// The number of the preset the section's "default" key names; -9 when that preset has no key.
[[nodiscard]] int ReadSizePreset(const CIniFile& ini, ESizePreset preset);

// ---- Colours (0xRRGGBB) --------------------------------------------------------------------------

[[nodiscard]] std::uint32_t BackgroundColor(bool blackBackground);
[[nodiscard]] std::uint32_t GridColor(bool blackBackground);
[[nodiscard]] int ReadGhostPercent(const CIniFile& ini);
// The colour of a trace of an overlaid logfile that is not in front: 100 keeps the colour, 0 turns
// it white, more than 100 darkens it towards black; components above 252 stay as they are.
[[nodiscard]] std::uint32_t GhostColor(std::uint32_t color, int ghostPercent);
[[nodiscard]] std::uint32_t InverseColor(std::uint32_t color);

// ---- Placing a trace -----------------------------------------------------------------------------

struct SZonePlacement {
    bool drawn = false;
    int zone = 0;      // 1-based zone that receives the trace
    int zoneCount = 0; // zones the graph must hold; the new ones start with ReadStartWeight
};

// Where the trace of a channel whose record names recordZone goes, in a graph that holds zoneCount
// zones. Zones are made on demand up to 20; a zone holds at most one trace of a time channel, so
// zoneHoldsTimeTrace is asked about an existing target zone when the channel is a time channel.
[[nodiscard]] SZonePlacement PlaceTrace(int recordZone, int maxZones, int zoneCount, bool isTimeChannel,
                                        const std::function<bool(int zone)>& zoneHoldsTimeTrace);

} // namespace rlx
