#pragma once

#include <cstdint>

namespace rlx {

class CLgvChannel;

// What a recorded channel measures, as far as a run's summary asks. Racers name their sensors, so the
// name tells ("OIL PSI", "Fuel Press", "EGT 3", "BATT"); a Runlogix logfile also tells by the module input
// that recorded the channel (the EGT Modules' inputs, the Main Module's battery input).
enum class EChannelRole { Other, ExhaustTemperature, OilPressure, FuelPressure, Battery };

// The role of a channel of a logfile of the type code; derived and calculated channels have none.
[[nodiscard]] EChannelRole RoleOf(const CLgvChannel& channel, std::int32_t typeCode);

} // namespace rlx
