#pragma once

#include "logfile/logfile.h"

#include <cstdint>

namespace rlx {

// When things happen in a synthesised pass, in seconds from the start of the recording.
struct SPassEvents {
    double stage = 0.0;     // transbrake on, car in the beams
    double revUp = 0.0;     // throttle opens against the transbrake
    double launch = 0.0;    // transbrake released
    double shift12 = 0.0;   // first to second gear
    double shift23 = 0.0;   // second to third gear
    double finish = 0.0;    // 1320 feet; the driver lifts
    double engineOff = 0.0; // ignition off; the engine stops over the next moments
};

// A quarter-mile pass of a fast automatic car, noise free: idle in the lanes, revving up to the
// converter's stall speed on the transbrake, the launch, three gears with the converter slipping and
// flaring after each shift, the lift at the finish line and the shutdown on the return road. The
// seed varies traction, stall speed and timing a little, as from one pass to the next.
class CPassModel {
public:
    static constexpr double kIdleRpm = 1100.0;
    static constexpr double kShiftInputRpm = 7800.0;
    static constexpr double kRedlineRpm = 9000.0;
    static constexpr double kFirstGear = 2.48;
    static constexpr double kSecondGear = 1.48;
    static constexpr double kThirdGear = 1.00;

    explicit CPassModel(std::uint32_t seed);

    [[nodiscard]] const SPassEvents& Events() const { return m_events; }
    // E.T. at each mark and the trap speeds, measured from the launch.
    [[nodiscard]] const SRunTimes& RunTimes() const { return m_runTimes; }

    [[nodiscard]] double EngineRpm(double t) const;
    [[nodiscard]] double InputShaftRpm(double t) const;
    [[nodiscard]] double DriveshaftRpm(double t) const;
    [[nodiscard]] double AccelG(double t) const;
    [[nodiscard]] double ThrottlePercent(double t) const;
    [[nodiscard]] double OilPsi(double t) const;
    [[nodiscard]] double FuelPsi(double t) const;
    [[nodiscard]] double TransmissionPsi(double t) const;
    [[nodiscard]] double ConverterChargePsi(double t) const;
    [[nodiscard]] double BatteryVolts(double t) const;
    // Exhaust temperature of one cylinder in degrees Fahrenheit; cylinders run a little apart.
    [[nodiscard]] double ExhaustF(int cylinder, double t) const;
    // A spare 0..5 V input (suspension travel and the like), one slow wave per input.
    [[nodiscard]] double SpareVolts(int input, double t) const;

    [[nodiscard]] bool TransbrakeOn(double t) const;
    // The shift solenoid of gear 2 (shift 1) or gear 3 (shift 2), held until the lift.
    [[nodiscard]] bool ShiftSolenoidOn(int shift, double t) const;
    [[nodiscard]] bool RecordOn(double t) const;

private:
    // Vehicle speed (feet per second) and distance (feet) since the launch, while under power.
    [[nodiscard]] double PoweredSpeed(double sinceLaunch) const;
    [[nodiscard]] double PoweredDistance(double sinceLaunch) const;
    [[nodiscard]] double VehicleSpeed(double t) const;
    [[nodiscard]] double GearRatio(double t) const;
    // Seconds since launch at which the powered distance reaches the mark.
    [[nodiscard]] double TimeAtDistance(double feet) const;
    // Seconds since launch at which the driveshaft reaches rpm.
    [[nodiscard]] double TimeAtDriveshaftRpm(double rpm) const;
    [[nodiscard]] double DriveshaftRpmForSpeed(double feetPerSecond) const;
    // In gear, up to the lift.
    [[nodiscard]] double PoweredInputRpm(double t) const;
    [[nodiscard]] double PoweredEngineRpm(double t) const;

    double m_traction = 1.0;
    double m_stallRpm = 5200.0;
    SPassEvents m_events;
    SRunTimes m_runTimes;
};

} // namespace rlx
