/*
 * Maps the filter dialog's controls to a filter kind and its parameter text, and back. A kind is
 * found by trying kKindsInTrialOrder, and the first entry whose needed controls are all ticked
 * wins. Parameter text comes from a preset or the typed advanced text, and gets the
 * zero-before-launch suffix. Presets per kind and weight are read from the Filters section on the
 * first Get of CFilterPresetStore and kept after. FilterChoiceRefusal gives the message to show
 * before MakeFilterChoice builds the stored choice, and picture names are built from kind, weight
 * and form.
 */
#include "channels/filter_choice.h"

#include "channels/display_props.h"
#include "core/ini_file.h"
#include "core/sample.h"
#include "core/settings_line.h"
#include "core/text.h"

#include <algorithm>
#include <cctype>

namespace rlx {

// The longest advanced text plus the ",,1" that NormalizeFilterParameter may append still fits the
// record, so ParseDisplayRecord's cut never shortens it.
static_assert(kMaxAdvancedFilterParameter + std::string_view(",,1").size() <=
              CChannelDisplayProps::kMaxFilterParmLength);

namespace {

// The controls each kind needs ticked, tried in this order: the more specific combinations first.
struct SKindControls {
    int kind;
    SFilterControls controls;
};

// Order matters. Kind 1 also matches FollowAverage with half-life ticked, so kind 4 must come
// first. Kind 9 needs both boxes, so it comes before 7 and 8.
constexpr std::array kKindsInTrialOrder{
    SKindControls{10, {.smoothing = ESmoothing::None, .zeroBeforeLaunch = true}},
    SKindControls{4, {.smoothing = ESmoothing::FollowAverage, .halfLife = true}},
    SKindControls{5, {.smoothing = ESmoothing::RemoveDownwardSpikes, .halfLife = true}},
    SKindControls{6, {.smoothing = ESmoothing::RemoveUpwardSpikes, .halfLife = true}},
    SKindControls{1, {.smoothing = ESmoothing::FollowAverage}},
    SKindControls{2, {.smoothing = ESmoothing::RemoveDownwardSpikes}},
    SKindControls{3, {.smoothing = ESmoothing::RemoveUpwardSpikes}},
    SKindControls{9, {.removeSpikes = true, .smoothStaircasing = true}},
    SKindControls{7, {.smoothStaircasing = true}},
    SKindControls{8, {.removeSpikes = true}},
};

// Every box the kind needs is ticked; its smoothing, when it names one, is the one chosen.
bool Selects(const SFilterControls& needed, const SFilterControls& ticked)
{
    // A needed zero-before-launch counts as naming smoothing None, so kind 10 is chosen only when
    // no smoothing is ticked. Kinds 7..9 ignore the smoothing choice.
    const bool smoothingNamed = needed.smoothing != ESmoothing::None || needed.zeroBeforeLaunch;
    return (!smoothingNamed || needed.smoothing == ticked.smoothing) && (!needed.halfLife || ticked.halfLife) &&
           (!needed.zeroBeforeLaunch || ticked.zeroBeforeLaunch) && (!needed.removeSpikes || ticked.removeSpikes) &&
           (!needed.smoothStaircasing || ticked.smoothStaircasing);
}

// Indexed by kind.
constexpr std::array<std::string_view, kFilterKindCount> kPictureBases{
    "FNONE", "FSMOOTH", "FMAX", "FMIN", "FHSMOOTH", "FHMAX", "FHMIN", "FINTERP", "FDESPIKE", "FIDESPIKE", "FZERO"};

// Indexed by the weight's numeric value.
constexpr std::array<std::string_view, 4> kWeightSuffixes{"_L", "_M", "_H", "_A"};

bool IsValidKind(int kind)
{
    return kind >= 0 && kind < kFilterKindCount;
}

// A decimal number with an optional sign, digits and an optional fraction; at least one digit.
bool ConsumeNumber(std::string_view& text)
{
    // Accepts "0.1", ".5", "5." and "-3", rejects "-" and ".", and takes no exponent. The text is
    // only advanced on success.
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    std::size_t digits = 0;
    const auto consumeDigits = [&] {
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            ++at;
            ++digits;
        }
    };
    consumeDigits();
    if (at < text.size() && text[at] == '.') {
        ++at;
        consumeDigits();
    }
    if (digits == 0)
        return false;
    text.remove_prefix(at);
    return true;
}

} // namespace

