/*
 * Tests the page of miscellaneous settings. ReadMiscSettings turns the settings file into an
 * SMiscSettings value. WriteMiscSettings compares the read value with the chosen one, stores only
 * what differs, and reports in an SMiscSettingsOutcome whether graphs must be rebuilt or logfiles
 * reopened. Each test reads first, copies the result, edits the copy and writes, so the read value
 * is the baseline that changes are measured against. Further tests cover the running program's
 * switches, the Veltrix restart notice, preset name lookup and the parsing of typed numbers
 * against their ranges.
 */
#include "core/misc_settings.h"
#include "core/text.h"
#include "logfile/scripted_logfile.h"

#include <gtest/gtest.h>

#include <string>

namespace rlx {
namespace {

// These are the settings every fixture starts with. Each preset section lists its sizes as well as
// a default, which gives IsKnownPresetName names to match and makes the read presets come out as
// Medium, Medium and Small.
constexpr const char* kSettings = "[global]\nblackbackground=1\nenablebeta=0\nenableveltrix=0\n"
                                  "[graphs]\nghost_percent=160\n"
                                  "[vehicle]\nweight=2900\n"
                                  "[Channel_Fonts]\ndefault=Medium\nSmall=-11\nMedium=-13\nLarge=-16\n"
                                  "[Scale_Fonts]\ndefault=Medium\nSmall=-10\nMedium=-12\nLarge=-14\n"
                                  "[Line_Widths]\ndefault=Small\nSmall=1\nMedium=2\nLarge=3\nHuge=5\n";

// The fixture supplies the settings, env, switches and prompter members used below. Its
// constructor writes kSettings before any test reads them.
struct SMiscFixture : test::SLogfileEnvironment {
    SMiscFixture() { folder.Write("Runlogix.ini", kSettings); }
    // A missing key returns "<absent>", so a test can tell a missing key from an empty value.
    std::string Get(const char* section, const char* key) const { return settings.GetString(section, key, "<absent>"); }
};

TEST(MiscSettings, AreReadFromTheSettingsFile)
{
    SMiscFixture fixture;
    const SMiscSettings read = ReadMiscSettings(fixture.settings);
    // The expected value follows the file: weight 2900, ghost 160, background on, beta and Veltrix
    // off. The preset names are the defaults of the channel font, scale font and line width
    // sections, in that order.
    EXPECT_EQ(read, (SMiscSettings{2900, 160, true, false, false, {"Medium", "Medium", "Small"}}));
}

TEST(MiscSettings, UnchangedWritesNothingAndAsksNothing)
{
    SMiscFixture fixture;
    const SMiscSettings read = ReadMiscSettings(fixture.settings);
    SMiscSettings chosen = read;
    // Only the case differs from "Medium", so nothing is written and the stored default keeps its
    // capital letter.
    chosen.presetNames[0] = "medium"; // compared without regard to case
    const SMiscSettingsOutcome outcome = WriteMiscSettings(fixture.env, read, chosen);
    EXPECT_FALSE(outcome.rebuildGraphs);
    EXPECT_FALSE(outcome.reopenLogfiles);
    EXPECT_EQ(fixture.Get("Channel_Fonts", "default"), "Medium");
    // An empty message list shows that an unchanged Veltrix switch raises no restart notice.
    EXPECT_TRUE(fixture.prompter.Messages().empty());
}

// Each row of the parameterised change test holds a function that edits the chosen settings, the
// key where that edit must land with its stored text, and the expected outcome flags.
struct SChangeCase {
    const char* name;
    void (*change)(SMiscSettings&);
    const char* section;
    const char* key;
    const char* stored;
    bool rebuildGraphs;
    bool reopenLogfiles;
};

class MiscSettingsChange : public ::testing::TestWithParam<SChangeCase> {};

TEST_P(MiscSettingsChange, IsWrittenWithItsConsequence)
{
    SMiscFixture fixture;
    const SMiscSettings read = ReadMiscSettings(fixture.settings);
    SMiscSettings chosen = read;
    // The edit is applied to the copy only, so read keeps the baseline that WriteMiscSettings
    // compares against.
    GetParam().change(chosen);
    const SMiscSettingsOutcome outcome = WriteMiscSettings(fixture.env, read, chosen);
    EXPECT_EQ(fixture.Get(GetParam().section, GetParam().key), GetParam().stored);
    EXPECT_EQ(outcome.rebuildGraphs, GetParam().rebuildGraphs);
    EXPECT_EQ(outcome.reopenLogfiles, GetParam().reopenLogfiles);
}

// Per the rows, a weight change needs neither flag and a ghost brightness change needs logfiles
// reopened. Background, beta and preset changes need graphs rebuilt. The last row shows that a
// typed preset is stored trimmed, " Huge " becoming "Huge". Each row's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Controls, MiscSettingsChange,
    ::testing::Values(SChangeCase{"VehicleWeight", [](SMiscSettings& s) { s.vehicleWeight = 3150; }, "vehicle",
                                  "weight", "3150", false, false},
                      SChangeCase{"GhostBrightness", [](SMiscSettings& s) { s.ghostPercent = 150; }, "graphs",
                                  "ghost_percent", "150", false, true},
                      SChangeCase{"Background", [](SMiscSettings& s) { s.blackBackground = false; }, "global",
                                  "blackbackground", "0", true, false},
                      SChangeCase{"Beta", [](SMiscSettings& s) { s.enableBeta = true; }, "global", "enablebeta", "1",
                                  true, false},
                      SChangeCase{"ScaleFont", [](SMiscSettings& s) { s.presetNames[1] = "Large"; }, "Scale_Fonts",
                                  "default", "Large", true, false},
                      SChangeCase{"TypedLineWidth", [](SMiscSettings& s) { s.presetNames[2] = " Huge "; },
                                  "Line_Widths", "default", "Huge", true, false}),
    [](const ::testing::TestParamInfo<SChangeCase>& testCase) { return std::string(testCase.param.name); });

// Besides storing to the file, writing updates the switches the running program reads, using 0 for
// false and 1 for true.
TEST(MiscSettings, TheSwitchesOfTheRunningProgramFollow)
{
    SMiscFixture fixture;
    const SMiscSettings read = ReadMiscSettings(fixture.settings);
    SMiscSettings chosen = read;
    chosen.blackBackground = false;
    chosen.enableBeta = true;
    (void)WriteMiscSettings(fixture.env, read, chosen);
    EXPECT_EQ(fixture.switches.blackBackground, 0);
    EXPECT_EQ(fixture.switches.enableBeta, 1);
}

// A Veltrix change is stored and switched at once but asks for no rebuild. Instead, exactly one
// notice tells the user that a restart is needed.
TEST(MiscSettings, AChangedVeltrixSwitchTakesFullEffectAtTheNextStart)
{
    SMiscFixture fixture;
    const SMiscSettings read = ReadMiscSettings(fixture.settings);
    SMiscSettings chosen = read;
    chosen.enableVeltrix = true;
    const SMiscSettingsOutcome outcome = WriteMiscSettings(fixture.env, read, chosen);
    EXPECT_FALSE(outcome.rebuildGraphs);
    EXPECT_EQ(fixture.Get("global", "enableveltrix"), "1");
    EXPECT_EQ(fixture.switches.enableVeltrix, 1);
    ASSERT_EQ(fixture.prompter.Messages().size(), 1U);
    EXPECT_EQ(fixture.prompter.Messages()[0].text,
              "Your change to enabling of Veltrix/Chronova Features\nwill not take "
              "full effect until the next time you load\nthis program.  Exit and "
              "reload now to see all changes.");
    EXPECT_EQ(fixture.prompter.Messages()[0].caption, "Veltrix/Chronova Features");
}

TEST(MiscSettings, ATypedPresetMustNameASizeTheSettingsHold)
{
    SMiscFixture fixture;
    // Matching ignores case, so "huge" finds Huge. A name counts only if that preset's own section
    // lists it: Huge is a line width but not a channel font, and a blank name never matches.
    EXPECT_TRUE(IsKnownPresetName(fixture.settings, ESizePreset::LineWidth, "huge"));
    EXPECT_TRUE(IsKnownPresetName(fixture.settings, ESizePreset::ChannelFont, "Large"));
    EXPECT_FALSE(IsKnownPresetName(fixture.settings, ESizePreset::ChannelFont, "Huge"));
    EXPECT_FALSE(IsKnownPresetName(fixture.settings, ESizePreset::ChannelFont, " "));
}

// ---- Whole numbers typed into the page ------------------------------------------------------------

struct SWholeNumberCase {
    const char* text;
    SWholeNumberRange range;
    // std::nullopt means the text must be refused.
    std::optional<int> value;
};

class WholeNumberTest : public ::testing::TestWithParam<SWholeNumberCase> {};

// The range's bounds are passed to ParseWholeNumber as separate min and max values.
TEST_P(WholeNumberTest, IsTakenOnlyWithinItsRange)
{
    EXPECT_EQ(ParseWholeNumber(GetParam().text, GetParam().range.min, GetParam().range.max), GetParam().value)
        << "'" << GetParam().text << "'";
}

// The rows show that bounds are inclusive: 0 and 1000 are accepted for ghost percent and 1001
// refused, while 65535 is accepted for weight and 65536 refused. Surrounding spaces are allowed. A
// sign, a thousands separator, letters, empty text, or a number too large for an int are all
// refused.
INSTANTIATE_TEST_SUITE_P(Texts, WholeNumberTest,
                         ::testing::Values(SWholeNumberCase{"150", kGhostPercentRange, 150},
                                           SWholeNumberCase{"0", kGhostPercentRange, 0},
                                           SWholeNumberCase{" 1000 ", kGhostPercentRange, 1000},
                                           SWholeNumberCase{"1001", kGhostPercentRange, std::nullopt},
                                           SWholeNumberCase{"65535", kVehicleWeightRange, 65535},
                                           SWholeNumberCase{"65536", kVehicleWeightRange, std::nullopt},
                                           SWholeNumberCase{"99999999999999999999", kVehicleWeightRange, std::nullopt},
                                           SWholeNumberCase{"-1", kVehicleWeightRange, std::nullopt},
                                           SWholeNumberCase{"3,200", kVehicleWeightRange, std::nullopt},
                                           SWholeNumberCase{"abc", kVehicleWeightRange, std::nullopt},
                                           SWholeNumberCase{"", kVehicleWeightRange, std::nullopt}));

struct SRealNumberCase {
    const char* text;
    std::optional<double> value;
};

class RealNumberTest : public ::testing::TestWithParam<SRealNumberCase> {};

// The whole trimmed text must be one number, so trailing characters cause a refusal rather than a
// partial read.
TEST_P(RealNumberTest, IsTakenOnlyWhenTheWholeTextIsOne)
{
    EXPECT_EQ(ParseRealNumber(GetParam().text), GetParam().value) << "'" << GetParam().text << "'";
}

// A leading sign and an exponent are accepted, and surrounding spaces are trimmed. Trailing units,
// a comma decimal, two signs, infinity and not-a-number are all refused.
INSTANTIATE_TEST_SUITE_P(Texts, RealNumberTest,
                         ::testing::Values(SRealNumberCase{"1.5", 1.5}, SRealNumberCase{" -3 ", -3.0},
                                           SRealNumberCase{"+0.01", 0.01}, SRealNumberCase{"2e3", 2000.0},
                                           SRealNumberCase{"+-3", std::nullopt}, SRealNumberCase{"1.5 V", std::nullopt},
                                           SRealNumberCase{"1,5", std::nullopt}, SRealNumberCase{"inf", std::nullopt},
                                           SRealNumberCase{"nan", std::nullopt}, SRealNumberCase{"", std::nullopt}));

TEST(MiscSettings, RangeRefusalNamesTheRange)
{
    // The refusal text is built from the range's own bounds, here 0 and 1000.
    EXPECT_EQ(WholeNumberRangeText(kGhostPercentRange), "Please enter a whole number from 0 to 1000.");
}

} // namespace
} // namespace rlx
