#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rlx {

class CIniFile;

// The filter dialog's choice of a channel filter, without the widgets: which controls are ticked, the
// filter kind they select, the parameter text they make and the picture that shows it.

// The smoothing group's radio buttons.
enum class ESmoothing {
    None,
    RemoveUpwardSpikes,   // windowed or half-life minimum
    RemoveDownwardSpikes, // windowed or half-life maximum
    FollowAverage,        // windowed or half-life average
};

// The filter weight group's radio buttons; none ticked until the user picks one.
enum class EFilterWeight {
    Light = 0,
    Medium = 1,
    Heavy = 2,
    Advanced = 3,
};

struct SFilterControls {
    ESmoothing smoothing = ESmoothing::None;
    bool halfLife = false;
    bool zeroBeforeLaunch = false;
    // Only offered for frequency (RPM) channels.
    bool removeSpikes = false;
    bool smoothStaircasing = false;

    bool operator==(const SFilterControls&) const = default;
};

inline constexpr int kFilterKindCount = 11; // 0 (none) to 10
inline constexpr int kFilterNone = 0;
inline constexpr int kFilterAccelerometerZero = 10;

// The first kind, in the order 10, 4, 5, 6, 1, 2, 3, 9, 7, 8, whose controls are all ticked; 0 when none.
[[nodiscard]] int FilterKindFromControls(const SFilterControls& controls);

// The controls that select kind, with the zero-before-launch box from the parameter's third field.
[[nodiscard]] SFilterControls ControlsFromFilter(int kind, std::string_view parameter);

// Kinds 1 to 6 smooth over a window or a half-life whose length is the filter weight.
[[nodiscard]] bool HasFilterWeight(int kind);

// The parameter text up to (not including) its second comma: what the weight and the advanced
// edit compare and show.
[[nodiscard]] std::string_view ParameterUpToSecondComma(std::string_view parameter);

// The zero-before-launch flag is the third field "1": a parameter without a comma gets ",,1", one with
// a single comma ",1"; one with two or more commas stays as it is. Without the flag nothing changes.
[[nodiscard]] std::string NormalizeFilterParameter(std::string_view parameter, bool zeroBeforeLaunch);

// A typed advanced parameter: seconds, optionally followed by a comma and an offset in seconds; short
// enough to take the zero-before-launch field within the record's parameter length.
inline constexpr std::size_t kMaxAdvancedFilterParameter = 256;
[[nodiscard]] bool IsAdvancedFilterParameter(std::string_view text);

// The stored presets of the weights, section "Filters", key "filter%dw%d", value "filterparm=%s".
class CFilterPresets {
public:
    [[nodiscard]] static CFilterPresets Read(const CIniFile& settings);

    // Empty for a kind without presets.
    [[nodiscard]] const std::string& Preset(int kind, EFilterWeight weight) const;
    // The preset weight whose text equals the parameter up to its second comma; Advanced when the kind
    // has weights but none matches; none for a kind without weights.
    [[nodiscard]] std::optional<EFilterWeight> MatchWeight(int kind, std::string_view parameter) const;

private:
    static constexpr int kPresetWeights = 3; // Light, Medium, Heavy
    std::array<std::array<std::string, kPresetWeights>, kFilterKindCount> m_presets;
};

// The presets are read from the settings file once, when the first filter dialog of the program's run
// asks, and kept for the rest of the run.
class CFilterPresetStore {
public:
    [[nodiscard]] const CFilterPresets& Get(const CIniFile& settings);

private:
    std::optional<CFilterPresets> m_presets;
};

// What the dialog hands back to the channel's display record.
struct SFilterChoice {
    int filter = kFilterNone;
    bool filterdisable = true;
    std::string filterparm;

    bool operator==(const SFilterChoice&) const = default;
};

// The choice the dialog's controls make: the kind, the parameter (the weight's preset, the typed advanced
// text, or none without a weight; normalised for zero-before-launch) and whether the filter is off.
// Whatever selects a kind filters, so only kind 0 leaves the filter switched off.
[[nodiscard]] SFilterChoice MakeFilterChoice(const SFilterControls& controls, std::optional<EFilterWeight> weight,
                                             std::string_view advancedText, const CFilterPresets& presets);

// Why the dialog can not close with these controls ("Please select a weight for smoothing."); none when
// it can.
[[nodiscard]] std::optional<std::string> FilterChoiceRefusal(const SFilterControls& controls,
                                                             std::optional<EFilterWeight> weight,
                                                             std::string_view advancedText);

// Why a channel has no filters to choose from (switch, time axis, single value); none when it has.
[[nodiscard]] std::optional<std::string> FilterUnavailableReason(std::string_view channelName, std::int32_t sampleType,
                                                                 bool isContinuous);

// The picture of a filter: "FSMOOTH_L" and the like, by kind and (for the smoothing kinds) weight.
enum class EPictureForm { Normal, Pressed, Focused };
[[nodiscard]] std::string FilterPictureName(int kind, std::optional<EFilterWeight> weight,
                                            EPictureForm form = EPictureForm::Normal);

} // namespace rlx
