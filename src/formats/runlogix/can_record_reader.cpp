#include "formats/runlogix/can_record_reader.h"

#include "core/text.h"
#include "platform/file.h"
#include "platform/prompter.h"

#include <algorithm>
#include <cstring>

namespace rlx {

namespace {

constexpr int kEndOfFile = -1;

} // namespace

// The unread part of the block in memory, without refilling.
class CCanRecordReader::CBlockBytes {
public:
    CBlockBytes(const std::uint8_t* next, const std::uint8_t* end) : m_next(next), m_end(end) {}

    int TakeRawByte() { return m_next == m_end ? kEndOfFile : *m_next++; }
    const std::uint8_t* Next() const { return m_next; }

private:
    const std::uint8_t* m_next;
    const std::uint8_t* m_end;
};

template <typename TBytes> int CCanRecordReader::ReadByte(TBytes& bytes)
{
    const int value = bytes.TakeRawByte();
    if (value != kCanEscape)
        return value;
    const int escaped = bytes.TakeRawByte();
    return escaped == kCanEscapedTerminator ? kCanRecordTerminator : escaped;
}

template <typename TBytes> bool CCanRecordReader::FrameRecord(TBytes& bytes, SCanRecord& record)
{
    int high = kEndOfFile;
    do {
        high = ReadByte(bytes);
        if (high == kEndOfFile)
            return false;
    } while (high == kCanRecordTerminator);
    const int low = ReadByte(bytes);
    if (low == kEndOfFile)
        return false;
    const int length = ReadByte(bytes);
    if (length == kEndOfFile)
        return false;

    SCanRecord framed;
    framed.identifier = high * 256 + low;
    framed.length = static_cast<std::uint8_t>(length);
    const std::size_t kept = std::min<std::size_t>(framed.length, SCanRecord::kDataSize);
    for (std::size_t i = 0; i < kept; ++i) {
        const int value = ReadByte(bytes);
        if (value == kEndOfFile)
            return false;
        framed.data[i] = static_cast<std::uint8_t>(value);
    }
    // Whatever lies between the data and the next terminator is not part of the record.
    for (int value = ReadByte(bytes); value != kCanRecordTerminator; value = ReadByte(bytes)) {
        if (value == kEndOfFile)
            return false;
    }
    record = framed;
    return true;
}

CCanRecordReader::CCanRecordReader(CFile& file, CPrompter& prompter) : CCanRecordReader(file)
{
    m_prompter = &prompter;
}

CCanRecordReader::CCanRecordReader(CFile& file)
    : m_file(file), m_prompter(nullptr), m_buffer(std::make_unique_for_overwrite<std::uint8_t[]>(kBlockSize)),
      m_position(std::max<std::int64_t>(file.Position(), 0)), m_length(std::max<std::int64_t>(file.Length(), 0))
{
    // A failure left over from an earlier step must not be taken for one of ours.
    m_file.ClearLastError();
}

bool CCanRecordReader::NextFramed(SCanRecord& record)
{
    // Nearly every record lies wholly in the block already read; framing it there first keeps the
    // refill out of the loop. Only a record that runs past the block is framed again from the file.
    CBlockBytes block(m_next, m_end);
    if (FrameRecord(block, record)) {
        m_next = block.Next();
        return true;
    }
    return FrameRecord(*this, record);
}

std::vector<std::uint8_t> CCanRecordReader::EndOfCutRecord(std::span<const std::uint8_t> rest)
{
    CBlockBytes skipped(rest.data(), rest.data() + rest.size());
    int value = kEndOfFile;
    do {
        value = ReadByte(skipped);
    } while (value == kCanRecordTerminator);
    if (value == kEndOfFile)
        return {};
    // Identifier low byte, length and eight data bytes are the most a cut record can lack: the shortest
    // run of zeros after which the terminator ends it frames it whole.
    constexpr std::size_t kMostMissing = 2 + SCanRecord::kDataSize;
    std::vector<std::uint8_t> ending;
    for (std::size_t zeros = 0; zeros <= kMostMissing; ++zeros) {
        ending.assign(zeros, 0);
        ending.push_back(kCanRecordTerminator);
        std::vector<std::uint8_t> ended(rest.begin(), rest.end());
        ended.insert(ended.end(), ending.begin(), ending.end());
        CBlockBytes bytes(ended.data(), ended.data() + ended.size());
        SCanRecord record;
        if (FrameRecord(bytes, record) && bytes.Next() == ended.data() + ended.size())
            return ending;
    }
    return ending;
}

std::optional<std::vector<std::uint8_t>> EndOfCutRecord(CFile& file)
{
    if (!file.Seek(0))
        return std::nullopt;
    CCanRecordReader reader(file);
    std::int64_t framedEnd = 0;
    SCanRecord record;
    while (reader.Next(record))
        framedEnd = reader.FramedEnd();
    const std::int64_t length = file.Length();
    if (reader.FileError() != 0 || length < 0 || !file.Seek(framedEnd))
        return std::nullopt;
    std::vector<std::uint8_t> rest(static_cast<std::size_t>(length - framedEnd));
    if (file.Read(rest.data(), rest.size()) != rest.size())
        return std::nullopt;
    return CCanRecordReader::EndOfCutRecord(rest);
}

void CCanRecordReader::FindNextEscape(const std::uint8_t* from)
{
    const void* found = std::memchr(from, kCanEscape, static_cast<std::size_t>(m_end - from));
    m_nextEscape = found != nullptr ? static_cast<const std::uint8_t*>(found) : m_end;
}

int CCanRecordReader::TakeRawByte()
{
    if (m_next == m_end && !Refill())
        return kEndOfFile;
    return *m_next++;
}

bool CCanRecordReader::Refill()
{
    if (m_fileError != 0)
        return false;
    const std::size_t got = m_file.Read(m_buffer.get(), kBlockSize);
    if (m_file.LastError() != 0) {
        // Bytes of a failed read are not trusted; the scan ends with what was framed before.
        m_fileError = m_file.LastError();
        return false;
    }
    if (got == 0)
        return false;
    m_next = m_buffer.get();
    m_end = m_next + got;
    FindNextEscape(m_next);
    m_position += static_cast<std::int64_t>(got);
    ReportProgress();
    return true;
}

void CCanRecordReader::ReportProgress()
{
    if (m_length == 0 || m_prompter == nullptr)
        return;
    // A file that grows while it is read would pass 100%; no decile is shown beyond it.
    const int decile = static_cast<int>(std::min<std::int64_t>(m_position * 100 / m_length / 10 * 10, 100));
    if (decile <= m_lastDecile)
        return;
    m_lastDecile = decile;
    // The end of the scan shows 100% itself, once the last record has been handled.
    if (decile >= 10 && decile <= 90)
        m_prompter->Status(Sprintf("Loading Logfile (%d%%)", decile));
}

} // namespace rlx