int FilterKindFromControls(const SFilterControls& controls)
{
    // No entry matching gives kFilterNone.
    for (const SKindControls& candidate : kKindsInTrialOrder) {
        if (Selects(candidate.controls, controls))
            return candidate.kind;
    }
    return kFilterNone;
}

SFilterControls ControlsFromFilter(int kind, std::string_view parameter)
{
    SFilterControls controls;
    // A kind not in the table keeps the default controls.
    for (const SKindControls& candidate : kKindsInTrialOrder) {
        if (candidate.kind == kind)
            controls = candidate.controls;
    }
    // Example: "0.5,,1" cuts at the second comma, size 4, and the rest "1" sets the flag. "0.5,1"
    // has no second comma, so the size is the whole text and the flag stays off.
    const std::size_t secondComma = ParameterUpToSecondComma(parameter).size();
    if (secondComma < parameter.size() && parameter.substr(secondComma + 1) == "1")
        controls.zeroBeforeLaunch = true;
    return controls;
}

bool HasFilterWeight(int kind)
{
    // The windowed and half-life kinds, the ones that take a weight.
    return kind >= 1 && kind <= 6;
}

std::string_view ParameterUpToSecondComma(std::string_view parameter)
{
    const std::size_t first = parameter.find(',');
    if (first == std::string_view::npos)
        return parameter;
    return parameter.substr(0, parameter.find(',', first + 1));
}

// Examples: "0.5" becomes "0.5,,1", "0.5,0.1" becomes "0.5,0.1,1", and text with two or more
// commas is returned as it is.
std::string NormalizeFilterParameter(std::string_view parameter, bool zeroBeforeLaunch)
{
    std::string normalized(parameter);
    if (!zeroBeforeLaunch)
        return normalized;
    switch (std::count(parameter.begin(), parameter.end(), ',')) {
    case 0:
        return normalized + ",,1";
    case 1:
        return normalized + ",1";
    default:
        return normalized;
    }
}

// Accepts a number, optionally followed by a comma and a second number; "0.1," passes, "0.1,,1"
// does not.
bool IsAdvancedFilterParameter(std::string_view text)
{
    text = TrimBlanks(text);
    if (text.size() > kMaxAdvancedFilterParameter)
        return false;
    if (!ConsumeNumber(text))
        return false;
    if (text.empty())
        return true;
    if (text.front() != ',')
        return false;
    text.remove_prefix(1);
    return text.empty() || (ConsumeNumber(text) && text.empty());
}

// ---- Presets ----------------------------------------------------------------------------------------

CFilterPresets CFilterPresets::Read(const CIniFile& settings)
{
    CFilterPresets presets;
    for (int kind = 1; kind < kFilterKindCount; ++kind) {
        for (int weight = 0; weight < kPresetWeights; ++weight) {
            // Keys such as filter1w0; kind 0 is never read, and a missing key leaves that preset
            // empty.
            const std::string value = settings.GetString("Filters", Sprintf("filter%dw%d", kind, weight), "");
            // The parameter runs to the end of the value: it holds commas itself.
            const CSettingsLine line(value, "filterparm");
            if (const std::optional<std::string_view> parameter = line.Find("filterparm"))
                presets.m_presets[kind][weight] = std::string(*parameter);
        }
    }
    return presets;
}

const std::string& CFilterPresets::Preset(int kind, EFilterWeight weight) const
{
    // Static so that the returned reference stays valid for out-of-range kinds and weights.
    static const std::string kNone;
    const auto index = static_cast<std::size_t>(weight);
    if (!IsValidKind(kind) || index >= kPresetWeights)
        return kNone;
    return m_presets[kind][index];
}

