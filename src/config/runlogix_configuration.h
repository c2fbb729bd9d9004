#pragma once

#include "config/module_generic.h"
#include "config/sensor_generic.h"

#include <list>
#include <string>
#include <string_view>

namespace rlx {

// The configuration model of one Runlogix logfile: its modules and its sensors, in the order they were
// first met. Both live in lists, so the references that modules and sensors hold to each other stay
// valid while more are added. Not copyable for the same reason.
class CRunlogixConfiguration {
public:
    static constexpr int kInitialSmallestMsPerSample = 10000;

    CRunlogixConfiguration() = default;
    CRunlogixConfiguration(const CRunlogixConfiguration&) = delete;
    CRunlogixConfiguration& operator=(const CRunlogixConfiguration&) = delete;

    [[nodiscard]] std::list<CModuleGeneric>& Modules() { return m_modules; }
    [[nodiscard]] const std::list<CModuleGeneric>& Modules() const { return m_modules; }
    [[nodiscard]] std::list<CSensorGeneric>& Sensors() { return m_sensors; }
    [[nodiscard]] const std::list<CSensorGeneric>& Sensors() const { return m_sensors; }

    // Configuration packets name a module by the address it answers to.
    [[nodiscard]] CModuleGeneric* FindModule(int busAddress);
    CModuleGeneric& FindOrCreateModule(int busAddress);

    [[nodiscard]] CSensorGeneric* FindSensor(int sensorId);
    [[nodiscard]] const CSensorGeneric* FindSensor(int sensorId) const;
    // Exact, case-sensitive comparison with the sensor's display name.
    [[nodiscard]] CSensorGeneric* FindSensorByName(std::string_view displayName);
    // A sensor created here has no calibration and is named "ID: <id>"; module is the one describing it.
    CSensorGeneric& FindOrCreateSensor(int sensorId, CModuleGeneric* module = nullptr);

    [[nodiscard]] CModuleGeneric* LcdModule() const { return m_lcdModule; }
    void SetLcdModule(CModuleGeneric* module) { m_lcdModule = module; }

    // The fastest sample interval of all decoded sensors.
    [[nodiscard]] int SmallestMsPerSample() const { return m_smallestMsPerSample; }
    void NoteMsPerSample(int msPerSample);

    // The "Overall Module Inventory" text: one line per module in ascending module ID order.
    [[nodiscard]] std::string ModuleInventoryText() const;

private:
    std::list<CModuleGeneric> m_modules;
    std::list<CSensorGeneric> m_sensors;
    CModuleGeneric* m_lcdModule = nullptr;
    int m_smallestMsPerSample = kInitialSmallestMsPerSample;
};

} // namespace rlx
