/*
 * Models one drag-race pass as smooth functions of time since recording started, for the
 * synthesizer to sample. The constructor draws traction, stall speed and the staging and launch
 * times from a seeded noise source. It then inverts the closed-form powered speed and distance by
 * bisection to place the shifts, the finish and the run times. Vehicle speed drives the driveshaft
 * and input-shaft speeds through the gear, and engine speed adds converter slip and a fading stall
 * term. The pressures, temperatures, voltages and switches are derived from those speeds, the
 * throttle and the event times.
 */
#include "synth/pass_model.h"

#include "synth/synth_noise.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rlx {
namespace {

constexpr double kGravity = 32.174; // feet per second squared
// Acceleration while under power: a steady part and a launch part that fades as the tires hook up.
constexpr double kSteadyG = 1.0;
constexpr double kLaunchG = 2.2;
constexpr double kLaunchFade = 1.3;  // seconds
constexpr double kLaunchRamp = 0.05; // seconds for the accelerometer to see the hit
constexpr double kChuteG = 1.3;      // deceleration after the lift
constexpr double kTireInches = 34.5; // diameter
constexpr double kRearEndRatio = 3.73;
constexpr double kConverterSlip = 0.065;
constexpr double kShiftFlare = 0.30; // extra converter slip right after a shift
constexpr double kFlareFade = 0.30;  // seconds
constexpr double kStallFade = 0.60;  // seconds for the converter to couple after the launch
constexpr double kRevUpSeconds = 0.5;
constexpr double kLiftFade = 0.5; // seconds for the engine to fall back to idle after the lift
constexpr double kSpinDownSeconds = 0.6;
constexpr double kNeutralDrag = 0.85; // input shaft against the engine with the car in neutral
constexpr double kQuarterMile = 1320.0;
constexpr double kFeetPerSecondToMph = 3600.0 / 5280.0;

// Converts the diameter from inches to feet: 34.5 in gives about 9.03 ft travelled per tire
// revolution.
double TireCircumferenceFeet()
{
    return std::numbers::pi * kTireInches / 12.0;
}

// Returns the cubic 3x²−2x³ on x clamped to 0..1, which is flat at both ends; x = 0.5 gives 0.5.
double SmoothStep(double x)
{
    const double clamped = std::clamp(x, 0.0, 1.0);
    return clamped * clamped * (3.0 - 2.0 * clamped);
}

// The root of an increasing function between low and high.
template <typename TFunction> double Bisect(TFunction function, double target, double low, double high)
{
    // Sixty halvings shrink a 0..60 s window to about 5e-17 s. If the function never reaches the
    // target, the result converges on high.
    for (int i = 0; i < 60; ++i) {
        const double middle = 0.5 * (low + high);
        if (function(middle) < target)
            low = middle;
        else
            high = middle;
    }
    return 0.5 * (low + high);
}

} // namespace

CPassModel::CPassModel(std::uint32_t seed)
{
    CSynthNoise noise(seed);
    m_traction = 1.0 + noise.Jitter(0.04);
    m_stallRpm = 5200.0 + noise.Jitter(150.0);
    // Rev-up follows staging by 0.4 s, and launch comes about 0.9 s after rev-up.
    m_events.stage = 0.6 + noise.Jitter(0.1);
    m_events.revUp = m_events.stage + 0.4;
    m_events.launch = m_events.revUp + 0.9 + noise.Jitter(0.1);

    // TimeAtDistance reads m_traction, so traction must be set first. Pass times are measured from
    // launch and are shifted by m_events.launch into recording time.
    const double elapsed = TimeAtDistance(kQuarterMile);
    // A shift happens when input-shaft rpm, driveshaft rpm times the gear being left, reaches
    // kShiftInputRpm, so the driveshaft target is that rpm divided by the gear.
    m_events.shift12 = m_events.launch + TimeAtDriveshaftRpm(kShiftInputRpm / kFirstGear);
    m_events.shift23 = m_events.launch + TimeAtDriveshaftRpm(kShiftInputRpm / kSecondGear);
    m_events.finish = m_events.launch + elapsed;
    m_events.engineOff = m_events.finish + 2.2;

    // Run times stay relative to launch; the mph values convert powered speed from feet per
    // second.
    m_runTimes.et60 = TimeAtDistance(60.0);
    m_runTimes.et330 = TimeAtDistance(330.0);
    m_runTimes.et660 = TimeAtDistance(660.0);
    m_runTimes.et1000 = TimeAtDistance(1000.0);
    m_runTimes.et1320 = elapsed;
    m_runTimes.mph660 = PoweredSpeed(m_runTimes.et660) * kFeetPerSecondToMph;
    m_runTimes.mph1320 = PoweredSpeed(elapsed) * kFeetPerSecondToMph;
}