std::optional<EFilterWeight> CFilterPresets::MatchWeight(int kind, std::string_view parameter) const
{
    if (!HasFilterWeight(kind))
        return std::nullopt;
    // Only the text up to the second comma is compared, so a zero-before-launch suffix does not
    // stop a match; no preset matching gives Advanced.
    const std::string_view compared = ParameterUpToSecondComma(parameter);
    for (const EFilterWeight weight : {EFilterWeight::Light, EFilterWeight::Medium, EFilterWeight::Heavy}) {
        if (Preset(kind, weight) == compared)
            return weight;
    }
    return EFilterWeight::Advanced;
}

const CFilterPresets& CFilterPresetStore::Get(const CIniFile& settings)
{
    // Read once; later calls ignore their settings argument.
    if (!m_presets)
        m_presets = CFilterPresets::Read(settings);
    return *m_presets;
}

// ---- The choice ---------------------------------------------------------------------------------------

SFilterChoice MakeFilterChoice(const SFilterControls& controls, std::optional<EFilterWeight> weight,
                               std::string_view advancedText, const CFilterPresets& presets)
{
    SFilterChoice choice;
    choice.filter = FilterKindFromControls(controls);
    choice.filterdisable = choice.filter == kFilterNone;
    std::string_view parameter;
    // No weight leaves the parameter empty; a preset is taken for the kind the controls chose.
    if (weight == EFilterWeight::Advanced)
        parameter = TrimBlanks(advancedText);
    else if (weight)
        parameter = presets.Preset(choice.filter, *weight);
    choice.filterparm = NormalizeFilterParameter(parameter, controls.zeroBeforeLaunch);
    return choice;
}

std::optional<std::string> FilterChoiceRefusal(const SFilterControls& controls, std::optional<EFilterWeight> weight,
                                               std::string_view advancedText)
{
    // Checks run in this order and the first failing one is returned.
    if (controls.smoothing != ESmoothing::None && !weight)
        return "Please select a weight for smoothing.";
    if (controls.halfLife && controls.smoothing == ESmoothing::None)
        return "Please select the type of half-life smoothing.  Be sure to select a weight as well.";
    if (controls.smoothing != ESmoothing::None && weight == EFilterWeight::Advanced &&
        !IsAdvancedFilterParameter(advancedText))
        return "Please type the advanced filter weight as a number of seconds, optionally followed by a comma "
               "and an offset in seconds (for example 0.1,0.05).";
    return std::nullopt;
}

std::optional<std::string> FilterUnavailableReason(std::string_view channelName, std::int32_t sampleType,
                                                   bool isContinuous)
{
    const std::string name(channelName);
    if (sampleType == SAMP_BOOL)
        return Sprintf("You can't filter the %s channel\nbecause there are no filters\navailable for switch channels.",
                       name.c_str());
    if (sampleType == SAMP_TIME)
        return Sprintf("You can't filter the %s channel\nbecause it's the horizontal axis.", name.c_str());
    if (!isContinuous)
        return Sprintf("You can't filter the %s channel\nbecause it's not a continuous recording.", name.c_str());
    return std::nullopt;
}

std::string FilterPictureName(int kind, std::optional<EFilterWeight> weight, EPictureForm form)
{
    // An unknown kind gets the no-filter picture.
    if (!IsValidKind(kind))
        kind = kFilterNone;
    std::string name(kPictureBases[static_cast<std::size_t>(kind)]);
    if (form == EPictureForm::Pressed)
        name += 'D';
    else if (form == EPictureForm::Focused)
        name += 'F';
    // Example: kind 1, pressed, with a weight gives "FSMOOTHD" followed by that weight's suffix;
    // kinds 0 and 7..10 get no suffix.
    if (HasFilterWeight(kind) && weight)
        name += kWeightSuffixes[static_cast<std::size_t>(*weight)];
    return name;
}

} // namespace rlx
