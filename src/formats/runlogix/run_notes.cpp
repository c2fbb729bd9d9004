/*
 * Splits a run-notes block into RunNotes CAN records in block order. Each record carries a
 * two-byte offset followed by up to three bytes of the block.
 */
#include "formats/runlogix/run_notes.h"

#include "formats/runlogix/can_messages.h"

#include <algorithm>

namespace rlx {

namespace {

constexpr std::size_t kBytesPerRecord = 3;

} // namespace

std::vector<SCanRecord> RunNotesRecords(const RunNotesBlock& block)
{
    std::vector<SCanRecord> records;
    // Rounds up so that a final partial record has room: a 10-byte block reserves (10 + 2) / 3 = 4
    // records.
    records.reserve((block.size() + kBytesPerRecord - 1) / kBytesPerRecord);
    for (std::size_t offset = 0; offset < block.size(); offset += kBytesPerRecord) {
        // Only the last record can carry fewer than three bytes: with 10 bytes, offset 9 gives
        // count 1 and length 3.
        const std::size_t count = std::min(kBytesPerRecord, block.size() - offset);
        SCanRecord& record = records.emplace_back();
        record.identifier = kIdRunNotes;
        record.length = static_cast<std::uint8_t>(2 + count);
        // The offset is big-endian, unlike the configuration packets.
        record.data[0] = static_cast<std::uint8_t>(offset >> 8);
        record.data[1] = static_cast<std::uint8_t>(offset & 0xFF);
        std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(offset), count, record.data.begin() + 2);
    }
    return records;
}

} // namespace rlx
