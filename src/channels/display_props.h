#pragma once

#include "core/graph_settings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rlx {

class CLgvChannel;
struct CLgvEnvironment;

// How one channel of one logfile type is drawn and filtered; kept in the settings file as one line
// under the channel's name in the section "graphs,timegraph,<type key>".
struct CChannelDisplayProps {
    static constexpr std::size_t kMaxFilterParmLength = 259;

    int zone = 6;            // 1..99; 0 means auto
    int subzonetop = 0;      // percent of the zone height from its bottom; 0 means auto
    int subzonebottom = 0;   // percent of the zone height from its bottom
    std::uint32_t color = 0; // 0xRRGGBB
    int style = 0;
    int width = 0;
    bool drawenable = true;
    std::uint32_t colorifblackbackground = 0; // 0xRRGGBB
    int filter = 0;
    bool filterdisable = true;
    std::string filterparm;

    bool operator==(const CChannelDisplayProps&) const = default;
};

// The settings file keeps colours with red in the low byte; the record keeps them as 0xRRGGBB.
// Swapping the outer bytes converts either way.
[[nodiscard]] std::uint32_t SwapRedAndBlue(std::uint32_t color);

// Takes the fields whose keys the stored line holds; a value that does not parse leaves its field.
void ParseDisplayRecord(std::string_view line, CChannelDisplayProps& record);
// The one-line stored form; filterparm comes last, so it may hold commas.
[[nodiscard]] std::string FormatDisplayRecord(const CChannelDisplayProps& record);

// The trace colour for the background in use.
[[nodiscard]] std::uint32_t TraceColor(const CChannelDisplayProps& record, bool blackBackground);

// What the filter engine reads from the parameter text: window width and offset for the windowed
// kinds 1..3, half-life for kinds 4..6, and for both the zero-before-launch flag.
struct SFilterNumbers {
    float width = 1.0f;
    float offset = 0.0f;
    float halfLife = 1.0f;
    int zero = 0;

    bool operator==(const SFilterNumbers&) const = default;
};
// Fields the text does not reach keep their start values; other kinds take no parameters.
[[nodiscard]] SFilterNumbers ParseFilterNumbers(int filterCode, std::string_view filterParm);

// Reads the channel's record (defaults, and once per channel a message when it has none) and
// applies it to the channel. A null channel gets the defaults only.
void GetChannelProperties(CChannelDisplayProps& record, CLgvChannel* channel, CLgvEnvironment& env);

// Results of SetChannelProperties: callers rebuild the graphs on a rebuild and only redraw on a redraw.
inline constexpr int kPropertiesUnchanged = 0;
inline constexpr int kPropertiesRedraw = 1;
inline constexpr int kPropertiesRebuild = 2;

// Stores the record when it differs from the stored one, and applies it to the channel in any case.
// Unchanged also when the channel has no stored record (which is said once) or the file can not
// be written: nothing was stored then.
[[nodiscard]] int SetChannelProperties(const CChannelDisplayProps& record, CLgvChannel& channel, CLgvEnvironment& env);

// Stores the record under the name the channel takes when its logfile opens next, after its sensor was
// renamed, so that the renamed channel keeps its zone, colour and filter. False when it could not be
// written (the user was told).
[[nodiscard]] bool StoreChannelPropertiesAs(const CChannelDisplayProps& record, const CLgvChannel& channel,
                                            std::string_view newName, CLgvEnvironment& env);

// Sets the channel's draw flag, filter switch, filter kind and parameter text, and the filter
// numbers parsed from that text.
void ApplyChannelProperties(const CChannelDisplayProps& record, CLgvChannel& channel);

// The configuration of the open logfile answers this; without a configuration there is none.
class CSensorPlacementSource {
public:
    virtual ~CSensorPlacementSource() = default;
    [[nodiscard]] virtual std::optional<SSensorPlacement> FindSensorPlacement(const CLgvChannel& channel) const = 0;
};

// The record as graphs use it: GetChannelProperties, then, for a channel of a Runlogix logfile, a
// zone or band left on auto is taken from the sensor definition of its input. sensors may be null.
void ResolveChannelProperties(CChannelDisplayProps& record, CLgvChannel* channel, CLgvEnvironment& env,
                              const CSensorPlacementSource* sensors);

} // namespace rlx
