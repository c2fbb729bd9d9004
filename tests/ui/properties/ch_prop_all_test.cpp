/*
 * Exercises the "All Channels" properties page, CChPropAll, over a scripted logfile whose channels
 * each have a display record stored in the settings file. The fixture writes the records and adds
 * the channels before building the page, then drives the page through its widgets: typing into
 * zone and band edits, clicking the show, colour and filter buttons with injected choosers, and
 * scrolling. Apply writes the edited records back to the settings and returns how far the views
 * must change, from unchanged through redraw to rebuild, and StoredRecord reads the records back
 * for checking. The last test builds the whole sheet without a document.
 */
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
    // Settings hold a small line width and one stored record per channel under the graph section
    // for kInvalidTypeKey. The page is made last, once the file and the channels exist, because it
    // reads the records and switches when built.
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
        // An absent record reads as an empty string.
        return m_env.settings.GetString(GraphSection(kInvalidTypeKey), "Channel " + std::to_string(n), "");
    }
    // Leaves the edit with text typed into it.
    static void Type(QLineEdit& edit, const char* text)
    {
        // setText alone does not emit editingFinished, so the signal is raised by hand to run the
        // page's check as if focus had left the edit.
        edit.setText(QString::fromUtf8(text));
        Q_EMIT edit.editingFinished();
    }

    // Declared ahead of m_logfile and m_presets, which are built from its environment and
    // settings; m_document likewise comes before m_logfile, which takes its address.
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
    // The stored record has subzonebottom=0 and subzonetop=100, shown bottom first.
    EXPECT_EQ(m_page->BandEdit(1).text(), QStringLiteral("0-100"));
    EXPECT_EQ(m_page->DefaultZoneLabel(1).text(), QStringLiteral("(6)"));
    EXPECT_EQ(m_page->DefaultBandLabel(1).text(), QStringLiteral("(0-100)"));
    EXPECT_FALSE(m_page->FilterBox(1).isChecked());
    EXPECT_EQ(m_page->FilterButton(1).PictureName(), QStringLiteral("FNONE"));
    // Rows below the last channel stay empty.
    EXPECT_TRUE(m_page->NameLabel(3).isHidden());
    // Three channels all fit, so there is nothing to scroll.
    EXPECT_FALSE(m_page->ScrollBar().isEnabled());
    EXPECT_TRUE(m_env.prompter.Messages().empty());
}

