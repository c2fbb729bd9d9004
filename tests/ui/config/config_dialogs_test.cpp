/*
 * Opens a synthesised Runlogix pass with a small sensor library in its settings, then drives the
 * configuration windows the way a user would: the sensor sheet with its basic, lights and advanced
 * pages, the calibration sheet with its builder, speed and table pages, the LCD page editor, and
 * the All Channels page that stores edits into the logfile and onto the card. Each window is shown
 * and then accepted or rejected. A refused accept leaves the window visible and adds a message.
 * The fixture's prompter collects every message, and each test compares them through Told.
 */
#include "config/calibration_conversion.h"
#include "config/calibration_edits.h"
#include "config/lcd_pages.h"
#include "config/runlogix_configuration.h"
#include "config/sensor_edits.h"
#include "config/sensor_generic.h"
#include "formats/runlogix/runlogix_files.h"
#include "synth/runlogix_synth.h"
#include "ui/config/calibration_sheet.h"
#include "ui/config/lcd_dialog.h"
#include "ui/config/runlogix_config.h"
#include "ui/modal_answer.h"
#include "ui/properties/ch_prop_all.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <filesystem>

namespace rlx::ui::test {
namespace {

// The pressure types of the library: a 150 PSI sender and the custom entry.
constexpr const char* kLibrary =
    "[sensors,runlogix_analog]\n"
    "sensor1=defzone=4,defsubzonetop=70,defsubzonebottom=20,analogtype=AST_DIRECT,decimals=1,units=PSI,"
    "overridewarnlevel2=20,overridered=below,table=0;0;500;0;4500;150,name=Oil_150_PSI\n"
    "sensor2=defzone=5,analogtype=AST_DIRECT,decimals=1,units=PSI,table=500;0;4500;100,name=Fuel_100_PSI\n"
    "sensor3=name=CUSTOM\n";

// A synthesised pass opened as the viewer opens it: "Pressure 1" (sensor 30) is an analog input read as
// 0 to 150 PSI, "Drvshf RPM" (12) a digital one with a redline.
class ConfigDialogsTest : public ::testing::Test {
protected:
    // The library is written before the pass opens so the sensor sheets can list its types. The
    // prompter is then cleared so each test's Told starts empty.
    ConfigDialogsTest()
    {
        m_run.environment.folder.Write("Runlogix.ini", kLibrary);
        SSynthOptions options;
        options.seconds = 0.5;
        const SSynthResult synth = SynthesizeRunlogix(options);
        // OpenBytes is expected to return 1 for the synthesised pass.
        EXPECT_EQ(m_run.OpenBytes(std::string(synth.bytes.begin(), synth.bytes.end())), 1);
        m_run.environment.prompter.Clear();
    }

    CRunlogixConfiguration& Configuration() { return m_run.logfile->Configuration(); }
    CSensorGeneric& Sensor(int id) { return *Configuration().FindSensor(id); }
    CRecordingPrompter& Prompter() { return m_run.environment.prompter; }
    // Looks up the sensor context for a channel name and builds the sheet from it. The sheet is
    // shown so that isVisible tells a refused accept, which keeps it open, from one that closed
    // it.
    std::unique_ptr<CRunlogixConfig> Sheet(const char* channel)
    {
        auto context = CRunlogixConfig::FindSensor(*m_run.logfile, channel, m_run.environment.env);
        EXPECT_TRUE(context.has_value());
        auto sheet = std::make_unique<CRunlogixConfig>(std::move(*context));
        sheet->show();
        return sheet;
    }
    // Joins each message's caption and text with ": ", so a single string shows both which window
    // spoke and what it said.
    std::vector<std::string> Told()
    {
        std::vector<std::string> told;
        for (const auto& message : m_run.Messages())
            told.push_back(message.caption + ": " + message.text);
        return told;
    }
    // setText alone does not emit editingFinished. Emitting it runs whatever the page does when
    // editing ends, such as refreshing the rate note.
    static void Type(QLineEdit& edit, const char* text)
    {
        edit.setText(QString::fromUtf8(text));
        Q_EMIT edit.editingFinished();
    }

