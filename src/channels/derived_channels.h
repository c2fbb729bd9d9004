#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace rlx {

class CLgvChannelContinuous;
class CLgvRun;
struct CDRVDistance;
struct CLgvEnvironment;

// A derived channel as a logfile type creates it, empty, after its sample pass: an integer channel
// that is present and gets no post-load filter of its own.
struct SDerivedChannel {
    std::int32_t cid;
    std::string_view cidName;
    std::string_view label;
    std::int32_t decimals;
};

// The derived channels of a run in the order they are created: the slips and the gear ratio, then, with
// the extended calculations ("enablebeta"), tire spin and slip, power, torque, speed and distance.
[[nodiscard]] std::span<const SDerivedChannel> DerivedChannels(bool extended);

// The recorded channels the derived channels are computed from.
enum class EDerivedSource { Engine, InputShaft, Driveshaft, Accelerometer, Torque };

// The run's source channel as the derived channels find it, by the labels the formats give it: the last
// channel in list order that carries one of them; null when the run has none.
[[nodiscard]] CLgvChannelContinuous* FindDerivedSource(const CLgvRun& run, EDerivedSource source);

// Calls create for each derived channel of DerivedChannels(extended), in order.
void CreateDerivedChannels(bool extended, const std::function<void(const SDerivedChannel&)>& create);

// Fills the logfile's derived channels of the open run from its recorded channels (the post-load step,
// after the recorded channels' filters). timing is the run timing record filled when the session opened;
// the computation keeps its driveshaft sums and distance factors there. Returns the time of the first
// highest driveshaft sample, or the run length when the driveshaft never turns.
[[nodiscard]] std::int32_t ComputeDerivedChannels(CLgvRun& logfile, CDRVDistance& timing);

// The vehicle weight in pounds for the horsepower channels, from the settings; 0 after telling the user
// to enter one.
[[nodiscard]] int GetVehicleWeight(CLgvEnvironment& env);

} // namespace rlx
