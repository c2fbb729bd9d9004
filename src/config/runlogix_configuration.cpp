/*
 * Looks up and creates the modules and sensors of a configuration and builds the module inventory
 * text. Modules are found by bus address and sensors by ID, with linear searches that return the
 * first match. The creating variants append to the lists, so references to existing entries stay
 * valid.
 */
#include "config/runlogix_configuration.h"

#include "core/text.h"

#include <algorithm>
#include <set>
#include <utility>

namespace rlx {

CModuleGeneric* CRunlogixConfiguration::FindModule(int busAddress)
{
    const auto found = std::find_if(m_modules.begin(), m_modules.end(), [busAddress](const CModuleGeneric& module) {
        return module.m_busAddress == busAddress;
    });
    return found == m_modules.end() ? nullptr : &*found;
}

CModuleGeneric& CRunlogixConfiguration::FindOrCreateModule(int busAddress)
{
    if (CModuleGeneric* module = FindModule(busAddress))
        return *module;
    // A new module's ID starts as its bus address.
    return m_modules.emplace_back(busAddress);
}

const CSensorGeneric* CRunlogixConfiguration::FindSensor(int sensorId) const
{
    const auto found = std::find_if(m_sensors.begin(), m_sensors.end(),
                                    [sensorId](const CSensorGeneric& sensor) { return sensor.m_sensorId == sensorId; });
    return found == m_sensors.end() ? nullptr : &*found;
}

CSensorGeneric* CRunlogixConfiguration::FindSensor(int sensorId)
{
    // The non-const lookup reuses the const one; the cast only restores the constness this
    // non-const object already has.
    return const_cast<CSensorGeneric*>(std::as_const(*this).FindSensor(sensorId));
}

CSensorGeneric* CRunlogixConfiguration::FindSensorByName(std::string_view displayName)
{
    const auto found = std::find_if(m_sensors.begin(), m_sensors.end(), [displayName](const CSensorGeneric& sensor) {
        return sensor.DisplayName() == displayName;
    });
    return found == m_sensors.end() ? nullptr : &*found;
}

CSensorGeneric& CRunlogixConfiguration::FindOrCreateSensor(int sensorId, CModuleGeneric* module)
{
    // An existing sensor is returned as is: the module argument is used only when a sensor is
    // created.
    if (CSensorGeneric* sensor = FindSensor(sensorId))
        return *sensor;
    return m_sensors.emplace_back(sensorId, module);
}

void CRunlogixConfiguration::NoteMsPerSample(int msPerSample)
{
    // The value starts at 10000, so a configuration with no decoded sensors reports 10000.
    m_smallestMsPerSample = std::min(m_smallestMsPerSample, msPerSample);
}

std::string CRunlogixConfiguration::ModuleInventoryText() const
{
    constexpr int kLowestListedId = 1;
    constexpr int kHighestListedId = 99998;
    // The set sorts the IDs and merges duplicates; IDs outside 1 to 99998 are left out of the
    // text.
    std::set<int> ids;
    for (const CModuleGeneric& module : m_modules) {
        if (module.m_moduleId >= kLowestListedId && module.m_moduleId <= kHighestListedId)
            ids.insert(module.m_moduleId);
    }
    std::string text = "ID = (version) Module Name:\r\n\r\n";
    for (const int id : ids) {
        // Every module with this ID gets its own line, so modules that share an ID are all listed.
        for (const CModuleGeneric& module : m_modules) {
            if (module.m_moduleId != id)
                continue;
            text += Sprintf("%d = (v%d) %s\r\n", module.m_moduleId, module.m_firmwareVersion,
                            ModuleTypeName(module.m_moduleType));
            // -1 is the default until an SD card processor tail supplies the count.
            if (IsSdCardProcessor(module.m_moduleType) && module.m_sdRetries != -1) {
                text += "    Max SD Card Retries Array:\r\n    ";
                text += Sprintf("%ld", static_cast<long>(module.m_sdRetries));
                text += " since Factory Reset\r\n";
            }
        }
    }
    return text;
}

} // namespace rlx
