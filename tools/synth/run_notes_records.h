#pragma once

#include "formats/runlogix/run_notes.h"
#include "logfile/logfile.h"

namespace rlx {

// A run-notes block as the notes sheet saves it, with the timing slip of the pass typed in.
struct SRunNotes {
    RunNotesBlock block{};
    SRunTimes times; // what the texts in the block read as: E.T. to three decimals, MPH to two
};

[[nodiscard]] SRunNotes MakeRunNotes(const SRunTimes& measured);

} // namespace rlx
