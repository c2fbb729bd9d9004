/*
 * Turns records into the logfile's byte layout and writes them: AppendEncodedRecord encodes one
 * record, EncodeCanRecords joins all of them into one buffer, and WriteCanRecords hands that
 * buffer to the file in a single write.
 */
#include "formats/runlogix/can_record_writer.h"

#include "platform/file.h"

#include <algorithm>

namespace rlx {

namespace {

// Identifier, length, every data byte escaped, terminator.
constexpr std::size_t kMaxEncodedRecordSize = 3 + 2 * SCanRecord::kDataSize + 1;

void AppendEncodedRecord(const SCanRecord& record, std::vector<std::uint8_t>& bytes)
{
    bytes.push_back(static_cast<std::uint8_t>((record.identifier >> 8) & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(record.identifier & 0xFF));
    bytes.push_back(record.length);
    // At most 8 data bytes are written, but the length byte keeps its value, so a length of 10
    // gives 3 + 8 + 1 bytes before any escapes.
    const std::size_t count = std::min<std::size_t>(record.length, SCanRecord::kDataSize);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t value = record.data[i];
        if (value == kCanRecordTerminator || value == kCanEscape)
            bytes.push_back(kCanEscape);
        bytes.push_back(value);
    }
    bytes.push_back(kCanRecordTerminator);
}

} // namespace

std::vector<std::uint8_t> EncodeCanRecords(std::span<const SCanRecord> records)
{
    std::vector<std::uint8_t> bytes;
    // 20 bytes is the longest encoding of a record, so appending never has to grow the buffer.
    bytes.reserve(records.size() * kMaxEncodedRecordSize);
    for (const SCanRecord& record : records)
        AppendEncodedRecord(record, bytes);
    return bytes;
}

bool WriteCanRecords(CFile& file, std::span<const SCanRecord> records)
{
    if (records.empty())
        return true;
    const std::vector<std::uint8_t> bytes = EncodeCanRecords(records);
    return file.Write(bytes.data(), bytes.size());
}

} // namespace rlx
