/*
 * Checks the "Miscellaneous Settings" page, CChPropHP, inside the channel properties sheet opened
 * without a logfile. The fixture writes a settings file with a black background, a ghost percent,
 * a vehicle weight and channel font sizes, then builds the sheet over it. Each test edits the
 * page's widgets, presses OK, and reads back the settings, the background switch and the sheet's
 * Result. A refused value keeps the sheet open, shows one message and writes no setting.
 */
#include "ui/properties/ch_prop_hp.h"

#include "channels/display_props.h"
#include "channels/filter_choice.h"
#include "logfile/scripted_logfile.h"
#include "ui/properties/channel_properties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace rlx::ui::test {
namespace {

using rlx::test::SLogfileEnvironment;

// The sheet without a logfile: "Program Parameters" with the "Miscellaneous Settings" page only.
class MiscSettingsPageTest : public ::testing::Test {
protected:
    MiscSettingsPageTest()
    {
        m_env.folder.Write("Runlogix.ini", "[global]\nblackbackground=1\n[graphs]\nghost_percent=160\n"
                                           "[vehicle]\nweight=2400\n[Channel_Fonts]\ndefault=Medium\nSmall=-11\n"
                                           "Medium=-13\nLarge=-16\n");
        // Set to match the file's blackbackground=1 before the sheet is built.
        m_env.switches.blackBackground = 1;
        m_sheet = std::make_unique<CChannelProperties>(nullptr, m_env.env, m_presets);
    }

    CChPropHP& Page() { return m_sheet->MiscPage(); }
    // OK; whether the sheet closed.
    bool PressOk()
    {
        m_sheet->accept();
        return m_sheet->result() == QDialog::Accepted;
    }
    std::string Setting(const char* section, const char* key) const
    {
        // A missing key reads as "(absent)".
        return m_env.settings.GetString(section, key, "(absent)");
    }

    SLogfileEnvironment m_env;
    CFilterPresets m_presets;
    std::unique_ptr<CChannelProperties> m_sheet;
};

TEST_F(MiscSettingsPageTest, ShowsTheSettingsInForce)
{
    EXPECT_EQ(Page().VehicleWeightEdit().text(), QStringLiteral("2400"));
    EXPECT_EQ(Page().GhostPercentEdit().text(), QStringLiteral("160"));
    EXPECT_TRUE(Page().BlackBackgroundBox().isChecked());
    EXPECT_FALSE(Page().BetaBox().isChecked());
    EXPECT_EQ(Page().PresetBox(ESizePreset::ChannelFont).currentText(), QStringLiteral("Medium"));

    EXPECT_TRUE(PressOk());
    // OK with nothing edited needs no change to the views.
    EXPECT_EQ(m_sheet->Result(), kPropertiesUnchanged);
    EXPECT_TRUE(m_env.prompter.Messages().empty());
}

TEST_F(MiscSettingsPageTest, AGhostBrightnessOf150IsTakenAndReopensTheLogfiles)
{
    Page().GhostPercentEdit().setText(QStringLiteral("150"));

    EXPECT_TRUE(PressOk());
    EXPECT_EQ(Setting("graphs", "ghost_percent"), "150");
    // A new ghost percent needs the graphs rebuilt.
    EXPECT_EQ(m_sheet->Result(), kPropertiesRebuild);
}

TEST_F(MiscSettingsPageTest, TheBackgroundAndASizeRebuildTheGraphs)
{
    Page().BlackBackgroundBox().setChecked(false);
    // Lowercase large is taken although the file lists Large, and is stored as typed.
    Page().PresetBox(ESizePreset::ChannelFont).setCurrentText(QStringLiteral("large"));

    EXPECT_TRUE(PressOk());
    EXPECT_EQ(Setting("global", "blackbackground"), "0");
    // Unticking the box clears the switch in force as well as the setting.
    EXPECT_EQ(m_env.switches.blackBackground, 0);
    EXPECT_EQ(Setting("Channel_Fonts", "default"), "large");
    EXPECT_EQ(m_sheet->Result(), kPropertiesRebuild);
}

struct SRefusedNumber {
    const char* name;
    // Which of the page's edits gets the text.
    QLineEdit& (CChPropHP::*edit)() const;
    const char* typed;
    const char* message;
};

class RefusedNumberTest : public MiscSettingsPageTest, public ::testing::WithParamInterface<SRefusedNumber> {};

TEST_P(RefusedNumberTest, KeepsThePageOpenAndWritesNothing)
{
    QLineEdit& edit = (Page().*GetParam().edit)();
    edit.setText(QString::fromUtf8(GetParam().typed));

    EXPECT_FALSE(PressOk());
    ASSERT_EQ(m_env.prompter.Messages().size(), 1U);
    EXPECT_EQ(m_env.prompter.Messages()[0].text, GetParam().message);
    // Neither number is written, not even the one left alone.
    EXPECT_EQ(Setting("vehicle", "weight"), "2400");
    EXPECT_EQ(Setting("graphs", "ghost_percent"), "160");
    EXPECT_EQ(m_sheet->Result(), kPropertiesUnchanged);
}

// Ghost percent must be a whole number from 0 to 1000 and weight from 0 to 65535; anything outside
// or not a number is refused with that range.
INSTANTIATE_TEST_SUITE_P(Numbers, RefusedNumberTest,
                         ::testing::Values(SRefusedNumber{"GhostAbove1000", &CChPropHP::GhostPercentEdit, "1001",
                                                          "Please enter a whole number from 0 to 1000."},
                                           SRefusedNumber{"NegativeGhost", &CChPropHP::GhostPercentEdit, "-1",
                                                          "Please enter a whole number from 0 to 1000."},
                                           SRefusedNumber{"WeightAbove65535", &CChPropHP::VehicleWeightEdit, "65536",
                                                          "Please enter a whole number from 0 to 65535."},
                                           SRefusedNumber{"LettersInTheWeight", &CChPropHP::VehicleWeightEdit, "heavy",
                                                          "Please enter a whole number from 0 to 65535."}),
                         [](const ::testing::TestParamInfo<SRefusedNumber>& testCase) {
                             return std::string(testCase.param.name);
                         });

TEST_F(MiscSettingsPageTest, ASizeTheSettingsDoNotHoldIsRefused)
{
    Page().PresetBox(ESizePreset::ChannelFont).setCurrentText(QStringLiteral("Huge"));

    EXPECT_FALSE(PressOk());
    ASSERT_EQ(m_env.prompter.Messages().size(), 1U);
    EXPECT_EQ(m_env.prompter.Messages()[0].text,
              "There is no size \"Huge\" in the settings.\nPlease choose Small, Medium or Large.");
    // The stored size stays as it was.
    EXPECT_EQ(Setting("Channel_Fonts", "default"), "Medium");
}

} // namespace
} // namespace rlx::ui::test
