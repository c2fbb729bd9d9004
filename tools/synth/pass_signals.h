#pragma once

#include "synth/synth_layout.h"

namespace rlx {

class CPassModel;
class CSynthNoise;

// What a sensor of the layout reads at t seconds: the pass quantity with the sensor's own noise
// (none on the driveshaft, whose pickup counts teeth of a steadily turning shaft; none while a
// quantity is 0, so a stopped engine reads 0).
[[nodiscard]] double ReadSignal(const CPassModel& model, const SSynthSensor& sensor, double t, CSynthNoise& noise);

// The state a switch of the layout is in at t seconds.
[[nodiscard]] bool ReadSwitch(const CPassModel& model, const SSynthSensor& sensor, double t);

} // namespace rlx
