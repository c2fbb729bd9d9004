#pragma once

#include <cstdint>

namespace rlx {

class CLgvLogfile;

// The automatic zero point of the open run, as a base index: the last moment a channel labelled
// "Transbrake" is on, else where the driveshaft (CID 12) last came to rest after turning; -1 when
// neither tells. found becomes true when there is a result and is left alone otherwise. It reads the
// channel list only, so it serves every logfile type.
[[nodiscard]] std::int32_t FindLaunchPosition(CLgvLogfile& logfile, bool& found);

} // namespace rlx
