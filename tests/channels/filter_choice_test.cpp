/*
 * Tests the pure functions behind a channel's filter choice. They map the smoothing choice and
 * tick boxes to a numbered filter kind and back, and shape the parameter text that carries the
 * zero-before-launch flag as a third comma field. They also read weight presets from an ini file's
 * [Filters] section, build or refuse a choice, and name the button pictures. Table cases run
 * through parameterised suites. The preset tests share a fixture that writes a fresh ini file into
 * a temporary folder.
 */
#include "channels/filter_choice.h"

#include "core/ini_file.h"
#include "core/sample.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace rlx {
namespace {

using enum ESmoothing;

// ---- Kind from controls ---------------------------------------------------------------------------

struct SKindCase {
    const char* name;
    SFilterControls controls;
    // The filter kind expected for the controls, from 0 (none) to 10 (zero only).
    int kind;
};

class FilterKindFromControlsTest : public ::testing::TestWithParam<SKindCase> {};

TEST_P(FilterKindFromControlsTest, TakesTheFirstKindWhoseControlsAreAllTicked)
{
    EXPECT_EQ(FilterKindFromControls(GetParam().controls), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, FilterKindFromControlsTest,
    ::testing::Values(SKindCase{"Nothing", {}, 0}, SKindCase{"Average", {.smoothing = FollowAverage}, 1},
                      SKindCase{"DownwardSpikes", {.smoothing = RemoveDownwardSpikes}, 2},
                      SKindCase{"UpwardSpikes", {.smoothing = RemoveUpwardSpikes}, 3},
                      SKindCase{"HalfLifeAverage", {.smoothing = FollowAverage, .halfLife = true}, 4},
                      SKindCase{"HalfLifeMaximum", {.smoothing = RemoveDownwardSpikes, .halfLife = true}, 5},
                      SKindCase{"HalfLifeMinimum", {.smoothing = RemoveUpwardSpikes, .halfLife = true}, 6},
                      SKindCase{"Staircasing", {.smoothStaircasing = true}, 7},
                      SKindCase{"Spikes", {.removeSpikes = true}, 8},
                      SKindCase{"StaircasingAndSpikes", {.removeSpikes = true, .smoothStaircasing = true}, 9},
                      SKindCase{"ZeroOnly", {.zeroBeforeLaunch = true}, 10},
                      // the zero box with a smoothing rides on the smoothing's kind, as its third parameter field
                      SKindCase{"ZeroWithAverage", {.smoothing = FollowAverage, .zeroBeforeLaunch = true}, 1},
                      // the smoothing kinds come before the RPM options, and zero with None before everything
                      SKindCase{"AverageBeforeSpikes", {.smoothing = FollowAverage, .removeSpikes = true}, 1},
                      SKindCase{"ZeroBeforeSpikes", {.zeroBeforeLaunch = true, .removeSpikes = true}, 10},
                      SKindCase{"HalfLifeWithoutSmoothing", {.halfLife = true}, 0}),
    [](const ::testing::TestParamInfo<SKindCase>& testCase) { return std::string(testCase.param.name); });

TEST(FilterControls, EveryKindOpensWithTheControlsThatSelectIt)
{
    // A round trip for every kind: the controls rebuilt from a kind with an empty parameter must
    // select that same kind again.
    for (int kind = 0; kind < kFilterKindCount; ++kind)
        EXPECT_EQ(FilterKindFromControls(ControlsFromFilter(kind, "")), kind) << kind;
}

TEST(FilterControls, TheZeroBoxIsTickedByAThirdParameterFieldOfOne)
{
    // A third field of 1 ticks the box even when the second field is empty. A third field of 0, or
    // none at all, leaves it clear. Kind 10 ticks it by itself with no parameter.
    EXPECT_TRUE(ControlsFromFilter(1, "0.05,0.025,1").zeroBeforeLaunch);
    EXPECT_TRUE(ControlsFromFilter(4, "0.5,,1").zeroBeforeLaunch);
    EXPECT_FALSE(ControlsFromFilter(1, "0.05,0.025,0").zeroBeforeLaunch);
    EXPECT_FALSE(ControlsFromFilter(1, "0.05,0.025").zeroBeforeLaunch);
    EXPECT_TRUE(ControlsFromFilter(10, "").zeroBeforeLaunch);
}

// ---- Parameter text ---------------------------------------------------------------------------------

struct SNormalizeCase {
    const char* parameter;
    // Whether the zero-before-launch box is ticked.
    bool zero;
    const char* normalized;
};

class NormalizeFilterParameterTest : public ::testing::TestWithParam<SNormalizeCase> {};

TEST_P(NormalizeFilterParameterTest, AddsTheZeroFlagAsTheThirdField)
{
    EXPECT_EQ(NormalizeFilterParameter(GetParam().parameter, GetParam().zero), GetParam().normalized);
}

INSTANTIATE_TEST_SUITE_P(Parameters, NormalizeFilterParameterTest,
                         ::testing::Values(SNormalizeCase{"0.5", true, "0.5,,1"}, SNormalizeCase{"", true, ",,1"},
                                           SNormalizeCase{"0.025,", true, "0.025,,1"},
                                           SNormalizeCase{"0.05,0.025", true, "0.05,0.025,1"},
                                           SNormalizeCase{"0.05,0.025,0", true, "0.05,0.025,0"},
                                           SNormalizeCase{"0.5", false, "0.5"},
                                           SNormalizeCase{"0.05,0.025", false, "0.05,0.025"}));

TEST(FilterParameter, IsComparedUpToItsSecondComma)
{
    // Cutting before the second comma drops the zero flag, so a stored "0.05,0.025,1" still
    // compares equal to the preset "0.05,0.025". "0.5,,1" keeps its trailing comma.
    EXPECT_EQ(ParameterUpToSecondComma("0.05,0.025,1"), "0.05,0.025");
    EXPECT_EQ(ParameterUpToSecondComma("0.5,,1"), "0.5,");
    EXPECT_EQ(ParameterUpToSecondComma("0.5"), "0.5");
}

TEST(FilterParameter, AdvancedTextIsSecondsWithAnOptionalOffset)
{
    // Surrounding spaces, a trailing comma, a signed offset and a leading dot are all accepted. An
    // empty text, letters, a semicolon, a third field, an exponent, a leading comma or a lone dot
    // are refused.
    for (const char* good : {"0.5", " 0.1,0.05 ", "0.025,", "2", "0.1,-0.05", ".5"})
        EXPECT_TRUE(IsAdvancedFilterParameter(good)) << good;
    for (const char* bad : {"", "abc", "0.1;0.05", "0.1,0.05,1", "0.1,x", "1e3", ",0.1", "."})
        EXPECT_FALSE(IsAdvancedFilterParameter(bad)) << bad;
    // One character over kMaxAdvancedFilterParameter is refused even though every character is a
    // digit.
    EXPECT_FALSE(IsAdvancedFilterParameter(std::string(kMaxAdvancedFilterParameter + 1, '1')));
}

// ---- Presets ------------------------------------------------------------------------------------------

class FilterPresetsTest : public ::testing::Test {
protected:
    // Each key is filter<kind>w<weight>, with weight 0, 1 and 2 for light, medium and heavy. The
    // preset is the text after "filterparm=". m_folder is declared before m_ini, so it is built
    // first and already holds the file when m_ini opens it.
    FilterPresetsTest()
        : m_ini(m_folder.Write("Runlogix.ini", "[Filters]\n"
                                               "filter1w0=filterparm=0.05,0.025\n"
                                               "filter1w1=filterparm=0.1,0.05\n"
                                               "filter1w2=filterparm=0.25,0.125\n"
                                               "filter4w0=filterparm=0.025,\n"
                                               "filter4w1=filterparm=0.05,\n"))
    {
    }

    test::CTempFolder m_folder;
    CIniFile m_ini;
};

TEST_F(FilterPresetsTest, KeepTheWholeParameterWithItsCommas)
{
    const CFilterPresets presets = CFilterPresets::Read(m_ini);
    // The whole value is returned, commas included. A missing key, a kind without presets or the
    // Advanced weight gives an empty text.
    EXPECT_EQ(presets.Preset(1, EFilterWeight::Heavy), "0.25,0.125");
    EXPECT_EQ(presets.Preset(4, EFilterWeight::Light), "0.025,");
    EXPECT_EQ(presets.Preset(4, EFilterWeight::Heavy), "");
    EXPECT_EQ(presets.Preset(7, EFilterWeight::Light), "");
    EXPECT_EQ(presets.Preset(1, EFilterWeight::Advanced), "");
}

TEST_F(FilterPresetsTest, TheWeightIsThePresetTheParameterStartsWith)
{
    const CFilterPresets presets = CFilterPresets::Read(m_ini);
    // The comparison ignores a third field. A kind-1 text that matches none of its presets, even
    // an empty one, is Advanced. Kind 8, which has no presets here, gets nullopt instead.
    EXPECT_EQ(presets.MatchWeight(1, "0.1,0.05"), EFilterWeight::Medium);
    EXPECT_EQ(presets.MatchWeight(1, "0.1,0.05,1"), EFilterWeight::Medium);
    EXPECT_EQ(presets.MatchWeight(4, "0.025,,1"), EFilterWeight::Light);
    EXPECT_EQ(presets.MatchWeight(1, "0.5,,1"), EFilterWeight::Advanced);
    EXPECT_EQ(presets.MatchWeight(1, ""), EFilterWeight::Advanced);
    EXPECT_EQ(presets.MatchWeight(8, "0.1,0.05"), std::nullopt);
}

TEST_F(FilterPresetsTest, AreReadOnceForTheRunOfTheProgram)
{
    // The store keeps the presets it read first. A later change to the ini file is not seen
    // through the same store.
    CFilterPresetStore store;
    EXPECT_EQ(store.Get(m_ini).Preset(1, EFilterWeight::Light), "0.05,0.025");
    ASSERT_TRUE(m_ini.WriteString("Filters", "filter1w0", "filterparm=0.07,0.035"));
    EXPECT_EQ(store.Get(m_ini).Preset(1, EFilterWeight::Light), "0.05,0.025");
}

// ---- The choice and its refusals ----------------------------------------------------------------------

TEST_F(FilterPresetsTest, TheChoiceTakesThePresetOfTheChosenKind)
{
    const CFilterPresets presets = CFilterPresets::Read(m_ini);
    // For a preset weight, the typed advanced text is not used.
    EXPECT_EQ(MakeFilterChoice({.smoothing = FollowAverage}, EFilterWeight::Medium, "ignored", presets),
              (SFilterChoice{1, false, "0.1,0.05"}));
    EXPECT_EQ(MakeFilterChoice({.smoothing = FollowAverage, .halfLife = true}, EFilterWeight::Light, "", presets),
              (SFilterChoice{4, false, "0.025,"}));
}

TEST_F(FilterPresetsTest, AdvancedWithZeroBeforeLaunchStoresTheTypedTextAndTheFlag)
{
    const CFilterPresets presets = CFilterPresets::Read(m_ini);
    // The typed text is normalised with the zero flag, so "0.5" is stored as "0.5,,1".
    EXPECT_EQ(MakeFilterChoice({.smoothing = FollowAverage, .zeroBeforeLaunch = true}, EFilterWeight::Advanced, "0.5",
                               presets),
              (SFilterChoice{1, false, "0.5,,1"}));
}

TEST_F(FilterPresetsTest, OnlyNoKindAtAllLeavesTheFilterOff)
{
    const CFilterPresets presets = CFilterPresets::Read(m_ini);
    // Only empty controls turn the filter off. The zero box alone is kind 10 with ",,1", and spike
    // removal alone is kind 8 with no parameter.
    EXPECT_EQ(MakeFilterChoice({}, std::nullopt, "", presets), (SFilterChoice{0, true, ""}));
    EXPECT_EQ(MakeFilterChoice({.zeroBeforeLaunch = true}, std::nullopt, "", presets),
              (SFilterChoice{10, false, ",,1"}));
    EXPECT_EQ(MakeFilterChoice({.removeSpikes = true}, std::nullopt, "", presets), (SFilterChoice{8, false, ""}));
    // a smoothing chosen for an RPM channel filters it too
    EXPECT_EQ(MakeFilterChoice({.smoothing = FollowAverage, .removeSpikes = true}, EFilterWeight::Light, "", presets),
              (SFilterChoice{1, false, "0.05,0.025"}));
}

struct SRefusalCase {
    const char* name;
    SFilterControls controls;
    std::optional<EFilterWeight> weight;
    const char* advanced;
    const char* message; // null: accepted
};

class FilterChoiceRefusalTest : public ::testing::TestWithParam<SRefusalCase> {};

TEST_P(FilterChoiceRefusalTest, SaysWhatIsMissing)
{
    // nullopt means the choice is accepted; otherwise it holds the message to show.
    const std::optional<std::string> refusal =
        FilterChoiceRefusal(GetParam().controls, GetParam().weight, GetParam().advanced);
    if (GetParam().message == nullptr)
        EXPECT_EQ(refusal, std::nullopt);
    else
        EXPECT_EQ(refusal, std::string(GetParam().message));
}

// A weight, even Advanced with text that isn't a number, is checked only when a smoothing is
// chosen. With no kind at all, nothing is refused.
INSTANTIATE_TEST_SUITE_P(
    Choices, FilterChoiceRefusalTest,
    ::testing::Values(
        SRefusalCase{"SmoothingWithoutWeight",
                     {.smoothing = RemoveUpwardSpikes},
                     std::nullopt,
                     "",
                     "Please select a weight for smoothing."},
        SRefusalCase{"HalfLifeWithoutSmoothing",
                     {.halfLife = true},
                     EFilterWeight::Light,
                     "",
                     "Please select the type of half-life smoothing.  Be sure to select a weight as well."},
        SRefusalCase{"AdvancedWithLetters",
                     {.smoothing = FollowAverage},
                     EFilterWeight::Advanced,
                     "fast",
                     "Please type the advanced filter weight as a number of seconds, optionally followed by a comma "
                     "and an offset in seconds (for example 0.1,0.05)."},
        SRefusalCase{"SmoothingWithWeight", {.smoothing = FollowAverage}, EFilterWeight::Heavy, "", nullptr},
        SRefusalCase{"AdvancedNumber", {.smoothing = FollowAverage}, EFilterWeight::Advanced, "0.5", nullptr},
        SRefusalCase{"NoSmoothingIgnoresTheWeight", {.removeSpikes = true}, EFilterWeight::Advanced, "x", nullptr},
        SRefusalCase{"Nothing", {}, std::nullopt, "", nullptr}),
    [](const ::testing::TestParamInfo<SRefusalCase>& testCase) { return std::string(testCase.param.name); });

TEST(FilterUnavailable, SwitchesTimeAxesAndSingleValuesHaveNoFilters)
{
    // The third argument says whether the channel is a continuous recording. Only a channel that
    // is neither a switch nor the time axis, and is continuous, gets nullopt.
    EXPECT_EQ(FilterUnavailableReason("Switch 1", SAMP_BOOL, true),
              "You can't filter the Switch 1 channel\nbecause there are no filters\navailable for switch channels.");
    EXPECT_EQ(FilterUnavailableReason("TIME", SAMP_TIME, true),
              "You can't filter the TIME channel\nbecause it's the horizontal axis.");
    EXPECT_EQ(FilterUnavailableReason("VRT", SAMP_INT, false),
              "You can't filter the VRT channel\nbecause it's not a continuous recording.");
    EXPECT_EQ(FilterUnavailableReason("Engine RPM", SAMP_INT, true), std::nullopt);
}

// ---- Pictures ------------------------------------------------------------------------------------------

struct SPictureCase {
    int kind;
    std::optional<EFilterWeight> weight;
    EPictureForm form;
    const char* name;
};

class FilterPictureNameTest : public ::testing::TestWithParam<SPictureCase> {};

TEST_P(FilterPictureNameTest, NamesKindWeightAndForm)
{
    // A name is F plus a stem for the kind, then D when pressed or F when focused, then a weight
    // suffix such as _L, _H or _A for the weighted kinds. An unknown kind such as 42 uses the
    // FNONE stem.
    EXPECT_EQ(FilterPictureName(GetParam().kind, GetParam().weight, GetParam().form), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Pictures, FilterPictureNameTest,
                         ::testing::Values(SPictureCase{1, EFilterWeight::Light, EPictureForm::Normal, "FSMOOTH_L"},
                                           SPictureCase{1, EFilterWeight::Light, EPictureForm::Pressed, "FSMOOTHD_L"},
                                           SPictureCase{1, EFilterWeight::Light, EPictureForm::Focused, "FSMOOTHF_L"},
                                           SPictureCase{6, EFilterWeight::Advanced, EPictureForm::Normal, "FHMIN_A"},
                                           SPictureCase{5, EFilterWeight::Heavy, EPictureForm::Pressed, "FHMAXD_H"},
                                           SPictureCase{2, std::nullopt, EPictureForm::Normal, "FMAX"},
                                           SPictureCase{0, std::nullopt, EPictureForm::Focused, "FNONEF"},
                                           // kinds without weights carry no suffix whatever the weight buttons say
                                           SPictureCase{9, EFilterWeight::Medium, EPictureForm::Normal, "FIDESPIKE"},
                                           SPictureCase{10, std::nullopt, EPictureForm::Pressed, "FZEROD"},
                                           SPictureCase{42, std::nullopt, EPictureForm::Normal, "FNONE"}));

} // namespace
} // namespace rlx
