#include "ui/properties/ch_prop_all.h"

#include "channels/channel_bool.h"
#include "core/graph_settings.h"
#include "core/logfile_type.h"
#include "logfile/scripted_logfile.h"
#include "ui/properties/channel_properties.h"
#include "ui/properties/color_button.h"
#include "ui/properties/filter_picture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <string>

namespace rlx::ui::test {
namespace {

using rlx::test::CFakeDocument;
using rlx::test::CScriptedLogfile;
using rlx::test::SLogfileEnvironment;

// Zone 3, the whole height, red on white and green on black, drawn, no filter.
constexpr const char* kStoredRecord = "zone=3,subzonetop=100,subzonebottom=0,color=255,colorifblackbackground=65280,"
                                      "style=0,width=1,drawenable=1,filter=0,filterdisable=1,filterparm=";

// The "All Channels" page over a logfile of count integer channels "Channel 1" ... with stored records.
class ChPropAllTest : public ::testing::Test {
protected:
    explicit ChPropAllTest(int count = 3)
    {
        std::string settings = "[Line_Widths]\ndefault=Small\nSmall=1\n[" + GraphSection(kInvalidTypeKey) + "]\n";
        for (int n = 1; n <= count; ++n)
            settings += "Channel " + std::to_string(n) + "=" + kStoredRecord + "\n";
        m_env.folder.Write("Runlogix.ini", settings);
        for (int n = 1; n <= count; ++n)
            m_logfile.AddChannel(CID_ANALOG_1, "Channel " + std::to_string(n));
        m_page = std::make_unique<CChPropAll>(m_logfile, m_env.env, m_presets);
    }

    std::string StoredRecord(int n) const
    {
        return m_env.settings.GetString(GraphSection(kInvalidTypeKey), "Channel " + std::to_string(n), "");
    }
    // Leaves the edit with text typed into it.
    static void Type(QLineEdit& edit, const char* text)
    {
        edit.setText(QString::fromUtf8(text));
        Q_EMIT edit.editingFinished();
    }

