#pragma once

#include "core/logfile.h"
#include "formats/runlogix/can_record.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace rlx {

inline constexpr std::int32_t kRunNotesMessage = 0x07FD;
inline constexpr std::size_t kRunNotesSize = 3184;

// A run-notes block as the notes sheet saves it, with the timing slip of the pass typed in.
struct SRunNotes {
    std::array<std::uint8_t, kRunNotesSize> block{};
    SRunTimes times; // what the texts in the block read as: E.T. to three decimals, MPH to two
};

[[nodiscard]] SRunNotes MakeRunNotes(const SRunTimes& measured);

// The block in RunNotes records appended at the end of the logfile: three bytes per record at offsets
// 0, 3, 6, ..., the last record carrying the one byte at offset 3183.
[[nodiscard]] std::vector<SCanRecord> RunNotesRecords(std::span<const std::uint8_t, kRunNotesSize> block);

} // namespace rlx