TEST_F(ChPropAllTest, TheAllInOneToggleShowsAndHidesTheZoneAndBandColumns)
{
    // isVisible is only true once the page itself is shown.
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

constexpr const char* kZoneRefusal =
    "Zone should be 'auto' or a whole number from 1 to 99.\nZone has been changed to 'auto'.";
constexpr const char* kBandRefusal =
    "Subzone should be 'auto' or a range such as '0-100'.\nSubZone has been changed to 'auto'.";

// One typed text and its outcome; edit selects the zone or band edit of a row through a pointer to
// CChPropAll's accessor.
struct SEditCase {
    const char* name;
    QLineEdit& (CChPropAll::*edit)(int) const;
    const char* typed;
    const char* refusal; // null when the text is taken
    // What the row's record holds then; zone 0 and top 0 are auto.
    int zone;
    // subzonebottom after typing: the first number of a band.
    int bottom;
    // subzonetop after typing: the second number of a band.
    int top;
};

class ZoneAndBandEditTest : public ChPropAllTest, public ::testing::WithParamInterface<SEditCase> {};

TEST_P(ZoneAndBandEditTest, TakeAutoOrNumbersInRange)
{
    const SEditCase& edit = GetParam();
    // Types into row 0, the first channel, whose record starts at zone 3 and band 0-100.
    Type((m_page.get()->*edit.edit)(0), edit.typed);

    const CChannelDisplayProps& record = m_page->Row(0).record;
    EXPECT_EQ(record.zone, edit.zone);
    EXPECT_EQ(record.subzonebottom, edit.bottom);
    EXPECT_EQ(record.subzonetop, edit.top);
    if (edit.refusal == nullptr) {
        EXPECT_TRUE(m_env.prompter.Messages().empty());
        return;
    }
    // A refused text is replaced in the edit by auto, and the record holds auto as well.
    EXPECT_EQ((m_page.get()->*edit.edit)(0).text(), QStringLiteral("auto"));
    ASSERT_EQ(m_env.prompter.Messages().size(), 1U);
    EXPECT_EQ(m_env.prompter.Messages()[0].text, edit.refusal);
    EXPECT_EQ(m_env.prompter.Messages()[0].caption, "CChPropAll");
}

constexpr auto kZone = &CChPropAll::ZoneEdit;
constexpr auto kBand = &CChPropAll::BandEdit;

// Zone takes auto in any letter case, or a whole number from 1 to 99, so 0, 100 and words are
// refused. A band is two numbers joined by a dash within 0 to 100, kept in the order typed, so
// 100-0 stands while 50-150 or a lone number is refused. Band cases leave zone 3 as stored.
INSTANTIATE_TEST_SUITE_P(Texts, ZoneAndBandEditTest,
                         ::testing::Values(SEditCase{"ZoneAuto", kZone, "Auto", nullptr, 0, 0, 100},
                                           SEditCase{"ZoneAUTO", kZone, "AUTO", nullptr, 0, 0, 100},
                                           SEditCase{"Zoneauto", kZone, "auto", nullptr, 0, 0, 100},
                                           SEditCase{"Zone12", kZone, "12", nullptr, 12, 0, 100},
                                           SEditCase{"Zone0", kZone, "0", kZoneRefusal, 0, 0, 100},
                                           SEditCase{"Zone100", kZone, "100", kZoneRefusal, 0, 0, 100},
                                           SEditCase{"ZoneLetters", kZone, "four", kZoneRefusal, 0, 0, 100},
                                           SEditCase{"BandAuto", kBand, "Auto", nullptr, 3, 0, 0},
                                           SEditCase{"BandAUTO", kBand, "AUTO", nullptr, 3, 0, 0},
                                           SEditCase{"Bandauto", kBand, "auto", nullptr, 3, 0, 0},
                                           SEditCase{"Band20To80", kBand, "20-80", nullptr, 3, 20, 80},
                                           SEditCase{"Band100To0", kBand, "100-0", nullptr, 3, 100, 0},
                                           SEditCase{"Band50To150", kBand, "50-150", kBandRefusal, 3, 0, 0},
                                           SEditCase{"BandOneNumber", kBand, "50", kBandRefusal, 3, 0, 0}),
                         [](const ::testing::TestParamInfo<SEditCase>& testCase) {
                             // Names each instance after its case, so a failure reads as, say,
                             // Texts/ZoneAndBandEditTest.TakeAutoOrNumbersInRange/Zone12.
                             return std::string(testCase.param.name);
                         });

TEST_F(ChPropAllTest, OkStoresEachRecordAndHandsBackTheLargestResult)
{
    // Nothing edited, and the stored record still reads exactly as written.
    EXPECT_EQ(m_page->Apply(&m_logfile), kPropertiesUnchanged);
    EXPECT_EQ(StoredRecord(1), kStoredRecord);

    // Whether a channel is drawn only needs the views redrawn.
    m_page->ShowBox(0).click();
    // ShowBox(0) belongs to the first channel, so only its record changes.
    EXPECT_EQ(m_page->Apply(&m_logfile), kPropertiesRedraw);
    EXPECT_NE(StoredRecord(1).find("drawenable=0"), std::string::npos);
    EXPECT_EQ(StoredRecord(2), kStoredRecord);

    // A zone builds the graphs anew; style and width stay as stored.
    Type(m_page->ZoneEdit(2), "7");
    // The first channel's show change was already stored by the previous Apply, so only the zone
    // of the third channel is new here.
    EXPECT_EQ(m_page->Apply(&m_logfile), kPropertiesRebuild);
    EXPECT_EQ(StoredRecord(3), "zone=7,subzonetop=100,subzonebottom=0,color=255,colorifblackbackground=65280,"
                               "style=0,width=1,drawenable=1,filter=0,filterdisable=1,filterparm=");
}

TEST_F(ChPropAllTest, AnAbsentLogfileStoresNothing)
{
    m_page->ShowBox(0).click();
    // Without a logfile the edit is dropped and one message reports it.
    EXPECT_EQ(m_page->Apply(nullptr), kPropertiesUnchanged);

    EXPECT_EQ(StoredRecord(1), kStoredRecord);
    ASSERT_EQ(m_env.prompter.Messages().size(), 1U);
    EXPECT_EQ(m_env.prompter.Messages()[0].text, "Internal Program Error. pLogfile NULL during CChPropAll::OnOK");
}

struct SColorCase {
    // The background switch in force when the page is built.
    bool blackBackground;
    const char* changedKey; // the record's colour the chooser sets
};

class ChosenColorTest : public ChPropAllTest, public ::testing::WithParamInterface<SColorCase> {};

TEST_P(ChosenColorTest, GoesToTheColourOfTheBackgroundInForce)
{
    m_env.switches.blackBackground = GetParam().blackBackground ? 1 : 0;
    // Built again after the switch changes, because the switch in force at construction decides
    // which colour the button edits.
    m_page = std::make_unique<CChPropAll>(m_logfile, m_env.env, m_presets);
    QColor offered;
    m_page->SetColorChooser([&offered](const QColor& current) {
        offered = current;
        return std::optional(QColor(0x12, 0x34, 0x56));
    });

    m_page->ColorButton(0).click();

    // The chooser is offered the colour in force: color=255 is red on white,
    // colorifblackbackground=65280 is green on black.
    EXPECT_EQ(offered, GetParam().blackBackground ? QColor(0, 255, 0) : QColor(255, 0, 0));
    EXPECT_EQ(m_page->ColorButton(0).Color(), QColor(0x12, 0x34, 0x56));
    // A new colour needs a rebuild; its stored value is 0x56 * 65536 + 0x34 * 256 + 0x12 =
    // 5649426.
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

    // The record's filter=0, filterdisable=1 and empty filterparm, as offered to the chooser.
    EXPECT_EQ(offered, (SFilterChoice{0, true, ""}));
    // Filter 1 with its parameter shows the FSMOOTH_A picture and ticks the filter box.
    EXPECT_EQ(m_page->FilterButton(0).PictureName(), QStringLiteral("FSMOOTH_A"));
    EXPECT_TRUE(m_page->FilterBox(0).isChecked());
    EXPECT_EQ(m_page->Apply(&m_logfile), kPropertiesRebuild);
    EXPECT_NE(StoredRecord(1).find("filter=1,filterdisable=0,filterparm=0.5"), std::string::npos) << StoredRecord(1);
}

// Forty channels: the table scrolls by the number of the channel in its top row.
class ScrolledTableTest : public ChPropAllTest {
protected:
    // Forty channels, more than the sixteen rows the page shows at once.
    ScrolledTableTest() : ChPropAllTest(40) {}
};

TEST_F(ScrolledTableTest, ScrollsFromRow1To25KeepingWhatWasTyped)
{
    QScrollBar& scroll = m_page->ScrollBar();
    EXPECT_TRUE(scroll.isEnabled());
    EXPECT_EQ(scroll.minimum(), 1);
    // The top row's channel number runs from 1 to 40 - 16 + 1 = 25, paging sixteen rows at a time.
    EXPECT_EQ(scroll.maximum(), 25);
    EXPECT_EQ(scroll.pageStep(), 16);

    m_page->ZoneEdit(0).setText(QStringLiteral("9")); // typed, not yet left
    scroll.setValue(25);
    EXPECT_EQ(m_page->NameLabel(0).text(), QStringLiteral("Channel 25"));
    EXPECT_EQ(m_page->NameLabel(15).text(), QStringLiteral("Channel 40"));
    // Row(0) still reports the first channel's record, now zone 9, although channel 25 is in the
    // top row: scrolling took the text that was typed but not left.
    EXPECT_EQ(m_page->Row(0).record.zone, 9);

    scroll.triggerAction(QAbstractSlider::SliderPageStepSub);
    // One page up from 25 is 25 - 16 = 9.
    EXPECT_EQ(scroll.value(), 9);
    EXPECT_EQ(m_page->NameLabel(0).text(), QStringLiteral("Channel 9"));
    scroll.setValue(1);
    // Back at the top, the first channel's edit shows the kept 9.
    EXPECT_EQ(m_page->ZoneEdit(0).text(), QStringLiteral("9"));
}

// ---- The sheet -----------------------------------------------------------------------------------------

TEST(ChannelPropertiesSheet, WithoutADocumentIsTheProgramsParametersOnly)
{
    SLogfileEnvironment env;
    CFilterPresets presets;
    // No document, so only the program's own parameters.
    CChannelProperties sheet(nullptr, env.env, presets);

    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Program Parameters"));
    EXPECT_EQ(sheet.AllChannelsPage(), nullptr);
    ASSERT_EQ(sheet.Pages().count(), 1);
    EXPECT_EQ(sheet.Pages().tabText(0), QStringLiteral("Miscellaneous Settings"));

    sheet.accept();
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    // Accepting with nothing changed asks nothing of the views.
    EXPECT_EQ(sheet.Result(), kPropertiesUnchanged);
}

} // namespace
} // namespace rlx::ui::test
