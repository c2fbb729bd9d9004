#pragma once

#include "formats/runlogix/can_record.h"

#include <cstdint>
#include <vector>

namespace rlx {

// What the program appends to a logfile when its zero point is set at zeroMs: the set-zero record, twice.
[[nodiscard]] std::vector<SCanRecord> ZeroTimeRecords(std::int32_t zeroMs);

} // namespace rlx
