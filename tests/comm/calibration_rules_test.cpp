// The rules behind the legacy calibration pages: the sampling control and the sensor library.
#include "comm/legacy_sensors.h"
#include "comm/sampling_control.h"
#include "comm/thinking_area.h"

#include "core/ini_file.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace rlx {
namespace {

TEST(CalibrationRulesTest, SamplingControlSetsTheDividers)
{
    struct SCase {
        int msps;
        bool warns;
        std::uint8_t a16;
        std::uint8_t a20;
        double perSecond;
    };
    const SCase cases[] = {
        {6, false, 12, 1, 4800.0}, // 22118400 / (3 x 4 x 64 x 6)
        {7, true, 14, 1, 4800.0 * 6 / 7},
        {12, false, 24, 2, 2400.0},
        {200, true, 255, 33, 4800.0 * 6 / 200},
    };
    for (const SCase& c : cases) {
        SThinkingArea area;
        const SSamplingControl control = ApplySamplingControl(area, 3, 64, c.msps);
        EXPECT_EQ(control.mspsNotMultipleOfSix, c.warns) << c.msps;
        EXPECT_EQ(area.msps, c.msps);
        EXPECT_EQ(area.mspsRpm, c.msps);
        EXPECT_EQ(area.mspsSwt, c.msps);
        EXPECT_EQ(area.mspsA32, c.msps);
        EXPECT_EQ(area.mspsA16, c.a16) << c.msps;
        EXPECT_EQ(area.mspsA20, c.a20) << c.msps;
        EXPECT_DOUBLE_EQ(control.perSecond, c.perSecond) << c.msps;
        // The slow rate is always half the main rate and the fast rate six times it.
        EXPECT_DOUBLE_EQ(control.slowPerSecond, c.perSecond / 2) << c.msps;
        EXPECT_DOUBLE_EQ(control.fastPerSecond, c.perSecond * 6) << c.msps;
    }
}

TEST(CalibrationRulesTest, TheSensorListShowsTheMatchingEntry)
{
    test::CTempFolder folder;
    const CIniFile settings(folder.Write("Runlogix.ini", "[sensors,drag_sportsman]\n"
                                                         "sensor1=a=0,b=0,c=0,d=0,e=0,dec=0,name=CUSTOM\n"
                                                         "sensor2=a=1,b=2,c=-3,d=4,e=5,dec=2,name=100 PSI\n"
                                                         "sensor3=a=0,b=65536,c=0,d=0,e=0,dec=1,name=Volts\n"
                                                         "[sensors,veltrix]\n"
                                                         "sensor1=a=0,b=65536,c=0,d=0,e=0,dec=1,name=Volts\n"));
    // The drag_sportsman section is read for the Standard type and yields its three entries in
    // order.
    const std::vector<SLegacySensor> drag = LoadLegacySensors(settings, ELogfileType::Standard);
    ASSERT_EQ(drag.size(), 3u);
    // The stored name "100 PSI" is kept only up to its first blank.
    EXPECT_EQ(drag[1].name, "100");
    EXPECT_EQ(drag[1].record, SLegacyCalibration::MakePolynomial(1, 2, -3, 4, 5, 2));

    struct SCase {
        SLegacyCalibration record;
        std::optional<std::size_t> shown;
    };
    // The shown index is the entry whose record equals the calibration; the third case differs
    // only in decimals, matches nothing and falls back to the CUSTOM entry at 0.
    const SCase cases[] = {
        {SLegacyCalibration::MakePolynomial(0, 65536, 0, 0, 0, 1), 2},
        {SLegacyCalibration::MakePolynomial(1, 2, -3, 4, 5, 2), 1},
        {SLegacyCalibration::MakePolynomial(1, 2, -3, 4, 5, 3), 0}, // equal to no entry: CUSTOM
    };
    for (const SCase& c : cases)
        EXPECT_EQ(SensorShownFor(drag, c.record), c.shown);

    // Without a custom entry, the first; without entries, none.
    const std::vector<SLegacySensor> veltrix = LoadLegacySensors(settings, ELogfileType::Veltrix);
    EXPECT_EQ(SensorShownFor(veltrix, SLegacyCalibration::MakePolynomial(9, 9, 9, 9, 9, 0)), 0u);
    // No section is written for DragPro, so the list is empty and nothing is shown.
    EXPECT_EQ(SensorShownFor(LoadLegacySensors(settings, ELogfileType::DragPro), SLegacyCalibration{}), std::nullopt);
}

} // namespace
} // namespace rlx
