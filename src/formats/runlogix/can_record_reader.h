#pragma once

#include "formats/runlogix/can_record.h"

#include <cstddef>
#include <cstdint>
#include <memory>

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

    // The next complete record; false at the end of the file or after a file error.
    [[nodiscard]] bool Next(SCanRecord& record);
    // The system error number of the read that failed, 0 when none did.
    [[nodiscard]] int FileError() const { return m_fileError; }

private:
    class CBlockBytes;

    // Takes the next record straight from the block when it is one of the plain kind nearly every record
    // is (no escapes, the terminator right after the data); false leaves the general framing to it.
    [[nodiscard]] bool FrameSimpleRecord(SCanRecord& record);
    // Takes one record from bytes (this reader, or a block in memory); false when they end first.
    template <typename TBytes> [[nodiscard]] static bool FrameRecord(TBytes& bytes, SCanRecord& record);
    // The next byte of bytes after unescaping, or -1 at their end.
    template <typename TBytes> [[nodiscard]] static int ReadByte(TBytes& bytes);
    // The next byte as stored in the file, refilling the block when it is used up; -1 at the end.
    [[nodiscard]] int TakeRawByte();
    [[nodiscard]] bool Refill();
    void ReportProgress();

    CFile& m_file;
    CPrompter& m_prompter;
    std::unique_ptr<std::uint8_t[]> m_buffer;
    // The unread bytes of the buffer.
    const std::uint8_t* m_next = nullptr;
    const std::uint8_t* m_end = nullptr;
    std::int64_t m_position = 0;
    std::int64_t m_length = 0;
    int m_lastDecile = 0;
    int m_fileError = 0;
};

} // namespace rlx
