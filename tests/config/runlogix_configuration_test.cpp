/*
 * Exercises the configuration's registries: find-or-create of sensors by ID and of modules by bus
 * address, references that stay valid as entries grow, exact-name search, the running minimum of
 * milliseconds per sample, and the text inventory of modules. Each test builds a fresh
 * configuration, so no state carries from one test to the next.
 */
#include "config/runlogix_configuration.h"

#include <gtest/gtest.h>

namespace rlx {
namespace {

TEST(RunlogixConfiguration, SensorMetWithoutConfigurationIsNamedAfterItsId)
{
    CRunlogixConfiguration configuration;
    CSensorGeneric& sensor = configuration.FindOrCreateSensor(42);
    EXPECT_EQ(sensor.DisplayName(), "ID: 42");
    EXPECT_EQ(sensor.m_module, nullptr);
    EXPECT_FALSE(sensor.m_present);
    EXPECT_TRUE(sensor.m_calib.m_entries.empty());
    // A second lookup with the same ID must return the same object rather than a new sensor.
    EXPECT_EQ(&configuration.FindOrCreateSensor(42), &sensor);
}

TEST(RunlogixConfiguration, SensorsStayPutWhileMoreAreAdded)
{
    CRunlogixConfiguration configuration;
    const CSensorGeneric* first = &configuration.FindOrCreateSensor(10);
    // Hundreds of sensors are added so that storage which moved its elements would leave first
    // pointing elsewhere; the pointer comparison below catches that.
    for (int id = 11; id < 300; ++id)
        (void)configuration.FindOrCreateSensor(id);
    EXPECT_EQ(configuration.FindSensor(10), first);
    EXPECT_EQ(configuration.Sensors().front().m_sensorId, 10); // insertion order
}

TEST(RunlogixConfiguration, FindsSensorsByExactName)
{
    CRunlogixConfiguration configuration;
    configuration.FindOrCreateSensor(11).m_calib.m_name = "Engine";
    EXPECT_EQ(configuration.FindSensorByName("Engine"), configuration.FindSensor(11));
    // Matching is case-sensitive and does not trim, so both near misses give null.
    EXPECT_EQ(configuration.FindSensorByName("engine"), nullptr);
    EXPECT_EQ(configuration.FindSensorByName("Engine "), nullptr);
}

TEST(RunlogixConfiguration, ModulesAreFoundByTheAddressTheyAnswerTo)
{
    CRunlogixConfiguration configuration;
    CModuleGeneric& module = configuration.FindOrCreateModule(7);
    EXPECT_EQ(module.m_moduleId, 7);
    EXPECT_EQ(module.m_busAddress, 7);
    // Changing the ID afterwards does not change how the module is found: lookup stays keyed by
    // the bus address, and the new ID is not searchable through FindModule.
    module.m_moduleId = 20;
    EXPECT_EQ(&configuration.FindOrCreateModule(7), &module);
    EXPECT_EQ(configuration.FindModule(20), nullptr);
}

TEST(RunlogixConfiguration, SmallestMillisecondsPerSampleStartsAt10000)
{
    CRunlogixConfiguration configuration;
    // With nothing noted the smallest is 10000; each note can only lower it, so noting 50 and then
    // 200 leaves 50.
    EXPECT_EQ(configuration.SmallestMsPerSample(), 10000);
    configuration.NoteMsPerSample(50);
    configuration.NoteMsPerSample(200);
    EXPECT_EQ(configuration.SmallestMsPerSample(), 50);
}

TEST(RunlogixConfiguration, InventoryListsModulesByIdWithTheirSdCardRetries)
{
    CRunlogixConfiguration configuration;
    const auto add = [&configuration](int address, int id, int version, int type) -> CModuleGeneric& {
        CModuleGeneric& module = configuration.FindOrCreateModule(address);
        module.m_moduleId = id;
        module.m_firmwareVersion = version;
        module.m_moduleType = type;
        return module;
    };
    add(1, 3, 2, kModuleLcd);
    add(2, 1, 4, kModuleMainSdCardProcessor).m_sdRetries = 12;
    add(3, 0, 9, kModuleMain);               // ID 0 is not listed
    add(4, 3, 1, kModuleAnalog);             // shares ID 3: listed after the other, in list order
    add(5, 99999, 1, kModuleEgt);            // beyond the listed range
    add(6, 2, 5, kModuleLcdSdCardProcessor); // retries unknown (-1): no retries lines
    // Type 77 is not one of the named module kinds, so it is listed as an unknown type.
    add(7, 99998, 1, 77);

    // Expected order is by ID, 1, 2, 3, 3, 99998; IDs 0 and 99999 are absent, and only the module
    // with known retries gets the two retries lines.
    EXPECT_EQ(configuration.ModuleInventoryText(), "ID = (version) Module Name:\r\n\r\n"
                                                   "1 = (v4) Main SD Card Processor\r\n"
                                                   "    Max SD Card Retries Array:\r\n"
                                                   "    12 since Factory Reset\r\n"
                                                   "2 = (v5) LCD SD Card Processor\r\n"
                                                   "3 = (v2) LCD Module\r\n"
                                                   "3 = (v1) Analog Module\r\n"
                                                   "99998 = (v1) Unknown Module Type\r\n");
}

} // namespace
} // namespace rlx
