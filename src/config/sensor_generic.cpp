/*
 * Builds a sensor named after its ID, tells whether its analog calibration falls as the raw count
 * rises, and names each input ID by its place on the hardware. Single IDs are named by a switch
 * first, then by the runs of numbered IDs in kNumberedInputs.
 */
#include "config/sensor_generic.h"

#include "config/calibration_conversion.h"
#include "core/text.h"

#include <array>

namespace rlx {

CSensorGeneric::CSensorGeneric(int sensorId, CModuleGeneric* module) : m_sensorId(sensorId), m_module(module)
{
    m_calib.m_name = Sprintf("ID: %d", sensorId);
}

bool CSensorGeneric::IsInverted() const
{
    // The calibrated values at raw 0 and raw 50000 are compared; a falling value marks the channel
    // inverted, and only sensors with an analog type can be.
    constexpr std::int64_t kHighRaw = 50000;
    return m_config.m_hasAnalogType && ValueOfRaw(m_calib, 0) > ValueOfRaw(m_calib, kHighRaw);
}

namespace {

// A run of consecutive sensor IDs named by a prefix and a number counted from firstNumber.
struct SNumberedInputs {
    int firstId;
    int count;
    const char* prefix;
    int firstNumber;
};

// Example: ID 67 lies in the run starting at 65, so the number is 9 + 2 = 11 and the name is "EGT
// Module 'T11'".
constexpr std::array kNumberedInputs{
    SNumberedInputs{20, 4, "Main Module 'A", 1},   SNumberedInputs{30, 4, "Analog Module 'A", 1},
    SNumberedInputs{34, 4, "Analog Module 'B", 1}, SNumberedInputs{40, 8, "EGT Module 'Exhaust ", 1},
    SNumberedInputs{50, 4, "Analog Module 'C", 1}, SNumberedInputs{54, 4, "Analog Module 'D", 1},
    SNumberedInputs{58, 4, "Analog Module 'E", 1}, SNumberedInputs{65, 12, "EGT Module 'T", 9},
};

} // namespace

std::string InputPositionName(int sensorId)
{
    switch (sensorId) {
    case 10:
        return "Main Module 'Record'";
    case 11:
        return "Main Module 'Engine'";
    case 12:
        return "Main Module 'Drvshf'";
    case 13:
        return "Channel 13";
    case 14:
        return "Main Module 'Magneto'";
    case 15:
        return "Main Module 'Inputshf'";
    case 16:
        return "Main Module 'Switch 1'";
    case 17:
        return "Main Module 'Switch 2'";
    case 24:
        return "Main Module 'Battery'";
    default:
        break;
    }
    // Runs are searched in order and the first that holds the ID wins; IDs in no case and no run,
    // such as 48, get "Custom ID".
    for (const SNumberedInputs& inputs : kNumberedInputs) {
        if (sensorId >= inputs.firstId && sensorId < inputs.firstId + inputs.count)
            return Sprintf("%s%d'", inputs.prefix, inputs.firstNumber + sensorId - inputs.firstId);
    }
    return "Custom ID";
}

} // namespace rlx
