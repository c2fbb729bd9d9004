/*
 * Drives the filter dialog, CFilterDialog, for one channel at a time and checks the SFilterChoice
 * it produces: a filter number, whether filtering is off, and a parameter string. The fixture
 * writes preset parameters into a settings file and reads them into CFilterPresets, which the
 * dialog uses to fill in a weight's parameter and to recognise a choice when opened on it again.
 * Tests click the smoothing, weight and option controls, read the picture name the dialog shows,
 * and accept. Refused combinations keep the dialog open with one message, and Choose refuses
 * channels that cannot be filtered before any dialog is made.
 */
#include "ui/properties/filter_dialog.h"

#include "core/ini_file.h"
#include "core/sample.h"
#include "platform/recording_prompter.h"
#include "support/temp_folder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace rlx::ui::test {
namespace {

// The third flag set, so it counts as a continuous recording; the fourth clear, so no RPM repairs.
const SFilteredChannel kPressure{"Oil Pressure", SAMP_INT, true, false};
// The fourth flag set, which makes the RPM repair group visible.
const SFilteredChannel kEngine{"Engine RPM", SAMP_INT, true, true};

class FilterDialogTest : public ::testing::Test {
protected:
    FilterDialogTest()
    {
        // Preset parameters keyed by filter number and weight, written before Read so the presets
        // hold them.
        m_folder.Write("Runlogix.ini", "[Filters]\nfilter1w0=filterparm=0.05,0.025\nfilter1w1=filterparm=0.1,0.05\n"
                                       "filter1w2=filterparm=0.25,0.125\nfilter4w1=filterparm=0.05,\n");
        m_presets = CFilterPresets::Read(m_settings);
    }

    // The dialog shown (not run) for channel with its current filter.
    std::unique_ptr<CFilterDialog> Open(const SFilteredChannel& channel, const SFilterChoice& current = {})
    {
        auto dialog = std::make_unique<CFilterDialog>(channel, current, m_presets, m_prompter);
        dialog->show();
        return dialog;
    }