    rlx::test::CRunlogixRun m_run;
};

TEST_F(ConfigDialogsTest, AChannelWithoutASensorIsRefused)
{
    // "Gear Ratio" has no sensor, so Edit returns nothing and reports the problem instead of
    // opening a sheet.
    EXPECT_EQ(CRunlogixConfig::Edit(*m_run.logfile, "Gear Ratio", m_run.environment.env, nullptr), std::nullopt);
    EXPECT_EQ(Told(),
              std::vector<std::string>{
                  "ConfigDialog: Internal software problem.  Channel not provided.  Contact Kestronix Systems"});
}

TEST_F(ConfigDialogsTest, BasicSettingsRefuseAnotherChannelsNameAndTakeANewOne)
{
    // An analog input gets no redline field; only RPM pickups have one.
    auto sheet = Sheet("Pressure 1");
    CConfigDialog& basic = sheet->BasicPage();
    EXPECT_EQ(basic.PositionLabel().text(), QStringLiteral("Analog Module 'A1'"));
    EXPECT_EQ(basic.TypeList().currentText(), QStringLiteral("Oil 150 PSI"));
    EXPECT_EQ(basic.RedlineEdit(), nullptr);

    // "Engine RPM" is another channel's name. Both leaving the page and accepting are refused,
    // each with a message, which gives two refusals in total.
    basic.NameEdit().setText(QStringLiteral("Engine RPM"));
    sheet->Pages().setCurrentIndex(1);
    EXPECT_EQ(sheet->Pages().currentIndex(), 0) << "the page is left only with a unique name";
    sheet->accept();
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(Told(), std::vector<std::string>(2, std::string("ConfigDialog: ") + kDuplicateNameRefusal));
    // Refused edits never reach the sensor; the name changes only when an accept succeeds.
    EXPECT_EQ(Sensor(30).DisplayName(), "Pressure 1");

    basic.NameEdit().setText(QStringLiteral("Oil Pressure"));
    // Unchecking Enable clears kOptionEnabled in the sensor's option bits when the sheet is
    // accepted.
    basic.EnableBox().setChecked(false);
    sheet->accept();

    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(Sensor(30).DisplayName(), "Oil Pressure");
    EXPECT_EQ(Sensor(30).m_config.m_optionBits & kOptionEnabled, 0);
    EXPECT_TRUE(sheet->Outcome().changed);
    // The type was not changed, so there is no new placement to apply.
    EXPECT_EQ(sheet->Outcome().placement, std::nullopt);
}

TEST_F(ConfigDialogsTest, ChoosingALibraryTypeBringsItsCalibrationAndDisplayDefaults)
{
    auto sheet = Sheet("Pressure 1");
    // Library names are listed with spaces where the library has underscores, e.g. Fuel_100_PSI
    // shows as "Fuel 100 PSI".
    sheet->BasicPage().TypeList().setCurrentText(QStringLiteral("Fuel 100 PSI"));
    sheet->accept();

    // The new type's calibration table replaces the sensor's. Its last point reads 100, the top of
    // the Fuel_100_PSI table.
    EXPECT_EQ(Sensor(30).m_calib.m_entries.back().m_value, 100.0f);
    // The first field, 5, matches the library entry's defzone=5.
    EXPECT_EQ(sheet->Outcome().placement, (SSensorPlacement{5, 100, 0}));
}

TEST_F(ConfigDialogsTest, CancelLeavesTheSensorAsItWas)
{
    auto sheet = Sheet("Pressure 1");
    sheet->BasicPage().NameEdit().setText(QStringLiteral("Oil"));
    sheet->AdvancedPage().RateEdit().setText(QStringLiteral("20"));
    // Reject drops the edits on both pages, the rate included, and reports no change.
    sheet->reject();
    EXPECT_EQ(Sensor(30).DisplayName(), "Pressure 1");
    EXPECT_FALSE(sheet->Outcome().changed);
}

TEST_F(ConfigDialogsTest, TheRedlineAndDivideBy4OfAnRpmPickup)
{
    auto sheet = Sheet("Engine RPM");
    ASSERT_NE(sheet->BasicPage().RedlineEdit(), nullptr);
    ASSERT_NE(sheet->BasicPage().DivideBox(), nullptr);
    sheet->BasicPage().RedlineEdit()->setText(QStringLiteral("9000"));
    sheet->BasicPage().DivideBox()->setChecked(true);
    sheet->accept();

    const CSensorGeneric& engine = Sensor(11);
    // The redline is entered as a reading and stored as the raw value that the sensor's
    // calibration maps to 9000.
    EXPECT_EQ(engine.m_config.m_redlineRaw, RawForValue(engine.m_calib, 9000.0f));
    EXPECT_NE(engine.m_config.m_optionBits & kOptionDivideRpmBy4, 0);
    // The sheet is a temporary here, closed at the end of the statement. It has no Divide box, so
    // divide-by-4 is offered on the engine pickup only.
    EXPECT_EQ(Sheet("Drvshf RPM")->BasicPage().DivideBox(), nullptr);
}

TEST_F(ConfigDialogsTest, LightsAndRecordTakeWarnLevelsAsReadingsAndSwapForInvertedInputs)
{
    CSensorGeneric& pressure = Sensor(30);
    // Raw 500 reads 150 and raw 4500 reads 0, so a higher reading means a lower raw value. "Below"
    // on the reading scale therefore becomes "above" on the raw scale.
    pressure.m_calib.m_entries = {{500, 150, {}}, {4500, 0, {}}}; // reads less as the voltage rises
    pressure.m_config.m_optionBits = kOptionEnabled;
    auto sheet = Sheet("Pressure 1");
    CDxLightsRecord& lights = sheet->LightsPage();
    lights.WarnLevelEdit(2).setText(QStringLiteral("40"));
    lights.Box(kOptionLcdRedBelowWarn2).setChecked(true);
    lights.Box(kOptionRecordAboveWarn1).setChecked(true);
    // A word where a number belongs makes the accept fail before anything is stored, the level of
    // 40 included.
    lights.WarnLevelEdit(1).setText(QStringLiteral("high"));

    sheet->accept();
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(Told(), std::vector<std::string>{"ConfigDialog: Please enter a number."});

    lights.WarnLevelEdit(1).setText(QStringLiteral("0"));
    sheet->accept();
    EXPECT_EQ(pressure.m_config.m_warnLevel2Raw, RawForValue(pressure.m_calib, 40.0f));
    // The boxes were checked as red-below-warn-2 and record-above-warn-1. Because the input is
    // inverted, they are stored swapped: red-above and record-below.
    EXPECT_EQ(pressure.m_config.m_optionBits, kOptionEnabled | kOptionLcdRedAboveWarn2 | kOptionRecordBelowWarn1);
}

TEST_F(ConfigDialogsTest, AdvancedSettingsStoreTheRateAsMillisecondsAndRefuseAModuleIdOutOfRange)
{
    auto sheet = Sheet("Pressure 1");
    CDxAdvanced& advanced = sheet->AdvancedPage();
    EXPECT_EQ(advanced.IdLabel().text(), QStringLiteral("30"));
    // The note follows the rate field. It shows 10 ms for the rate read from the sensor, and 50 ms
    // once 20 is typed and editing ends.
    EXPECT_EQ(advanced.RateNote().text(), QStringLiteral("= 10 milliseconds/sample"));
    EXPECT_TRUE(advanced.InventoryText().toPlainText().contains(QStringLiteral("Analog Module")));
    Type(advanced.RateEdit(), "20");
    EXPECT_EQ(advanced.RateNote().text(), QStringLiteral("= 50 milliseconds/sample"));
    // 100 is outside 1 to 99. The first accept is refused for the module id alone.
    advanced.ModuleIdEdit().setText(QStringLiteral("100"));

    sheet->accept();
    EXPECT_TRUE(sheet->isVisible());
    advanced.ModuleIdEdit().setText(QStringLiteral("42"));
    // With the id fixed, a rate of 0 is refused next. The two refusals come one per accept, in
    // that order.
    Type(advanced.RateEdit(), "0");
    sheet->accept();
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(Told(), (std::vector<std::string>{"ConfigDialog: Please enter a whole number from 1 to 99.",
                                                std::string("ConfigDialog: ") + kRateRefusal}));

    Type(advanced.RateEdit(), "20");
    sheet->accept();
    EXPECT_FALSE(sheet->isVisible());
    // The stored value is the milliseconds from the note, not the 20 that was typed.
    EXPECT_EQ(Sensor(30).m_config.m_msPerSample, 50);
    EXPECT_EQ(Sensor(30).m_module->m_moduleId, 42);
}

TEST_F(ConfigDialogsTest, TheBuilderStoresVoltsAsThousandthsAndOnlyOnePageIsInUse)
{
    CDxCalibPropertySheet sheet(Sensor(30), Prompter());
    sheet.show();
    EXPECT_EQ(sheet.MphPage(), nullptr) << "an analog input measures no speed";
    CDxCalibBuilder& builder = sheet.BuilderPage();
    // The sensor's current table is shown in the builder, so its Use box starts checked.
    EXPECT_TRUE(builder.UseBox().isChecked()) << "a table of two points shows in the builder";
    EXPECT_EQ(builder.InputHeading().text(), QStringLiteral("Voltage (V)"));
    // Input column 1 shows entry 1's raw value as volts: raw 500 shows as 0.5, and 1.5 is later
    // stored as raw 1500.
    EXPECT_EQ(builder.InputEdit(1).text(), QStringLiteral("0.5"));
    builder.InputEdit(1).setText(QStringLiteral("1.5"));
    builder.ReadingEdit(1).setText(QStringLiteral("30"));
    builder.AdjustmentEdit().setText(QStringLiteral("2"));
    // Adding the adjustment of 2 to row 1's reading of 30 gives 32.
    builder.AddAdjustmentButton().click();
    EXPECT_EQ(builder.ReadingEdit(1).text(), QStringLiteral("32"));

    // Only one calibration page can be in use: checking one page's Use box unchecks the other's.
    sheet.AdvancedPage().UseBox().setChecked(true);
    EXPECT_FALSE(builder.UseBox().isChecked());
    builder.UseBox().setChecked(true);
    EXPECT_FALSE(sheet.AdvancedPage().UseBox().isChecked());
    sheet.accept();

    const std::vector<CS_CALIB_ENTRY>& entries = Sensor(30).m_calib.m_entries;
    // The table keeps three entries; only entry 1's raw value and reading were edited.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].m_raw, 1500.0f);
    EXPECT_EQ(entries[1].m_value, 32.0f);
}

TEST_F(ConfigDialogsTest, TheBuilderRefusesInputsThatDoNotRise)
{
    CDxCalibPropertySheet sheet(Sensor(30), Prompter());
    sheet.show();
    // Input 2 at 0.2 V is lower than input 1 at 0.5 V, so the inputs no longer rise and accept is
    // refused.
    sheet.BuilderPage().InputEdit(2).setText(QStringLiteral("0.2"));
    const CS_CALIB before = Sensor(30).m_calib;
    sheet.accept();
    EXPECT_TRUE(sheet.isVisible());
    // The refused accept leaves the calibration exactly as it was before.
    EXPECT_EQ(Sensor(30).m_calib, before);
    ASSERT_EQ(Told().size(), 1u);
}

TEST_F(ConfigDialogsTest, TheMphPageMakesTheSpeedTableAndRefusesATireOfZero)
{
    CDxCalibPropertySheet sheet(Sensor(12), Prompter());
    sheet.show();
    // Sensor 12 is digital, so the sheet offers the speed page that the analog input lacked.
    ASSERT_NE(sheet.MphPage(), nullptr);
    CDxCalibMPH& mph = *sheet.MphPage();
    mph.UseBox().setChecked(true);
    // A tire of 0 is refused with one message, and the sheet stays open.
    mph.TireEdit().setText(QStringLiteral("0"));
    mph.RatioEdit().setText(QStringLiteral("4"));
    mph.MagnetsEdit().setText(QStringLiteral("2"));
    sheet.accept();
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(Told().size(), 1u);

    mph.TireEdit().setText(QStringLiteral("100"));
    sheet.accept();
    EXPECT_FALSE(sheet.isVisible());
    // Tire, ratio and magnets are read back from the stored table by MphSettingsOf, so the speed
    // page's values live in the calibration itself.
    EXPECT_EQ(MphSettingsOf(Sensor(12).m_calib), (SMphSettings{100, 4, 2, false}));

    // A new sheet on the same sensor finds the speed settings in the calibration, checks the
    // page's Use box and refills the tire field.
    CDxCalibPropertySheet again(Sensor(12), Prompter());
    EXPECT_TRUE(again.MphPage()->UseBox().isChecked());
    EXPECT_EQ(again.MphPage()->TireEdit().text(), QStringLiteral("100"));
}

TEST_F(ConfigDialogsTest, TheAdvancedPageTakesTableTextAndRefusesUnsortedRows)
{
    CDxCalibPropertySheet sheet(Sensor(30), Prompter());
    sheet.show();
    CDxCalibAdvanced& advanced = sheet.AdvancedPage();
    advanced.UseBox().setChecked(true);
    // Raw 4500 comes before raw 500, so the rows are unsorted and accept is refused.
    advanced.TableEdit().setPlainText(QStringLiteral("4500;100;\r\n500;0"));
    sheet.accept();
    EXPECT_TRUE(sheet.isVisible());

    advanced.TableEdit().setPlainText(QStringLiteral("0;32;\r\n5000;1800"));
    advanced.UnitsEdit().setText(QStringLiteral("F"));
    // Entry 1 of the analog input list is stored as AST_KOVER2 in the sensor's configuration.
    advanced.AnalogInputList().setCurrentIndex(1);
    sheet.accept();
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(Sensor(30).m_calib.m_units, "F");
    EXPECT_EQ(Sensor(30).m_calib.m_entries.back().m_value, 1800.0f);
    EXPECT_EQ(Sensor(30).m_config.m_analogType, AST_KOVER2);
}

TEST_F(ConfigDialogsTest, ConfigureLcdEditsAWorkingCopyOfThePages)
{
    const CModuleGeneric& lcd = *Configuration().LcdModule();
    // The dialog edits the page list it is given, here one blank page, and not the module's own
    // pages.
    CConfigLCDDialog dialog(lcd, {{"Engine RPM", 11}, {"Pressure 1", 30}}, {CLCDPage{}}, Prompter());
    dialog.show();
    EXPECT_EQ(dialog.PageList().currentText(), QStringLiteral("Page 1"));
    EXPECT_EQ(dialog.SlotList(kSlotL1).currentText(), QString::fromUtf8(kBlankSlotText));

    // Deleting the only page is refused with a message. Insert After then adds Page 2 and makes it
    // current.
    dialog.DeleteButton().click();
    dialog.InsertAfterButton().click();
    EXPECT_EQ(dialog.PageList().currentText(), QStringLiteral("Page 2"));
    QComboBox& center = dialog.SlotList(kSlotCenter);
    center.setCurrentText(QStringLiteral("Pressure 1 (30)"));
    // setCurrentText does not emit activated, which Qt emits only for user choices. The signal is
    // emitted by hand so the dialog stores slot 30 on Page 2.
    Q_EMIT center.activated(center.currentIndex());
    dialog.InsertFirstButton().click();
    // Insert First adds a new page in front and makes it current; deleting it reports "Page 1
    // Deleted!". Two pages remain, and the edited page is back at index 1.
    dialog.DeleteButton().click();

    ASSERT_EQ(dialog.Pages().size(), 2u);
    EXPECT_EQ(dialog.Pages()[1].m_slots[kSlotCenter], 30);
    EXPECT_EQ(Told(),
              (std::vector<std::string>{"Delete Page: Can't delete last page!", "Delete Page: Page 1 Deleted!"}));
    // The module's page count is the same when read before and after, so the edits stayed in the
    // dialog's copy.
    EXPECT_EQ(lcd.m_pages.size(), Configuration().LcdModule()->m_pages.size()) << "the module is not touched";
}

// The "All Channels" page of the logfile, with the card's folder in the settings.
class AllChannelsHardwareTest : public ConfigDialogsTest {
protected:
    // The card folder is the test's own folder with a trailing slash, so Card() + "Runlogix.cfg"
    // is where files sent to the card appear.
    AllChannelsHardwareTest()
    {
        EXPECT_TRUE(m_run.environment.settings.WriteString("communications", "sdcardpath", Card()));
        m_page = std::make_unique<CChPropAll>(*m_run.logfile, m_run.environment.env, m_presets);
        // A chooser that never picks a folder, so no command can wait on a real folder dialog.
        m_page->SetCardFolderChooser([](const std::string&) { return std::nullopt; });
        m_run.environment.prompter.Clear();
    }
    std::string Card() const { return m_run.environment.folder.Path() + "/"; }
    // Returns the page row whose channel name matches, or -1 if there is none.
    int RowOf(const char* name) const
    {
        for (int row = 0; row < m_page->RowCount(); ++row) {
            if (m_page->Row(row).info.name == name)
                return row;
        }
        return -1;
    }