    SLogfileEnvironment m_env;
    CFakeDocument m_document;
    CScriptedLogfile m_logfile{&m_document, m_env.env};
    CFilterPresets m_presets = CFilterPresets::Read(m_env.settings);
    std::unique_ptr<CChPropAll> m_page;
};

TEST_F(ChPropAllTest, ShowsEveryChannelWithItsRecordAndDefaults)
{
    ASSERT_EQ(m_page->RowCount(), 3);
    EXPECT_EQ(m_page->NameLabel(1).text(), QStringLiteral("Channel 2"));
    EXPECT_TRUE(m_page->ShowBox(1).isChecked());
    EXPECT_EQ(m_page->ZoneEdit(1).text(), QStringLiteral("3"));
    EXPECT_EQ(m_page->BandEdit(1).text(), QStringLiteral("0-100"));
    EXPECT_EQ(m_page->DefaultZoneLabel(1).text(), QStringLiteral("(6)"));
    EXPECT_EQ(m_page->DefaultBandLabel(1).text(), QStringLiteral("(0-100)"));
    EXPECT_FALSE(m_page->FilterBox(1).isChecked());
    EXPECT_EQ(m_page->FilterButton(1).PictureName(), QStringLiteral("FNONE"));
    // Rows below the last channel stay empty.
    EXPECT_TRUE(m_page->NameLabel(3).isHidden());
    EXPECT_FALSE(m_page->ScrollBar().isEnabled());
    EXPECT_TRUE(m_env.prompter.Messages().empty());
}

TEST_F(ChPropAllTest, TheAllInOneToggleShowsAndHidesTheZoneAndBandColumns)
{
    m_page->show();
    QPushButton& toggle = m_page->AllInOneToggle();
    EXPECT_EQ(toggle.text(), QStringLiteral("ALL-IN-ONE View Preferences - SHOW >>"));
    EXPECT_FALSE(m_page->ZoneEdit(0).isVisible());
    EXPECT_FALSE(m_page->BandEdit(0).isVisible());

    toggle.click();
    EXPECT_EQ(toggle.text(), QStringLiteral("ALL-IN-ONE View Preferences - HIDE <<"));
    EXPECT_TRUE(m_page->ZoneEdit(0).isVisible());
    EXPECT_TRUE(m_page->DefaultBandLabel(0).isVisible());
    EXPECT_FALSE(m_page->ZoneEdit(3).isVisible()); // no channel in that row

    toggle.click();
    EXPECT_FALSE(m_page->ZoneEdit(0).isVisible());
}

struct SZoneEditCase {
    const char* typed;
    bool accepted;
    int stored; // the zone the record gets; 0 is auto
};

class ZoneEditTest : public ChPropAllTest, public ::testing::WithParamInterface<SZoneEditCase> {};

TEST_P(ZoneEditTest, TakesAutoOrAZoneFrom1To99)
{
    const SZoneEditCase& edit = GetParam();
    Type(m_page->ZoneEdit(0), edit.typed);

    EXPECT_EQ(m_page->Row(0).record.zone, edit.stored);
    if (edit.accepted) {
        EXPECT_TRUE(m_env.prompter.Messages().empty());
        return;
    }
    EXPECT_EQ(m_page->ZoneEdit(0).text(), QStringLiteral("auto"));
    ASSERT_EQ(m_env.prompter.Messages().size(), 1U);
    EXPECT_EQ(m_env.prompter.Messages()[0].text,
              "Zone should be 'auto' or a whole number from 1 to 99.\nZone has been changed to 'auto'.");
    EXPECT_EQ(m_env.prompter.Messages()[0].caption, "CChPropAll");
}

INSTANTIATE_TEST_SUITE_P(Texts, ZoneEditTest,
                         ::testing::Values(SZoneEditCase{"Auto", true, 0}, SZoneEditCase{"AUTO", true, 0},
                                           SZoneEditCase{"auto", true, 0}, SZoneEditCase{"12", true, 12},
                                           SZoneEditCase{"0", false, 0}, SZoneEditCase{"100", false, 0},
                                           SZoneEditCase{"four", false, 0}));

struct SBandEditCase {
    const char* typed;
    bool accepted;
    int bottom;
    int top;
};

class BandEditTest : public ChPropAllTest, public ::testing::WithParamInterface<SBandEditCase> {};

TEST_P(BandEditTest, TakesAutoOrTwoPercentagesLowerEdgeFirst)
{
    const SBandEditCase& edit = GetParam();
    Type(m_page->BandEdit(0), edit.typed);

    EXPECT_EQ(m_page->Row(0).record.subzonebottom, edit.bottom);
    EXPECT_EQ(m_page->Row(0).record.subzonetop, edit.top);
    if (edit.accepted) {
        EXPECT_TRUE(m_env.prompter.Messages().empty());
        return;
    }
    EXPECT_EQ(m_page->BandEdit(0).text(), QStringLiteral("auto"));
    ASSERT_EQ(m_env.prompter.Messages().size(), 1U);
    EXPECT_EQ(m_env.prompter.Messages()[0].text,
              "Subzone should be 'auto' or a range such as '0-100'.\nSubZone has been changed to 'auto'.");
    EXPECT_EQ(m_env.prompter.Messages()[0].caption, "CChPropAll");
}

INSTANTIATE_TEST_SUITE_P(Texts, BandEditTest,
                         ::testing::Values(SBandEditCase{"Auto", true, 0, 0}, SBandEditCase{"AUTO", true, 0, 0},
                                           SBandEditCase{"auto", true, 0, 0}, SBandEditCase{"20-80", true, 20, 80},
                                           SBandEditCase{"100-0", true, 100, 0}, SBandEditCase{"50-150", false, 0, 0},
                                           SBandEditCase{"50", false, 0, 0}));

TEST_F(ChPropAllTest, OkStoresEachRecordAndHandsBackTheLargestResult)
{
    EXPECT_EQ(m_page->Apply(&m_logfile), kPropertiesUnchanged);
    EXPECT_EQ(StoredRecord(1), kStoredRecord);

    // Whether a channel is drawn only needs the views redrawn.
    m_page->ShowBox(0).click();
    EXPECT_EQ(m_page->Apply(&m_logfile), kPropertiesRedraw);
    EXPECT_NE(StoredRecord(1).find("drawenable=0"), std::string::npos);
    EXPECT_EQ(StoredRecord(2), kStoredRecord);

    // A zone builds the graphs anew; style and width stay as stored.
    Type(m_page->ZoneEdit(2), "7");
    EXPECT_EQ(m_page->Apply(&m_logfile), kPropertiesRebuild);
    EXPECT_EQ(StoredRecord(3), "zone=7,subzonetop=100,subzonebottom=0,color=255,colorifblackbackground=65280,"
                               "style=0,width=1,drawenable=1,filter=0,filterdisable=1,filterparm=");
}

TEST_F(ChPropAllTest, AnAbsentLogfileStoresNothing)
{
    m_page->ShowBox(0).click();
    EXPECT_EQ(m_page->Apply(nullptr), kPropertiesUnchanged);

    EXPECT_EQ(StoredRecord(1), kStoredRecord);
    ASSERT_EQ(m_env.prompter.Messages().size(), 1U);
    EXPECT_EQ(m_env.prompter.Messages()[0].text, "Internal Program Error. pLogfile NULL during CChPropAll::OnOK");
}

struct SColorCase {
    bool blackBackground;
    const char* changedKey; // the record's colour the chooser sets
};

class ChosenColorTest : public ChPropAllTest, public ::testing::WithParamInterface<SColorCase> {};

TEST_P(ChosenColorTest, GoesToTheColourOfTheBackgroundInForce)
{
    m_env.switches.blackBackground = GetParam().blackBackground ? 1 : 0;
    m_page = std::make_unique<CChPropAll>(m_logfile, m_env.env, m_presets);
    QColor offered;
    m_page->SetColorChooser([&offered](const QColor& current) {
        offered = current;
        return std::optional(QColor(0x12, 0x34, 0x56));
    });

    m_page->ColorButton(0).click();

    EXPECT_EQ(offered, GetParam().blackBackground ? QColor(0, 255, 0) : QColor(255, 0, 0));
    EXPECT_EQ(m_page->ColorButton(0).Color(), QColor(0x12, 0x34, 0x56));
    ASSERT_EQ(m_page->Apply(&m_logfile), kPropertiesRebuild);
    // Stored the settings file's way round: red in the low byte.
    EXPECT_NE(StoredRecord(1).find(std::string(GetParam().changedKey) + "=5649426,"), std::string::npos)
        << StoredRecord(1);
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, ChosenColorTest,
                         ::testing::Values(SColorCase{false, "color"}, SColorCase{true, "colorifblackbackground"}));

TEST_F(ChPropAllTest, TheFilterButtonTakesTheFilterDialogsChoice)
{
    SFilterChoice offered;
    m_page->SetFilterChooser([&offered](const SFilteredChannel&, const SFilterChoice& current) {
        offered = current;
        return std::optional(SFilterChoice{1, false, "0.5"});
    });

    m_page->FilterButton(0).click();

    EXPECT_EQ(offered, (SFilterChoice{0, true, ""}));
    EXPECT_EQ(m_page->FilterButton(0).PictureName(), QStringLiteral("FSMOOTH_A"));
    EXPECT_TRUE(m_page->FilterBox(0).isChecked());
    EXPECT_EQ(m_page->Apply(&m_logfile), kPropertiesRebuild);
    EXPECT_NE(StoredRecord(1).find("filter=1,filterdisable=0,filterparm=0.5"), std::string::npos) << StoredRecord(1);
}

// Forty channels: the table scrolls by the number of the channel in its top row.
class ScrolledTableTest : public ChPropAllTest {
protected:
    ScrolledTableTest() : ChPropAllTest(40) {}
};

TEST_F(ScrolledTableTest, ScrollsFromRow1To25KeepingWhatWasTyped)
{
    QScrollBar& scroll = m_page->ScrollBar();
    EXPECT_TRUE(scroll.isEnabled());
    EXPECT_EQ(scroll.minimum(), 1);
    EXPECT_EQ(scroll.maximum(), 25);
    EXPECT_EQ(scroll.pageStep(), 16);

    m_page->ZoneEdit(0).setText(QStringLiteral("9")); // typed, not yet left
    scroll.setValue(25);
    EXPECT_EQ(m_page->NameLabel(0).text(), QStringLiteral("Channel 25"));
    EXPECT_EQ(m_page->NameLabel(15).text(), QStringLiteral("Channel 40"));
    EXPECT_EQ(m_page->Row(0).record.zone, 9);

    scroll.triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(scroll.value(), 9);
    EXPECT_EQ(m_page->NameLabel(0).text(), QStringLiteral("Channel 9"));
    scroll.setValue(1);
    EXPECT_EQ(m_page->ZoneEdit(0).text(), QStringLiteral("9"));
}

// ---- The sheet -----------------------------------------------------------------------------------------

TEST(ChannelPropertiesSheet, WithoutADocumentIsTheProgramsParametersOnly)
{
    SLogfileEnvironment env;
    CFilterPresets presets;
    CChannelProperties sheet(nullptr, env.env, presets);

    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Program Parameters"));
    EXPECT_EQ(sheet.AllChannelsPage(), nullptr);
    ASSERT_EQ(sheet.Pages().count(), 1);
    EXPECT_EQ(sheet.Pages().tabText(0), QStringLiteral("Miscellaneous Settings"));

    sheet.accept();
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(sheet.Result(), kPropertiesUnchanged);
}

} // namespace
} // namespace rlx::ui::test
