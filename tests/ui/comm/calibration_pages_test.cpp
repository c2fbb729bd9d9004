// The legacy calibration pages: what they show of a thinking area and what they write back.
#include "ui/comm/chronova_calibration.h"
#include "ui/comm/veltrix_engine_page.h"
#include "ui/comm/veltrix_input_pages.h"

#include "comm/veltrix_timing.h"
#include "core/app_config.h"
#include "core/environment.h"
#include "core/ini_file.h"
#include "platform/recording_prompter.h"
#include "support/temp_folder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace rlx::ui {
namespace {

// A fixed 8-cylinder, four-stroke area in which only msps varies per case.
SThinkingArea VeltrixArea(int msps)
{
    SThinkingArea area;
    area.schema = 'F';
    area.cylinders = 8;
    area.strokes = 4;
    area.redline = 9000;
    area.rpmName = MakeThinkingName("RPM");
    area.timerPeriod = 3;
    area.timerPerMs = 64;
    area.msps = static_cast<std::uint8_t>(msps);
    area.shiftCounts = {2000, 2500, 3000, 3500, 100};
    return area;
}

TEST(CalibrationPagesTest, TheEnginePageRunsTheSamplingControl)
{
    struct SCase {
        int msps;
        bool warns;
        std::uint8_t a16;
        const char* rates[5];
    };
    // The rates scale by 6/msps (4800 × 6/7 = 4114.29); mspsA16 is twice msps in both cases.
    const SCase cases[] = {
        {6, false, 12, {"4800", "4800", "4800", "2400", "28800"}},
        {7, true, 14, {"4114.29", "4114.29", "4114.29", "2057.14", "24685.71"}},
    };
    for (const SCase& c : cases) {
        CRecordingPrompter prompter;
        CSelCalVeltrix01 page(prompter);
        page.Load(VeltrixArea(c.msps));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(page.findChild<QLineEdit*>(QStringLiteral("rate%1").arg(i))->text(),
                      QString::fromLatin1(c.rates[i]))
                << c.msps;
        // The warning appears exactly when msps is not a multiple of 6.
        EXPECT_EQ(prompter.Messages().size(), c.warns ? 1u : 0u);
        if (c.warns) {
            EXPECT_EQ(prompter.Messages()[0].caption, "Sampling Control");
            EXPECT_EQ(prompter.Messages()[0].text,
                      "'Mysteryseconds per Sample' is not a multiple of 6\nFast channels won't sample correctly!");
        }

        SThinkingArea saved = VeltrixArea(c.msps);
        page.Save(saved);
        EXPECT_EQ(saved.mspsA16, c.a16);
        EXPECT_EQ(saved.mspsA20, 1);
        // The RPM name is saved space-padded to ten characters.
        EXPECT_EQ(std::string(saved.rpmName.begin(), saved.rpmName.end()), "RPM       ");
        // The shift points come back rounded to tens of RPM.
        EXPECT_EQ(saved.shiftCounts, (std::array<std::uint16_t, 5>{2000, 2500, 3000, 3499, 99}));
    }
}

TEST(CalibrationPagesTest, AutomaticStopFollowsItsRpm)
{
    CRecordingPrompter prompter;
    CSelCalVeltrix01 page(prompter);
    page.Load(VeltrixArea(6));
    auto* enable = page.findChild<QCheckBox*>(QStringLiteral("automaticStop"));
    auto* stopRpm = page.findChild<QSpinBox*>(QStringLiteral("stopRpm"));
    // Automatic stop starts off, and its RPM box is disabled while it is off.
    EXPECT_FALSE(enable->isChecked());
    EXPECT_FALSE(stopRpm->isEnabled());

    enable->setChecked(true);
    // Enabling it fills in 3000 RPM as a starting value.
    EXPECT_EQ(stopRpm->value(), 3000);
    SThinkingArea saved = VeltrixArea(6);
    page.Save(saved);
    // The saved stop count is the 3000 RPM converted with this area's engine factor.
    EXPECT_EQ(saved.autoStopCount, CountForRpm(EngineRpmFactor(saved), 3000));

    stopRpm->setValue(0);
    // Setting the stop RPM to zero switches automatic stop off again.
    EXPECT_FALSE(enable->isChecked());
}

class CSensorLibraryFixture : public ::testing::Test {
protected:
    test::CTempFolder m_folder;
    // The Veltrix library has two entries, CUSTOM and Volts; the drag_pro section is read by the
    // dialog in the second test.
    CIniFile m_settings{m_folder.Write("Runlogix.ini", "[sensors,veltrix]\n"
                                                       "sensor1=a=0,b=0,c=0,d=0,e=0,dec=0,name=CUSTOM\n"
                                                       "sensor2=a=0,b=65536,c=0,d=0,e=0,dec=1,name=Volts\n"
                                                       "[sensors,drag_pro]\n"
                                                       "sensor1=a=0,b=0,c=0,d=0,e=0,dec=0,name=CUSTOM\n")};
    CRecordingPrompter m_prompter;
    CLgvSwitches m_switches;
    CLgvEnvironment m_env{m_prompter, m_settings, m_switches};
};

using CalibrationRowsTest = CSensorLibraryFixture;

// A record equal to no library entry shows as CUSTOM and stays; choosing an entry takes its record.
TEST_F(CalibrationRowsTest, TheSensorListShowsCustomOrTheEntry)
{
    const std::vector<SLegacySensor> sensors = LoadLegacySensors(m_settings, ELogfileType::Veltrix);
    CSelCalVeltrix4 page(sensors);
    SThinkingArea area;
    area.schema = 'F';
    // A polynomial that equals no library record, so its list shows CUSTOM.
    area.analogCalibrations[0] = SLegacyCalibration::MakePolynomial(1, 2, 3, 4, 5, 2);
    area.analogCalibrations[1] = sensors[1].record;
    page.Load(area);
    const QList<QComboBox*> lists = page.findChildren<QComboBox*>();
    // One sensor list per analog calibration, 16 in all.
    ASSERT_EQ(lists.size(), 16);
    EXPECT_EQ(lists[0]->currentText(), QStringLiteral("CUSTOM"));
    EXPECT_EQ(lists[1]->currentText(), QStringLiteral("Volts"));

    SThinkingArea saved = area;
    page.Save(saved);
    // Saving with CUSTOM still shown keeps the area's own record instead of replacing it.
    EXPECT_EQ(saved.analogCalibrations[0], area.analogCalibrations[0]);
    // List indexes follow the library order, so index 1 saves sensors[1].record.
    lists[0]->setCurrentIndex(1);
    page.Save(saved);
    EXPECT_EQ(saved.analogCalibrations[0], sensors[1].record);
}

// The Zav Iror records its first analog inputs four to a bit: their boxes go together.
TEST_F(CalibrationRowsTest, ZavIrorInputsSharingABitGoTogether)
{
    SThinkingArea area;
    area.schema = '<';
    area.analogConfig = 0xFF; // nothing recorded
    CSelCalDragPro dialog(area, m_env);
    QList<QCheckBox*> boxes;
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
        if (qobject_cast<QGroupBox*>(box->parentWidget())->title() == QStringLiteral("Analog Inputs"))
            boxes.append(box);
    ASSERT_EQ(boxes.size(), 13);
    // Checking box 2 also checks boxes 0 and 3, which share its bit, while box 4 stays apart.
    boxes[2]->setChecked(true);
    EXPECT_TRUE(boxes[0]->isChecked());
    EXPECT_TRUE(boxes[3]->isChecked());
    EXPECT_FALSE(boxes[4]->isChecked());
    boxes[12]->setChecked(true);
    dialog.accept();
    // Checked inputs clear bits: the two checked groups clear 0x80 and 0x01 between them and every
    // other bit stays set.
    EXPECT_EQ(area.analogConfig, 0xFF & ~0x80 & ~0x01);
}

} // namespace
} // namespace rlx::ui