    CFilterPresets m_presets = CFilterPresets::Read(m_run.environment.settings);
    std::unique_ptr<CChPropAll> m_page;
};

TEST_F(AllChannelsHardwareTest, InputsHaveTheirConfigurationAndCalibrationName)
{
    const int pressure = RowOf("Pressure 1");
    ASSERT_GE(pressure, 0);
    // The row's widgets are checked only for rows within kVisibleRows, so the channel must fall
    // among them.
    ASSERT_LT(pressure, CChPropAll::kVisibleRows);
    EXPECT_FALSE(m_page->ConfigButton(pressure).isHidden());
    EXPECT_EQ(m_page->CalibrationLabel(pressure).text(), QStringLiteral("Oil 150 PSI"));
    ASSERT_NE(m_page->SendConfigurationButton(), nullptr);
    ASSERT_NE(m_page->FactoryResetButton(), nullptr);
    ASSERT_NE(m_page->ConfigureLcdButton(), nullptr);
}

TEST_F(AllChannelsHardwareTest, AnEditedSensorIsAppendedToTheLogfileAndOfferedToTheCard)
{
    const int pressure = RowOf("Pressure 1");
    const auto sizeBefore = std::filesystem::file_size(m_run.path);
    {
        // The answerer handles the sheet that the Config button opens modally, renames the sensor
        // and accepts. Its scope ends before the store so the answerer is gone by then.
        const CModalAnswerer<CRunlogixConfig> answerer([](CRunlogixConfig& sheet) {
            sheet.BasicPage().NameEdit().setText(QStringLiteral("Oil Pressure"));
            sheet.accept();
        });
        m_page->ConfigButton(pressure).click();
        EXPECT_EQ(answerer.Answers(), 1);
    }
    EXPECT_EQ(m_page->NameLabel(pressure).text(), QStringLiteral("Oil Pressure"));
    EXPECT_TRUE(m_page->ConfigurationChanged());

    // Scripted answers are used in order: Yes to sending the changes, then No to the clock
    // question.
    Prompter().ScriptAnswer(EAnswer::Yes); // send the changes
    Prompter().ScriptAnswer(EAnswer::No);  // no clock
    // The store appends the edited configuration to the logfile, which makes the file grow. It
    // also writes Runlogix.cfg to the card and ends with instructions for the card.
    EXPECT_EQ(m_page->StoreConfiguration(m_run.logfile.get()), kPropertiesRebuild);

    EXPECT_GT(std::filesystem::file_size(m_run.path), sizeBefore);
    EXPECT_TRUE(std::filesystem::exists(Card() + "Runlogix.cfg"));
    const std::vector<std::string> told = Told();
    ASSERT_GE(told.size(), 2u);
    EXPECT_EQ(told[0], "All Channel: Send configuration changes to Runlogix?");
    EXPECT_TRUE(told.back().starts_with("Save Runlogix Config File: PLEASE FOLLOW THESE INSTRUCTIONS"));
}

TEST_F(AllChannelsHardwareTest, ALogfileChangedMeanwhileGetsNothingAppended)
{
    {
        const CModalAnswerer<CRunlogixConfig> answerer([](CRunlogixConfig& sheet) {
            sheet.BasicPage().EnableBox().setChecked(false);
            sheet.accept();
        });
        m_page->ConfigButton(RowOf("Pressure 1")).click();
    }
    // The write gives RUNLGX01.LOG in the run's folder different contents before the store runs.
    const std::string replaced = m_run.environment.folder.Write("RUNLGX01.LOG", "another program's file");

    EXPECT_EQ(m_page->StoreConfiguration(m_run.logfile.get()), kPropertiesRebuild);

    // The replaced file keeps exactly the bytes written, so nothing was appended, and the only
    // message says why.
    EXPECT_EQ(std::filesystem::file_size(replaced), std::string("another program's file").size());
    ASSERT_EQ(Told().size(), 1u);
    EXPECT_TRUE(Told()[0].starts_with("All Channel: The logfile was changed by another program"));
}

TEST_F(AllChannelsHardwareTest, NothingIsWrittenWithoutAChange)
{
    const auto sizeBefore = std::filesystem::file_size(m_run.path);
    // With no edits the store returns kPropertiesUnchanged, leaves the logfile's size as it was
    // and says nothing.
    EXPECT_EQ(m_page->StoreConfiguration(m_run.logfile.get()), kPropertiesUnchanged);
    EXPECT_EQ(std::filesystem::file_size(m_run.path), sizeBefore);
    EXPECT_TRUE(Told().empty());
}

TEST_F(AllChannelsHardwareTest, FactoryResetAsksTwiceBeforeWritingTheResetFile)
{
    Prompter().ScriptAnswer(EAnswer::Yes);
    // A No to the second question stops the reset before any file reaches the card.
    Prompter().ScriptAnswer(EAnswer::No);
    m_page->FactoryResetButton()->click();
    EXPECT_FALSE(std::filesystem::exists(Card() + "Runlogix.cfg"));

    Prompter().ScriptAnswer(EAnswer::Yes);
    Prompter().ScriptAnswer(EAnswer::Yes);
    m_page->FactoryResetButton()->click();
    // Two Yes answers write the reset file, which the test expects to be 12 bytes long.
    EXPECT_EQ(std::filesystem::file_size(Card() + "Runlogix.cfg"), 12u);
}

TEST_F(AllChannelsHardwareTest, TheLcdPagesEditedGoToTheCardWithTheConfiguration)
{
    {
        const CModalAnswerer<CConfigLCDDialog> answerer([](CConfigLCDDialog& dialog) {
            dialog.InsertFirstButton().click();
            dialog.accept();
        });
        m_page->ConfigureLcdButton()->click();
    }
    // The count is taken after the LCD dialog closed. Its growth by one after sending shows that
    // the accepted pages reach the module only with the send.
    const std::size_t pages = Configuration().LcdModule()->m_pages.size();
    Prompter().ScriptAnswer(EAnswer::No); // no clock
    m_page->SendConfigurationButton()->click();

    EXPECT_EQ(Configuration().LcdModule()->m_pages.size(), pages + 1);
    EXPECT_TRUE(std::filesystem::exists(Card() + "Runlogix.cfg"));
}

} // namespace
} // namespace rlx::ui::test
