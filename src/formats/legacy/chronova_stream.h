#pragma once

#include "formats/legacy/chronova_sectors.h"

#include <cstdint>
#include <span>
#include <vector>

namespace rlx {

// The sample streams of the Drag and Standard loggers: each recorded input has its own chain of data
// sectors holding big-endian 16-bit words, and each word packs one to four samples coded as
// differences from the sample before.

// Where a stream lies: the index of the last used byte of its final sector, its final and its first
// sector.
struct SStreamDescriptor {
    static constexpr std::size_t kSize = 5;

    std::uint8_t lastByte = 0;
    SLocation final;
    SLocation first;

    // A stream that ends where it starts, before its first word.
    [[nodiscard]] bool IsEmpty() const { return first == final && lastByte == 0; }
};

// The descriptor at offset of a session sector; the caller checks that its five bytes exist.
[[nodiscard]] SStreamDescriptor ReadStreamDescriptor(std::span<const std::uint8_t> session, std::size_t offset);

// Appends the samples one word holds; previous is the stream's last sample (0 at its start) and
// becomes the last one appended. A difference never takes a sample below 0.
void DecodeStreamWord(std::uint16_t word, std::int32_t& previous, std::vector<std::int32_t>& samples);

// How reading a stream ended.
enum class EStreamEnd {
    Complete,    // the final sector was read
    ReadFailed,  // a sector could not be read (the reader has said why)
    BrokenChain, // the sector links loop or lead back to the header before the final sector
};

struct SStreamResult {
    std::vector<std::int32_t> samples;
    EStreamEnd end = EStreamEnd::Complete;
};

// Reads a whole stream, following its sector links from the first sector to the final one; never
// more than sectorBound sectors (no chain of distinct sectors in the file is longer). Samples of the
// sectors read before a failure are kept.
[[nodiscard]] SStreamResult ReadStream(const SStreamDescriptor& descriptor, std::int64_t sectorBound,
                                       const ChronovaSectorReader& readSector);

} // namespace rlx