double CPassModel::PoweredSpeed(double sinceLaunch) const
{
    // This integrates g·traction·(steady + launch·e^(−s/fade)). At s = 1.3 s with traction 1:
    // 32.174·(1.3 + 2.2·0.822) ≈ 100 ft/s.
    const double fade = kLaunchFade * (1.0 - std::exp(-sinceLaunch / kLaunchFade));
    return kGravity * m_traction * (kSteadyG * sinceLaunch + kLaunchG * fade);
}

double CPassModel::PoweredDistance(double sinceLaunch) const
{
    // This is the integral of PoweredSpeed from zero, so distances and speeds stay consistent.
    const double fade = kLaunchFade * (sinceLaunch - kLaunchFade * (1.0 - std::exp(-sinceLaunch / kLaunchFade)));
    return kGravity * m_traction * (0.5 * kSteadyG * sinceLaunch * sinceLaunch + kLaunchG * fade);
}

double CPassModel::TimeAtDistance(double feet) const
{
    return Bisect([this](double s) { return PoweredDistance(s); }, feet, 0.0, 60.0);
}

double CPassModel::DriveshaftRpmForSpeed(double feetPerSecond) const
{
    // Feet per second over the circumference gives wheel revolutions per second, times 60 and the
    // axle ratio. At 100 ft/s: 11.07 rev/s → 664 rpm → about 2477 driveshaft rpm.
    return feetPerSecond / TireCircumferenceFeet() * 60.0 * kRearEndRatio;
}

double CPassModel::TimeAtDriveshaftRpm(double rpm) const
{
    return Bisect([this](double s) { return DriveshaftRpmForSpeed(PoweredSpeed(s)); }, rpm, 0.0, 60.0);
}

double CPassModel::VehicleSpeed(double t) const
{
    if (t < m_events.launch)
        return 0.0;
    if (t < m_events.finish)
        return PoweredSpeed(t - m_events.launch);
    const double atFinish = PoweredSpeed(m_events.finish - m_events.launch);
    // After the finish, speed falls linearly at kChuteG and is held at zero once the car stops.
    return std::max(0.0, atFinish - kChuteG * kGravity * (t - m_events.finish));
}

double CPassModel::GearRatio(double t) const
{
    if (t < m_events.shift12)
        return kFirstGear;
    return t < m_events.shift23 ? kSecondGear : kThirdGear;
}

double CPassModel::DriveshaftRpm(double t) const
{
    return DriveshaftRpmForSpeed(VehicleSpeed(t));
}

double CPassModel::InputShaftRpm(double t) const
{
    if (t < m_events.launch)
        return 0.0; // the transbrake holds the transmission
    if (t < m_events.finish)
        return PoweredInputRpm(t);
    // After the finish, the input shaft follows the engine instead of the wheels.
    return EngineRpm(t) * kNeutralDrag;
}

double CPassModel::PoweredInputRpm(double t) const
{
    return DriveshaftRpm(t) * GearRatio(t);
}

double CPassModel::PoweredEngineRpm(double t) const
{
    double slip = kConverterSlip;
    // The shift flare decays from the most recent shift; there is none before the first shift.
    const double lastShift = t >= m_events.shift23 ? m_events.shift23 : m_events.shift12;
    if (t >= m_events.shift12)
        slip += kShiftFlare * std::exp(-(t - lastShift) / kFlareFade);
    // At launch the input shaft is still, so engine rpm starts at m_stallRpm, matching the end of
    // the rev-up curve. The stall term falls to 37% after 0.6 s.
    const double stall = m_stallRpm * std::exp(-(t - m_events.launch) / kStallFade);
    return PoweredInputRpm(t) * (1.0 + slip) + stall;
}

double CPassModel::EngineRpm(double t) const
{
    if (t < m_events.revUp)
        return kIdleRpm;
    if (t < m_events.launch)
        return kIdleRpm + (m_stallRpm - kIdleRpm) * SmoothStep((t - m_events.revUp) / kRevUpSeconds);
    if (t < m_events.finish)
        return PoweredEngineRpm(t);
    const double atFinish = PoweredEngineRpm(m_events.finish);
    // Back to idle after the lift; at shutdown the engine spins down from wherever it got to.
    const double sinceLift = std::min(t, m_events.engineOff) - m_events.finish;
    const double lifted = kIdleRpm + (atFinish - kIdleRpm) * std::exp(-sinceLift / kLiftFade);
    if (t < m_events.engineOff)
        return lifted;
    return lifted * std::max(0.0, 1.0 - (t - m_events.engineOff) / kSpinDownSeconds);
}

