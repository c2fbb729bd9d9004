#pragma once

#include "formats/runlogix/can_record.h"
#include "logfile/run_notes_layout.h"

#include <vector>

namespace rlx {

// The block in RunNotes records, as they are appended to a logfile: three bytes per record at offsets
// 0, 3, 6, ..., the last record carrying the one byte at offset 3183; 1062 records.
[[nodiscard]] std::vector<SCanRecord> RunNotesRecords(const RunNotesBlock& block);

} // namespace rlx
