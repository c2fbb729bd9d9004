/*
 * Checks sensor overrides parsed from comma-separated key=value entries: coefficients a to e,
 * decimals in dec, a table of millivolt;value pairs, and tabledec. An entry without a table gives
 * no override. An override matches a record by its coefficients and flags, and it looks values up
 * by linear interpolation, held at the table's ends. Overrides load from a settings section for
 * each logfile type, from sensor1 up to the first missing key.
 */
#include "formats/legacy/legacy_sensor_overrides.h"

#include "core/ini_file.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace rlx {
namespace {

TEST(SensorOverride, ReadsItsCoefficientsTableAndDecimals)
{
    // table=500;0;4500;100 gives two points: 500 mV is 0 and 4500 mV is 100.
    const std::optional<SSensorOverride> sensor =
        ParseSensorOverride("name=Oil,a=1,b=-2,c=300000,d=4,e=-5,dec=16386,table=500;0;4500;100,tabledec=1");

    ASSERT_TRUE(sensor.has_value());
    EXPECT_EQ(sensor->record.a, 1);
    EXPECT_EQ(sensor->record.b, -2);
    EXPECT_EQ(sensor->record.c, 300000);
    EXPECT_EQ(sensor->record.d, 4);
    EXPECT_EQ(sensor->record.e, -5);
    // 16386 = 0x4002: bit 14 is dropped and bit 15 marks the polynomial.
    EXPECT_EQ(sensor->record.flags, 0x8002);
    EXPECT_EQ(sensor->tableDecimals, 1);
    ASSERT_EQ(sensor->table.size(), 2u);
    EXPECT_EQ(sensor->table[1].millivolts, 4500.0);
    EXPECT_EQ(sensor->table[1].value, 100.0);
}

TEST(SensorOverride, AnEntryWithoutATableOverridesNothing)
{
    EXPECT_FALSE(ParseSensorOverride("name=Oil,a=1,b=2,c=3,d=4,e=5,dec=2").has_value());
    // An empty table counts as no table.
    EXPECT_FALSE(ParseSensorOverride("table=,a=1").has_value());
}

TEST(SensorOverride, MatchesTheRecordWithItsCoefficientsAndFlags)
{
    const SSensorOverride sensor = *ParseSensorOverride("a=1,b=2,c=3,d=4,e=5,dec=2,table=0;0;5000;1");
    SLegacyCalibration record = sensor.record;

    EXPECT_TRUE(sensor.Matches(record));
    // Changing only the flags, or only one coefficient, ends the match.
    record.flags = 0x0002;
    EXPECT_FALSE(sensor.Matches(record));
    record = sensor.record;
    record.e = 6;
    EXPECT_FALSE(sensor.Matches(record));
}

TEST(SensorOverride, LooksUpBetweenItsPointsAndHoldsItsEnds)
{
    const SSensorOverride sensor = *ParseSensorOverride("table=0;0;1000;50;5000;100");

    EXPECT_EQ(sensor.Lookup(-5.0), 0.0);
    // 500 mV lies halfway from 0 to 1000 mV, so the value lies halfway from 0 to 50.
    EXPECT_EQ(sensor.Lookup(500.0), 25.0);
    EXPECT_EQ(sensor.Lookup(1000.0), 50.0);
    // 50 + (3000 - 1000) x (100 - 50) / (5000 - 1000)
    EXPECT_EQ(sensor.Lookup(3000.0), 75.0);
    EXPECT_EQ(sensor.Lookup(6000.0), 100.0);
}

TEST(SensorOverride, TheLibraryEndsAtItsFirstMissingKey)
{
    test::CTempFolder folder;
    CIniFile settings(folder.Write("Runlogix.ini", "[sensors,veltrix]\n"
                                                   "sensor1=a=1,table=0;0;5000;10\n"
                                                   "sensor2=a=2,table=0;0;5000;20\n"
                                                   "sensor4=a=4,table=0;0;5000;40\n"
                                                   "[sensors,drag_pro]\n"
                                                   "sensor1=a=9,table=0;0;5000;90\n"));

    // Only the veltrix section is read, and since sensor3 is missing, sensor4 is never loaded.
    const std::vector<SSensorOverride> overrides = LoadSensorOverrides(settings, "veltrix");

    ASSERT_EQ(overrides.size(), 2u);
    EXPECT_EQ(overrides[0].record.a, 1);
    EXPECT_EQ(overrides[1].record.a, 2);
    SLegacyCalibration second = overrides[1].record;
    EXPECT_EQ(FindSensorOverride(overrides, second), &overrides[1]);
    // a = 4 belongs to sensor4, which was not loaded, so nothing matches.
    second.a = 4;
    EXPECT_EQ(FindSensorOverride(overrides, second), nullptr);
}

} // namespace
} // namespace rlx