double CPassModel::AccelG(double t) const
{
    if (t < m_events.launch)
        return 0.0;
    const double sinceLaunch = t - m_events.launch;
    if (t < m_events.finish) {
        // The hit factor keeps acceleration from jumping at launch: it reaches 0.95 after 0.15 s.
        const double hit = 1.0 - std::exp(-sinceLaunch / kLaunchRamp);
        return m_traction * (kSteadyG + kLaunchG * std::exp(-sinceLaunch / kLaunchFade)) * hit;
    }
    // The reading stays at a constant −kChuteG while the car rolls, then 0 once it has stopped.
    return VehicleSpeed(t) > 0.0 ? -kChuteG : 0.0;
}

double CPassModel::ThrottlePercent(double t) const
{
    if (t < m_events.revUp || t >= m_events.finish)
        return 0.0;
    // Throttle opens fully within 0.15 s of rev-up and closes at the finish.
    return 100.0 * SmoothStep((t - m_events.revUp) / 0.15);
}

double CPassModel::OilPsi(double t) const
{
    const double rpm = EngineRpm(t);
    // Pressure builds 18 psi by 600 rpm, then adds 0.0085 psi per rpm: 5200 rpm gives 62.2 psi.
    return 18.0 * std::min(1.0, rpm / 600.0) + rpm * 0.0085;
}

double CPassModel::FuelPsi(double t) const
{
    constexpr double kRegulated = 58.0;
    if (t < m_events.engineOff)
        return kRegulated - 3.0 * ThrottlePercent(t) / 100.0;
    return kRegulated * std::exp(-(t - m_events.engineOff) / 1.5);
}

double CPassModel::TransmissionPsi(double t) const
{
    // The running factor drops below 1 only under idle, so pressure fades to zero as the engine
    // spins down.
    const double running = std::min(1.0, EngineRpm(t) / kIdleRpm);
    return running * (60.0 + 80.0 * ThrottlePercent(t) / 100.0);
}

double CPassModel::ConverterChargePsi(double t) const
{
    return std::min(1.0, EngineRpm(t) / kIdleRpm) * 40.0 + EngineRpm(t) * 0.004;
}

double CPassModel::BatteryVolts(double t) const
{
    // No alternator: the battery sags under the pumps and the ignition and recovers at shutdown.
    double volts = 12.95 - 0.012 * t;
    // Adds a fixed 0.45 V load from launch until shutdown on top of the steady drain.
    if (t >= m_events.launch && t < m_events.engineOff)
        volts -= 0.45;
    return volts;
}

double CPassModel::ExhaustF(int cylinder, double t) const
{
    // Per-cylinder offsets keep the channels apart: cylinder 0 idles at 620 °F and heats toward
    // 1480 °F.
    const double idle = 620.0 + 23.0 * cylinder;
    const double hot = 1480.0 + 17.0 * cylinder;
    constexpr double kHeatUp = 3.0;
    constexpr double kCoolDown = 6.0;
    constexpr double kCold = 400.0;
    const auto loaded = [&](double at) {
        // Heating counts from rev-up. After the finish, temperature cools from its finish value
        // toward 400 °F with a 6 s time constant.
        return idle + (hot - idle) * (1.0 - std::exp(-std::max(0.0, at - m_events.revUp) / kHeatUp));
    };
    if (t < m_events.finish)
        return loaded(t);
    const double atFinish = loaded(m_events.finish);
    return atFinish + (kCold - atFinish) * (1.0 - std::exp(-(t - m_events.finish) / kCoolDown));
}

double CPassModel::SpareVolts(int input, double t) const
{
    // Each input gets its own period and phase and swings between 1.0 and 4.0 V; input 0 cycles
    // every 1.7 s.
    const double period = 1.7 + 0.45 * input;
    return 2.5 + 1.5 * std::sin(2.0 * std::numbers::pi * t / period + 0.7 * input);
}

bool CPassModel::TransbrakeOn(double t) const
{
    return t >= m_events.stage && t < m_events.launch;
}

bool CPassModel::ShiftSolenoidOn(int shift, double t) const
{
    const double from = shift == 1 ? m_events.shift12 : m_events.shift23;
    // The solenoid stays on from its own shift until the finish.
    return t >= from && t < m_events.finish;
}

bool CPassModel::RecordOn(double t) const
{
    return t >= 0.1;
}

} // namespace rlx
