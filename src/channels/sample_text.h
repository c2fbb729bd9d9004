#pragma once

#include <cstdint>
#include <string>

namespace rlx {

class CLgvChannel;

// How a switch's state reads: the channel's own words ("ON", "off" or its configured texts), or the
// readout's compact marks ("|" on, a blank off).
enum class ESwitchText { Words, Compact };

// The channel's sample at a time (in its own logfile's units) as the channel formats it, right-aligned
// in width characters when width >= 1; "-" where the channel holds no sample (outside its run, or past
// the samples it stores).
[[nodiscard]] std::string SampleTextAt(CLgvChannel& channel, std::int64_t ticks, int width, ESwitchText switches);

} // namespace rlx
