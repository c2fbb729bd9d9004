#pragma once

namespace rlx {

class CLgvChannel;
class CLgvChannelContinuous;

// Computes the channel's filtered array from its raw one by the channel's filter settings.
// driveshaft is the run's driveshaft channel, or null when it has none.
void RunFilterEngine(CLgvChannelContinuous& channel, int lastIndex, CLgvChannel* driveshaft);

} // namespace rlx