    rlx::test::CTempFolder m_folder;
    CIniFile m_settings{m_folder.File("Runlogix.ini")};
    CRecordingPrompter m_prompter;
    CFilterPresets m_presets;
};

TEST_F(FilterDialogTest, AdvancedWithZeroBeforeLaunchStoresTheZeroFlagAsTheThirdField)
{
    auto dialog = Open(kPressure);
    dialog->SmoothingButton(ESmoothing::FollowAverage).click();
    dialog->WeightButton(EFilterWeight::Advanced).click();
    dialog->ParameterEdit().setText(QStringLiteral("0.5"));
    dialog->ZeroBeforeLaunchBox().click();
    EXPECT_EQ(dialog->PictureName(), QStringLiteral("FSMOOTH_A"));

    dialog->accept();

    EXPECT_FALSE(dialog->isVisible());
    // The typed parameter, an empty second field, and 1 as the third field for the zero flag.
    EXPECT_EQ(dialog->Choice(), (SFilterChoice{1, false, "0.5,,1"}));
    EXPECT_TRUE(m_prompter.Messages().empty());
}

TEST_F(FilterDialogTest, APresetWeightShowsItsParameterAndOpensAgainWithIt)
{
    auto dialog = Open(kPressure);
    dialog->SmoothingButton(ESmoothing::FollowAverage).click();
    dialog->WeightButton(EFilterWeight::Heavy).click();
    // Heavy fills in the parameter written under filter1w2 and locks the edit.
    EXPECT_EQ(dialog->ParameterEdit().text(), QStringLiteral("0.25,0.125"));
    EXPECT_TRUE(dialog->ParameterEdit().isReadOnly());
    EXPECT_EQ(dialog->PictureName(), QStringLiteral("FSMOOTH_H"));
    dialog->accept();
    ASSERT_EQ(dialog->Choice(), (SFilterChoice{1, false, "0.25,0.125"}));

    // Opening on the stored choice selects the smoothing and weight again from its filter number
    // and parameter.
    auto again = Open(kPressure, dialog->Choice());
    EXPECT_TRUE(again->SmoothingButton(ESmoothing::FollowAverage).isChecked());
    EXPECT_TRUE(again->WeightButton(EFilterWeight::Heavy).isChecked());
    EXPECT_FALSE(again->HalfLifeBox().isChecked());
}

TEST_F(FilterDialogTest, OpensOnAHalfLifeFilterWithItsControls)
{
    // Filter 4 whose first field, 0.05, is the parameter written under filter4w1, and whose third
    // field sets the zero flag.
    auto dialog = Open(kPressure, {4, false, "0.05,,1"});

    EXPECT_TRUE(dialog->SmoothingButton(ESmoothing::FollowAverage).isChecked());
    EXPECT_TRUE(dialog->HalfLifeBox().isChecked());
    EXPECT_TRUE(dialog->ZeroBeforeLaunchBox().isChecked());
    EXPECT_TRUE(dialog->WeightButton(EFilterWeight::Medium).isChecked());
    EXPECT_EQ(dialog->PictureName(), QStringLiteral("FHSMOOTH_M"));
}

TEST_F(FilterDialogTest, OnlyRpmChannelsOfferTheSpikeAndStaircaseRepairs)
{
    // No RPM flag, so the group stays hidden.
    EXPECT_TRUE(Open(kPressure)->RpmGroup().isHidden());

    auto dialog = Open(kEngine);
    ASSERT_FALSE(dialog->RpmGroup().isHidden());
    dialog->RemoveSpikesBox().click();
    dialog->StaircasingBox().click();
    EXPECT_EQ(dialog->PictureName(), QStringLiteral("FIDESPIKE"));
    dialog->accept();
    // The two repairs together give filter 9 with no parameter.
    EXPECT_EQ(dialog->Choice(), (SFilterChoice{9, false, ""}));
}

TEST_F(FilterDialogTest, NoneSwitchesTheFilterOff)
{
    auto dialog = Open(kPressure, {1, false, "0.1,0.05"});
    dialog->SmoothingButton(ESmoothing::None).click();
    dialog->accept();
    EXPECT_EQ(dialog->Choice().filter, 0);
    // None also marks the filter as switched off.
    EXPECT_TRUE(dialog->Choice().filterdisable);
}

struct SRefusedChoice {
    const char* name;
    ESmoothing smoothing;
    bool halfLife;
    const char* message;
};

class RefusedChoiceTest : public FilterDialogTest, public ::testing::WithParamInterface<SRefusedChoice> {};

TEST_P(RefusedChoiceTest, KeepsTheDialogOpen)
{
    auto dialog = Open(kPressure);
    dialog->SmoothingButton(GetParam().smoothing).click();
    dialog->HalfLifeBox().setChecked(GetParam().halfLife);

    dialog->accept();

    // Refused, so the dialog stays visible.
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_EQ(m_prompter.Messages().size(), 1U);
    EXPECT_EQ(m_prompter.Messages()[0].text, GetParam().message);
    EXPECT_EQ(m_prompter.Messages()[0].caption, "FilterDialog");
}

INSTANTIATE_TEST_SUITE_P(
    Controls, RefusedChoiceTest,
    ::testing::Values(SRefusedChoice{"SmoothingWithoutWeight", ESmoothing::RemoveUpwardSpikes, false,
                                     "Please select a weight for smoothing."},
                      SRefusedChoice{"HalfLifeWithoutSmoothing", ESmoothing::None, true,
                                     "Please select the type of half-life smoothing.  Be sure to select a weight as "
                                     "well."}),
    [](const ::testing::TestParamInfo<SRefusedChoice>& testCase) { return std::string(testCase.param.name); });

struct SUnfilteredChannel {
    const char* name;
    SFilteredChannel channel;
    const char* message;
};

class UnfilteredChannelTest : public FilterDialogTest, public ::testing::WithParamInterface<SUnfilteredChannel> {};

TEST_P(UnfilteredChannelTest, IsToldWhyAndGetsNoDialog)
{
    // No choice comes back and no dialog is made.
    EXPECT_EQ(CFilterDialog::Choose(GetParam().channel, {}, m_presets, m_prompter, nullptr), std::nullopt);

    ASSERT_EQ(m_prompter.Messages().size(), 1U);
    EXPECT_EQ(m_prompter.Messages()[0].text, GetParam().message);
    EXPECT_EQ(m_prompter.Messages()[0].caption, "FilterDialog");
}

INSTANTIATE_TEST_SUITE_P(
    Channels, UnfilteredChannelTest,
    ::testing::Values(SUnfilteredChannel{"Switch",
                                         {"Brake", SAMP_BOOL, true, false},
                                         "You can't filter the Brake channel\nbecause there are no filters\n"
                                         "available for switch channels."},
                      SUnfilteredChannel{"Time",
                                         {"TIME", SAMP_TIME, true, false},
                                         "You can't filter the TIME channel\nbecause it's the horizontal axis."},
                      SUnfilteredChannel{"SingleValue",
                                         {"VRT", SAMP_INT, false, false},
                                         "You can't filter the VRT channel\nbecause it's not a continuous "
                                         "recording."}),
    [](const ::testing::TestParamInfo<SUnfilteredChannel>& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace rlx::ui::test
