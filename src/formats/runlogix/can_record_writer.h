#pragma once

#include "formats/runlogix/can_record.h"

#include <cstdint>
#include <span>
#include <vector>

namespace rlx {

class CFile;

// The bytes of the records in the logfile layout: identifier high and low byte and the length
// byte as they are, each data byte that equals the terminator or the escape byte preceded by an
// escape byte, then the terminator. A length above 8 writes the 8 data bytes the record holds and
// keeps the length byte, so that reading the bytes back gives the same record.
[[nodiscard]] std::vector<std::uint8_t> EncodeCanRecords(std::span<const SCanRecord> records);

// Writes the records at the file's current position in one write; the caller flushes. On failure
// the result is false and the file's LastError() holds the system error number.
[[nodiscard]] bool WriteCanRecords(CFile& file, std::span<const SCanRecord> records);

} // namespace rlx
