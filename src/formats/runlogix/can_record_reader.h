#pragma once

#include "formats/runlogix/can_record.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace rlx {

class CFile;
class CPrompter;

// Reads the records of a Runlogix logfile one after the other from the file's current position.
// Every byte goes through the unescaping, identifier and length bytes too, and a record is framed
// by position: after its data the reader skips to the next byte that reads as the terminator.
// A record cut off by the end of the file is dropped. Progress is shown per tenth of the file.
class CCanRecordReader {
public:
    // The file is read in blocks of this size; progress is measured after each block.
    static constexpr std::size_t kBlockSize = 64 * 1024;

    CCanRecordReader(CFile& file, CPrompter& prompter);
    // Reads without showing progress.
    explicit CCanRecordReader(CFile& file);

    // The next complete record; false at the end of the file or after a file error.
    [[nodiscard]] bool Next(SCanRecord& record) { return FrameSimpleRecord(record) || NextFramed(record); }
    // The system error number of the read that failed, 0 when none did.
    [[nodiscard]] int FileError() const { return m_fileError; }
    // The file offset just after the bytes framed so far: after the last record Next handed out, where a
    // record the end of the file cuts off begins.
    [[nodiscard]] std::int64_t FramedEnd() const { return m_position - (m_end - m_next); }

    // The bytes that end the record rest begins, the bytes of a file after its last whole record, so that
    // records written after them read whole: zeros for what the record still lacks (identifier, length,
    // data) and the terminator. Empty when rest holds no part of a record, only bytes that read as
    // terminators.
    [[nodiscard]] static std::vector<std::uint8_t> EndOfCutRecord(std::span<const std::uint8_t> rest);

private:
    class CBlockBytes;

    // Takes the next record straight from the block when it is one of the plain kind nearly every record
    // is (no escapes, the terminator right after the data); false leaves the general framing to it.
    [[nodiscard]] bool FrameSimpleRecord(SCanRecord& record);
    // Next for the records FrameSimpleRecord leaves: framed byte by byte, through the unescaping.
    [[nodiscard]] bool NextFramed(SCanRecord& record);
    // Takes one record from bytes (this reader, or a block in memory); false when they end first.
    template <typename TBytes> [[nodiscard]] static bool FrameRecord(TBytes& bytes, SCanRecord& record);
    // The next byte of bytes after unescaping, or -1 at their end.
    template <typename TBytes> [[nodiscard]] static int ReadByte(TBytes& bytes);
    // The next byte as stored in the file, refilling the block when it is used up; -1 at the end.
    [[nodiscard]] int TakeRawByte();
    [[nodiscard]] bool Refill();
    void FindNextEscape(const std::uint8_t* from);
    void ReportProgress();

    CFile& m_file;
    CPrompter* m_prompter;
    std::unique_ptr<std::uint8_t[]> m_buffer;
    // The unread bytes of the buffer.
    const std::uint8_t* m_next = nullptr;
    const std::uint8_t* m_end = nullptr;
    // The first escape byte of the block at or after an earlier read position (the end of the block when
    // there is none), found with one search for many records; below m_next it is looked for again.
    const std::uint8_t* m_nextEscape = nullptr;
    std::int64_t m_position = 0;
    std::int64_t m_length = 0;
    int m_lastDecile = 0;
    int m_fileError = 0;
};

// What to write at the end of a logfile before appending records: the end of a record the file's end
// cut off (a power cut while the logger wrote, a kill during an append), else nothing. None after a
// file error, which file.LastError() names. Leaves the file at its end.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> EndOfCutRecord(CFile& file);

// The mask that keeps the first kept of eight bytes copied as one number in memory order.
// kept is at most 8.
[[nodiscard]] constexpr std::uint64_t KeptDataMask(std::size_t kept)
{
    if (kept == 0)
        return 0;
    const std::uint64_t all = ~std::uint64_t{0};
    const std::size_t dropped = 8 * (SCanRecord::kDataSize - kept);
    return std::endian::native == std::endian::little ? all >> dropped : all << dropped;
}

inline bool CCanRecordReader::FrameSimpleRecord(SCanRecord& record)
{
    // Identifier, length, at most 8 data bytes and the terminator.
    constexpr std::ptrdiff_t kLongest = 3 + static_cast<std::ptrdiff_t>(SCanRecord::kDataSize) + 1;
    const std::uint8_t* const bytes = m_next;
    if (m_end - bytes < kLongest || bytes[0] == kCanRecordTerminator)
        return false;
    const std::size_t kept = std::min<std::size_t>(bytes[2], SCanRecord::kDataSize);
    if (m_nextEscape < bytes)
        FindNextEscape(bytes);
    // A record without escapes whose data the terminator follows at once frames as its bytes stand.
    if (bytes[3 + kept] != kCanRecordTerminator || m_nextEscape < bytes + 3 + kept)
        return false;
    record.identifier = bytes[0] * 256 + bytes[1];
    record.length = bytes[2];
    // All eight bytes lie in the block, so they are taken at once and those past the data cleared.
    std::uint64_t data = 0;
    std::memcpy(&data, bytes + 3, SCanRecord::kDataSize);
    data &= KeptDataMask(kept);
    std::memcpy(record.data.data(), &data, SCanRecord::kDataSize);
    m_next = bytes + 4 + kept;
    return true;
}

} // namespace rlx
