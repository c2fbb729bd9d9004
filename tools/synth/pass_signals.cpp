/*
 * Turns the pass model into what each sensor of a layout reads. PassQuantity picks the model
 * quantity for the sensor's signal kind; any kind it does not list is handed to ReadSwitch and
 * read as 1.0 or 0.0. ReadSignal then adds jitter from the caller's CSynthNoise, sized per signal
 * kind by NoiseAmplitude. Noise is drawn only when both the quantity and the amplitude are
 * nonzero.
 */
#include "synth/pass_signals.h"

#include "synth/pass_model.h"
#include "synth/synth_noise.h"

namespace rlx {
namespace {

// Driveshaft, Throttle and every switch kind fall to the default and get amplitude 0, so they read
// exactly the model value.
double NoiseAmplitude(ESynthSignal signal)
{
    switch (signal) {
    case ESynthSignal::Engine:
    case ESynthSignal::Magneto:
        return 12.0;
    case ESynthSignal::InputShaft:
        return 8.0;
    case ESynthSignal::Accel:
        return 0.03;
    case ESynthSignal::Oil:
    case ESynthSignal::Transmission:
        return 0.5;
    case ESynthSignal::Fuel:
    case ESynthSignal::ConverterCharge:
        return 0.3;
    case ESynthSignal::Battery:
        return 0.02;
    case ESynthSignal::Exhaust:
        return 2.5;
    case ESynthSignal::Spare:
        return 0.01;
    default:
        return 0.0;
    }
}

double PassQuantity(const CPassModel& model, const SSynthSensor& sensor, double t)
{
    switch (sensor.signal) {
    case ESynthSignal::Engine:
    case ESynthSignal::Magneto:
        return model.EngineRpm(t);
    case ESynthSignal::Driveshaft:
        return model.DriveshaftRpm(t);
    case ESynthSignal::InputShaft:
        return model.InputShaftRpm(t);
    case ESynthSignal::Accel:
        return model.AccelG(t);
    case ESynthSignal::Throttle:
        return model.ThrottlePercent(t);
    case ESynthSignal::Oil:
        return model.OilPsi(t);
    case ESynthSignal::Fuel:
        return model.FuelPsi(t);
    case ESynthSignal::Transmission:
        return model.TransmissionPsi(t);
    case ESynthSignal::ConverterCharge:
        return model.ConverterChargePsi(t);
    case ESynthSignal::Battery:
        return model.BatteryVolts(t);
    case ESynthSignal::Exhaust:
        // The same signalIndex field picks the cylinder here and the spare input below.
        return model.ExhaustF(sensor.signalIndex, t);
    case ESynthSignal::Spare:
        return model.SpareVolts(sensor.signalIndex, t);
    default:
        // ReadSwitch returns false for kinds it does not know, so an unlisted non-switch kind
        // reads 0.0.
        return ReadSwitch(model, sensor, t) ? 1.0 : 0.0;
    }
}

} // namespace

double ReadSignal(const CPassModel& model, const SSynthSensor& sensor, double t, CSynthNoise& noise)
{
    const double quantity = PassQuantity(model, sensor, t);
    const double amplitude = NoiseAmplitude(sensor.signal);
    // Returning early keeps a stopped engine at exactly 0. Jitter is then not called for that
    // sample, so later jitter values depend on how many earlier samples were nonzero.
    if (quantity == 0.0 || amplitude == 0.0)
        return quantity;
    return quantity + noise.Jitter(amplitude);
}

bool ReadSwitch(const CPassModel& model, const SSynthSensor& sensor, double t)
{
    switch (sensor.signal) {
    case ESynthSignal::Transbrake:
        return model.TransbrakeOn(t);
    case ESynthSignal::Shift12:
        return model.ShiftSolenoidOn(1, t);
    case ESynthSignal::Shift23:
        return model.ShiftSolenoidOn(2, t);
    case ESynthSignal::Record:
        return model.RecordOn(t);
    default:
        return false;
    }
}

} // namespace rlx
