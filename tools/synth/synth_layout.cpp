/*
 * Describes the modules and sensors of a synthesised logfile and turns them into a configuration.
 * LayoutFor picks one of two fixed layouts. BuildConfiguration first creates each listed module by
 * bus address and gives the Main, Analog and EGT modules the timer and converter scales. It then
 * adds each sensor through AddSensor, which copies its module's scales into the sensor's
 * calibration, so the module loop has to run first. SetupOf supplies the calibration rows, units
 * and flags for each sensor type, and warnings and redlines are turned into raw counts by
 * inverting that calibration.
 */
#include "synth/synth_layout.h"

#include "config/runlogix_configuration.h"
#include "synth/pass_model.h"
#include "synth/raw_coding.h"

#include <cmath>

namespace rlx {
namespace {

// Bus addresses of the modules.
constexpr int kMainModule = 1;
constexpr int kSdCardProcessor = 2;
constexpr int kAnalogModule = 3;
constexpr int kEgtModule = 4;
// Only the Channels40 layout uses this address, for the second set of eight exhaust temperatures.
constexpr int kSecondEgtModule = 5;
constexpr int kLcdModule = 6;

// A period timer of 1 MHz and a 12-bit converter over 5000 mV; both survive the packed float exactly.
constexpr float kFrequencyNumerator = 1000000.0f;
// 4096 counts span 5000 mV, so one count is 1.220703125 mV and count 2048 reads 2500 mV.
constexpr float kMillivoltsPerCount = 5000.0f / 4096.0f;

// Only non-switch sensors get this value; AddSensor gives switches zero.
constexpr int kRideZeroCount = 20;
// Engine shift light and red light in RPM, turned into raw counts by SetWarnings.
constexpr double kEngineWarnRpm = 8500.0;
constexpr double kEngineRedRpm = 8800.0;
constexpr double kLowOilPsi = 20.0;

// The braces follow SSynthSensor's field order (id, name, signal, signalIndex, msPerSample, type,
// busAddress), not the parameter order, so index lands fourth. It defaults to 0 for sensors that
// are the only one of their signal.
SSynthSensor Sensor(int id, const char* name, ESynthSignal signal, ESynthSensorType type, int ms, int address,
                    int index = 0)
{
    return {id, name, signal, index, ms, type, address};
}

// Adds count 50 ms exhaust sensors with consecutive ids from firstId. Cylinder firstCylinder + i
// picks both the display name and the signal index, so firstCylinder + count must not exceed the
// 16 names. For example, ids 65..72 with cylinders 8..15 give "T9".."T16".
void AddExhausts(std::vector<SSynthSensor>& sensors, int firstId, int firstCylinder, int count, int address)
{
    // Display names: "Exhaust 1" to "Exhaust 8" on the first module, "T9" onward on the second.
    static constexpr const char* kNames[] = {
        "Exhaust 1", "Exhaust 2", "Exhaust 3", "Exhaust 4", "Exhaust 5", "Exhaust 6", "Exhaust 7", "Exhaust 8",
        "T9",        "T10",       "T11",       "T12",       "T13",       "T14",       "T15",       "T16"};
    for (int i = 0; i < count; ++i) {
        const int cylinder = firstCylinder + i;
        sensors.push_back(Sensor(firstId + i, kNames[cylinder], ESynthSignal::Exhaust, ESynthSensorType::ExhaustF, 50,
                                 address, cylinder));
    }
}

SSynthLayout PassLayout()
{
    SSynthLayout layout;
    // Each entry is bus address, module type and firmware version, listed in publishing order.
    layout.modules = {{kSdCardProcessor, kModuleMainSdCardProcessor, 14},
                      {kMainModule, kModuleMain, 22},
                      {kAnalogModule, kModuleAnalog, 9},
                      {kEgtModule, kModuleEgt, 9},
                      {kLcdModule, kModuleLcd, 5}};
    using S = ESynthSignal;
    using T = ESynthSensorType;
    layout.sensors = {
        Sensor(10, "Record", S::Record, T::RecordSwitch, 10, kMainModule),
        Sensor(11, "Engine RPM", S::Engine, T::RpmPickup, 1, kMainModule),
        Sensor(12, "Drvshf RPM", S::Driveshaft, T::RpmPickup, 1, kMainModule),
        Sensor(13, "Transbrake", S::Transbrake, T::Switch, 1, kMainModule),
        Sensor(15, "Inpshf RPM", S::InputShaft, T::RpmPickup, 1, kMainModule),
        Sensor(16, "Switch 1", S::Shift12, T::Switch, 5, kMainModule),
        Sensor(17, "Switch 2", S::Shift23, T::Switch, 5, kMainModule),
        Sensor(20, "Accel", S::Accel, T::Accelerometer, 5, kMainModule),
        Sensor(24, "Battery", S::Battery, T::Battery, 100, kMainModule),
        Sensor(30, "Pressure 1", S::Oil, T::Pressure150, 10, kAnalogModule),
        Sensor(31, "Pressure 2", S::Fuel, T::Pressure100, 10, kAnalogModule),
        Sensor(32, "Pressure 3", S::Transmission, T::Pressure150, 20, kAnalogModule),
    };
    // Ids 40..47 for cylinders 0..7 on the EGT module at address 4.
    AddExhausts(layout.sensors, 40, 0, 8, kEgtModule);
    // Slots hold sensor ids: RPM channels, battery, oil and fuel pressure, and the first two
    // exhausts (40 and 41), with engine RPM id 11 repeated in the last two slots.
    layout.lcdPage.m_slots = {11, 12, 15, 24, 30, 31, 40, 41, 11, 11};
    return layout;
}

SSynthLayout Channels40Layout()
{
    SSynthLayout layout;
    layout.modules = {{kSdCardProcessor, kModuleMainSdCardProcessor, 14},
                      {kMainModule, kModuleMain, 22},
                      {kAnalogModule, kModuleAnalog, 9},
                      {kEgtModule, kModuleEgt, 9},
                      {kSecondEgtModule, kModuleEgt, 9},
                      {kLcdModule, kModuleLcd, 5}};
    using S = ESynthSignal;
    using T = ESynthSensorType;
    // Compared with the pass, this adds the magneto, throttle and converter charge, moves
    // pressures 1 and 2 onto the Main Module, and samples the record switch and shift switches at
    // 1 ms.
    layout.sensors = {
        Sensor(10, "Record", S::Record, T::RecordSwitch, 1, kMainModule),
        Sensor(11, "Engine RPM", S::Engine, T::RpmPickup, 1, kMainModule),
        Sensor(12, "Drvshf RPM", S::Driveshaft, T::RpmPickup, 1, kMainModule),
        Sensor(13, "Transbrake", S::Transbrake, T::Switch, 1, kMainModule),
        Sensor(14, "Magneto", S::Magneto, T::RpmPickup, 1, kMainModule),
        Sensor(15, "Inpshf RPM", S::InputShaft, T::RpmPickup, 1, kMainModule),
        Sensor(16, "Switch 1", S::Shift12, T::Switch, 1, kMainModule),
        Sensor(17, "Switch 2", S::Shift23, T::Switch, 1, kMainModule),
        Sensor(20, "Accel", S::Accel, T::Accelerometer, 10, kMainModule),
        Sensor(21, "Pressure 1", S::Oil, T::Pressure150, 10, kMainModule),
        Sensor(22, "Pressure 2", S::Fuel, T::Pressure100, 10, kMainModule),
        Sensor(23, "A4", S::Throttle, T::Throttle, 10, kMainModule),
        Sensor(24, "Battery", S::Battery, T::Battery, 100, kMainModule),
        Sensor(30, "Pressure 3", S::Transmission, T::Pressure150, 10, kAnalogModule),
        Sensor(31, "Pressure 4", S::ConverterCharge, T::Pressure100, 10, kAnalogModule),
    };
    static constexpr const char* kSpareNames[] = {"Analog 1", "Analog 2", "Analog 3",
                                                  "Analog 4", "Analog 5", "Analog 6"};
    // Six spare voltage inputs, ids 32..37, with signal indices 0..5 on the Analog Module.
    for (int i = 0; i < 6; ++i)
        layout.sensors.push_back(Sensor(32 + i, kSpareNames[i], S::Spare, T::Volts, 10, kAnalogModule, i));
    AddExhausts(layout.sensors, 40, 0, 8, kEgtModule);
    // The second EGT module carries ids 65..72, cylinders 8..15.
    AddExhausts(layout.sensors, 65, 8, 8, kSecondEgtModule);
    layout.lcdPage.m_slots = {11, 12, 15, 14, 21, 22, 40, 41, 11, 11};
    return layout;
}

CS_CALIB_ENTRY Row(float raw, float value)
{
    // A numeric row: raw count to value, with an empty label.
    return {raw, value, {}};
}

CS_CALIB_ENTRY LabelRow(float raw, const char* text)
{
    // A labelled row: raw switch states 0 and 1 read as text rather than as numbers.
    return {raw, kLabelValue, text};
}

std::vector<CS_CALIB_ENTRY> ExhaustTable()
{
    // Thermocouple amplifier millivolts against degrees Fahrenheit.
    static constexpr float kPoints[][2] = {
        {0.0f, 32.0f},       {242.76f, 122.0f},  {491.52f, 212.0f},   {736.56f, 302.0f},  {976.56f, 392.0f},
        {1218.36f, 482.0f},  {1465.08f, 572.0f}, {1967.64f, 752.0f},  {2477.28f, 932.0f}, {2988.6f, 1112.0f},
        {3495.48f, 1292.0f}, {3993.0f, 1472.0f}, {4479.12f, 1652.0f}, {4953.12f, 1832.0f}};
    std::vector<CS_CALIB_ENTRY> rows;
    for (const auto& point : kPoints)
        rows.push_back(Row(point[0], point[1]));
    return rows;
}

// Defaults per sensor type. The digital flag decides whether AddSensor gives the sensor a redline
// or an analog type.
struct SSensorTypeSetup {
    std::uint8_t flags = 0;
    int decimals = 0;
    const char* units = "";
    std::vector<CS_CALIB_ENTRY> rows;
    bool isSwitch = false;
    bool digital = false; // 24-byte configuration record (a redline) rather than an analog one
    std::uint8_t analogType = AST_DIRECT;
};

// The braces fill flags, decimals, units, rows, isSwitch, digital and analogType in that order.
// Omitted trailing fields keep their defaults, so accelerometer, pressure, throttle and volts are
// analog AST_DIRECT sensors.
SSensorTypeSetup SetupOf(ESynthSensorType type)
{
    switch (type) {
    case ESynthSensorType::RpmPickup:
        // Two rows mapping 1000 counts to 30000 RPM; the sensor is digital but not a switch, so it
        // receives a redline.
        return {SCCF_FREQUENCY, 0, "RPM", {Row(0, 0), Row(1000, 30000)}, false, true};
    case ESynthSensorType::Switch:
        return {SCCF_LEVEL, 0, "", {LabelRow(0, "Off"), LabelRow(1, "On")}, true, true};
    case ESynthSensorType::RecordSwitch:
        return {SCCF_LEVEL, 0, "", {LabelRow(0, "Stop"), LabelRow(1, "Record")}, true, true};
    case ESynthSensorType::Accelerometer:
        return {0, 2, "g", {Row(0, -6.25f), Row(2500, 0), Row(5000, 6.25f)}};
    case ESynthSensorType::Pressure100:
        // The 0 and 500 rows hold everything below 0.5 V at 0 PSI; 2500 mV reads (2500 - 500) /
        // 4000 × 100 = 50 PSI.
        return {0, 1, "PSI", {Row(0, 0), Row(500, 0), Row(4500, 100)}};
    case ESynthSensorType::Pressure150:
        return {0, 1, "PSI", {Row(0, 0), Row(500, 0), Row(4500, 150)}};
    case ESynthSensorType::Battery:
        return {0, 1, "V", {Row(0, 0), Row(30000, 30)}, false, false, AST_BATT};
    case ESynthSensorType::ExhaustF:
        // The units literal is split after the escape so that the F is not read as another hex
        // digit of it.
        return {0,
                0,
                "\xB0"
                "F",
                ExhaustTable(),
                false,
                false,
                AST_KOVER2};
    case ESynthSensorType::Throttle:
        return {0, 0, "%", {Row(0, 0), Row(500, 0), Row(4500, 100)}};
    case ESynthSensorType::Volts:
        return {0, 2, "V", {Row(0, 0), Row(5000, 5)}};
    }
    // Only a value outside the listed enumerators reaches this: no flags, no rows, analog direct.
    return {};
}

std::int32_t RawFor(const CS_CALIB& calib, double value)
{
    // RawCountForValue's result is rounded with lround, so a half count rounds away from zero.
    return static_cast<std::int32_t>(std::lround(RawCountForValue(calib, value)));
}

// Warning lights where a racer would set them: the engine's shift light and red light, low oil pressure.
void SetWarnings(const SSynthSensor& spec, CS_CONFIG& config, const CS_CALIB& calib)
{
    // Both engine levels are raw counts of the RPM calibration; the option bits are ORed onto the
    // enabled bit that AddSensor set before calling.
    if (spec.signal == ESynthSignal::Engine) {
        config.m_warnLevel1Raw = RawFor(calib, kEngineWarnRpm);
        config.m_warnLevel2Raw = RawFor(calib, kEngineRedRpm);
        config.m_optionBits |= kOptionLcdYellowAboveWarn1 | kOptionLcdRedAboveWarn2;
    }
    if (spec.signal == ESynthSignal::Oil) {
        // Oil uses a single level with the below-warn1 light, so pressure dropping under 20 PSI
        // lights it.
        config.m_warnLevel1Raw = RawFor(calib, kLowOilPsi);
        config.m_optionBits |= kOptionMainL1BelowWarn1;
    }
}

// The hardware flushes slow sensors often so that the LCD Module stays current.
std::uint16_t ForceFlushCount(int msPerSample)
{
    // Sensors at 100 ms or slower flush each sample, the 50–99 ms sensors every 4, and faster
    // sensors get 0 (as many as fit). Battery at 100 ms gives 1, exhausts at 50 ms give 4 and 10
    // ms pressures give 0.
    if (msPerSample >= 100)
        return 1;
    return msPerSample >= 50 ? 4 : 0;
}

void AddSensor(const SSynthSensor& spec, CModuleGeneric& module, CRunlogixConfiguration& configuration)
{
    const SSensorTypeSetup setup = SetupOf(spec.type);
    // The sensor is owned by the configuration; the module only keeps the pointer added at the
    // end.
    CSensorGeneric& sensor = configuration.FindOrCreateSensor(spec.sensorId, &module);
    sensor.m_present = true;
    CS_CALIB& calib = sensor.m_calib;
    calib.m_flags = setup.flags;
    calib.m_decimals = setup.decimals;
    // These copy the module's scales, so BuildConfiguration must have set them before any sensor
    // of that module is added.
    calib.m_frequencyNumerator = module.m_frequencyNumerator;
    calib.m_directScale = module.m_directScale;
    calib.m_units = setup.units;
    calib.m_name = spec.name;
    calib.m_entries = setup.rows;

    CS_CONFIG& config = sensor.m_config;
    // Narrowed to a byte; the layouts' ids run up to 72.
    config.m_channelId = static_cast<std::uint8_t>(spec.sensorId);
    // Switches sample as booleans, all others as kind 1.
    config.m_sampleKind = setup.isSwitch ? kSampleKindBoolean : 1;
    config.m_msPerSample = static_cast<std::uint16_t>(spec.msPerSample);
    config.m_forceFlushCount = ForceFlushCount(spec.msPerSample);
    config.m_rideZeroCount = setup.isSwitch ? 0 : kRideZeroCount;
    config.m_optionBits = kOptionEnabled;
    // Digital sensors carry a redline in place of an analog type, and analog ones the reverse.
    config.m_hasAnalogType = !setup.digital;
    config.m_analogType = setup.analogType;
    config.m_hasRedline = setup.digital;
    // Only RPM pickups reach this: switches are digital too but have no redline.
    if (setup.digital && !setup.isSwitch)
        config.m_redlineRaw = RawFor(calib, CPassModel::kRedlineRpm);
    // Must come after the option bits are set above, because SetWarnings ORs its lights onto them.
    SetWarnings(spec, config, calib);
    // Sensors join their module in layout order.
    module.m_sensors.push_back(&sensor);
}

} // namespace

SSynthLayout LayoutFor(ESynthPreset preset)
{
    // Any preset other than Channels40 gives the pass layout.
    return preset == ESynthPreset::Channels40 ? Channels40Layout() : PassLayout();
}

void BuildConfiguration(const SSynthLayout& layout, CRunlogixConfiguration& configuration)
{
    for (const SSynthModule& spec : layout.modules) {
        // Modules are found or created by bus address, so a duplicate address would reuse one
        // module.
        CModuleGeneric& module = configuration.FindOrCreateModule(spec.busAddress);
        module.m_moduleType = spec.moduleType;
        module.m_firmwareVersion = spec.firmwareVersion;
        // The SD card processor and LCD module keep their own scales; only the modules carrying
        // sensors get the timer and converter values.
        if (spec.moduleType == kModuleMain || spec.moduleType == kModuleAnalog || spec.moduleType == kModuleEgt) {
            module.m_frequencyNumerator = kFrequencyNumerator;
            module.m_directScale = kMillivoltsPerCount;
        }
        if (module.IsLcdModule()) {
            // The LCD module shows exactly one page, the layout's.
            module.m_pages = {layout.lcdPage};
            module.m_lcdPageCount = 1;
        }
    }
    // Runs after every module is set up so that AddSensor copies final scales; a sensor at an
    // unlisted address would get a bare module.
    for (const SSynthSensor& spec : layout.sensors)
        AddSensor(spec, configuration.FindOrCreateModule(spec.busAddress), configuration);
}

} // namespace rlx
