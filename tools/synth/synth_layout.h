#pragma once

#include "config/module_generic.h"

#include <vector>

namespace rlx {

class CRunlogixConfiguration;

// Which set of modules and sensors a synthesised logfile carries.
enum class ESynthPreset {
    // The sample run: the Main Module's RPM inputs, transbrake and shift switches, accelerometer and
    // battery; oil, fuel and transmission pressure on the Analog Module; eight exhaust temperatures.
    Pass,
    // The benchmark load: four RPM channels and four switches at 1 ms, twelve analog inputs at 10 ms,
    // sixteen exhaust temperatures at 50 ms (two EGT Modules) and the battery at 100 ms.
    Channels40,
};

// The quantity of the pass that a sensor measures.
enum class ESynthSignal {
    Engine,
    Driveshaft,
    InputShaft,
    Magneto,
    Transbrake,
    Shift12,
    Shift23,
    Record,
    Accel,
    Throttle,
    Oil,
    Fuel,
    Transmission,
    ConverterCharge,
    Battery,
    Exhaust, // one per cylinder: signal index
    Spare,   // spare voltage inputs: signal index
};

// The sensor types fitted, with the calibrations of the sensor library.
enum class ESynthSensorType {
    RpmPickup,    // two magnets: 1000 Hz is 30000 RPM
    Switch,       // "Off" / "On"
    RecordSwitch, // "Stop" / "Record"
    Accelerometer,
    Pressure100,
    Pressure150,
    Battery,
    ExhaustF, // K thermocouple, high range, degrees Fahrenheit
    Throttle,
    Volts,
};

struct SSynthSensor {
    int sensorId = 0;
    const char* name = "";
    ESynthSignal signal = ESynthSignal::Engine;
    int signalIndex = 0;
    int msPerSample = 1;
    ESynthSensorType type = ESynthSensorType::RpmPickup;
    int busAddress = 0;
};

struct SSynthModule {
    int busAddress = 0;
    int moduleType = 0;
    int firmwareVersion = 0;
};

struct SSynthLayout {
    std::vector<SSynthModule> modules; // in the order they publish their configuration
    std::vector<SSynthSensor> sensors;
    CLCDPage lcdPage;
};

[[nodiscard]] SSynthLayout LayoutFor(ESynthPreset preset);

// Fills an empty configuration with the layout's modules and sensors as the hardware holds them.
void BuildConfiguration(const SSynthLayout& layout, CRunlogixConfiguration& configuration);

} // namespace rlx
