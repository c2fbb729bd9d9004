#pragma once

#include <cstdint>
#include <string>

namespace rlx {

class CLgvChannel;
class CLgvChannelContinuous;

// How a switch's state reads: the channel's own words ("ON", "off" or its configured texts), or the
// readout's compact marks ("|" on, a blank off).
enum class ESwitchText { Words, Compact };

// True when the channel stores the sample a read of baseIndex (inside the run) lands on; past the
// samples it stores, a read gives 0 that was never recorded.
[[nodiscard]] bool HoldsSampleAt(const CLgvChannelContinuous& channel, int baseIndex);

// The channel's sample at a time (in its own logfile's units) as the channel formats it, right-aligned
// in width characters when width >= 1; "-" where the channel holds no sample (outside its run, or past
// the samples it stores).
[[nodiscard]] std::string SampleTextAt(CLgvChannel& channel, std::int64_t ticks, int width, ESwitchText switches);

// How the channel changed from a reference time to a time, as the channel formats it, with a "+" when it
// rose: the difference of two integer samples, or of the two times on the time axis. "-" where either
// time has no sample; empty for a switch, whose states have no difference.
[[nodiscard]] std::string SampleChangeText(CLgvChannel& channel, std::int64_t ticks, std::int64_t referenceTicks);

} // namespace rlx
