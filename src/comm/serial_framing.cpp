/*
 * Escapes, frames and parses both sides of the serial line. AppendEscaped and FrameBlock build
 * what goes out. CBlockReceiver undoes them a byte at a time, tracking whether it is in data or
 * checksum and whether the byte before was the literal code. ParseAnthem reads the header that
 * comes before a download's blocks.
 */
#include "comm/serial_framing.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <string_view>

namespace rlx {

namespace {

// The escape codes: 1 takes the next byte literally, the others stand for one byte each.
constexpr std::uint8_t kLiteral = 1;
struct SCode {
    std::uint8_t code;
    std::uint8_t byte;
};
// Codes 2 to 6 each stand for one special byte, code 6 for a zero byte; any other received byte
// stands for itself.
constexpr SCode kCodes[] = {{2, kXon}, {3, kXoff}, {4, kHardwarePrompt}, {5, kBlockEndMarker}, {6, 0}};

std::optional<std::uint8_t> ByteOfCode(std::uint8_t code)
{
    for (const SCode& entry : kCodes)
        if (entry.code == code)
            return entry.byte;
    return std::nullopt;
}

struct SSpeed {
    int baud;
    std::uint8_t code;
};
constexpr SSpeed kSpeeds[] = {{9600, 49}, {14400, 19}, {28800, 18}, {57600, 17}, {115200, 16}};

constexpr std::string_view kSchemaLabel = "!d Schema: ";
constexpr std::string_view kSamplesLabel = "\r\nNo. Samples: ";
constexpr std::string_view kBlocksLabel = "\r\nNo. Blocks: ";
constexpr std::string_view kLineEnd = "\r\n";

std::size_t Find(std::span<const std::uint8_t> bytes, std::string_view text, std::size_t from)
{
    // A start past the end finds nothing rather than forming an iterator beyond end.
    if (from > bytes.size())
        return std::string_view::npos;
    const auto at =
        std::search(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(), text.begin(), text.end());
    return at == bytes.end() ? std::string_view::npos : static_cast<std::size_t>(at - bytes.begin());
}

// The decimal number at position (none without a digit); position moves past it.
std::optional<std::int64_t> ReadNumber(std::span<const std::uint8_t> bytes, std::size_t& position)
{
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    const std::size_t start = position;
    for (; position < bytes.size() && bytes[position] >= '0' && bytes[position] <= '9'; ++position) {
        const int digit = bytes[position] - '0';
        // The value saturates: once one more digit would pass the int64 maximum, it stays at the
        // maximum while the remaining digits are still consumed.
        value = value > (kLargest - digit) / 10 ? kLargest : value * 10 + digit;
    }
    if (position == start)
        return std::nullopt;
    return value;
}

// The number after label, searched from position on; position moves past it.
std::optional<std::int64_t> LabelledNumber(std::span<const std::uint8_t> bytes, std::string_view label,
                                           std::size_t& position)
{
    const std::size_t at = Find(bytes, label, position);
    if (at == std::string_view::npos)
        return std::nullopt;
    // The number must follow its label at once; any text before the label is skipped by the
    // search.
    position = at + label.size();
    return ReadNumber(bytes, position);
}

} // namespace

void AppendEscaped(std::vector<std::uint8_t>& out, std::uint8_t byte)
{
    // Bytes 1 to 6 are the codes themselves, so each goes out as the literal code and then the
    // byte: 5 becomes 1, 5.
    if (byte >= 1 && byte <= 6) {
        out.push_back(kLiteral);
        out.push_back(byte);
        return;
    }
    for (const SCode& entry : kCodes) {
        // A special byte goes out as its single code, so the end marker is sent as 5.
        if (entry.byte == byte) {
            out.push_back(entry.code);
            return;
        }
    }
    out.push_back(byte);
}

std::uint8_t BlockChecksum(std::span<const std::uint8_t> data)
{
    // The sum is taken in unsigned and cut to 8 bits: bytes 200 and 100 give 44.
    return static_cast<std::uint8_t>(std::accumulate(data.begin(), data.end(), 0u));
}

std::vector<std::uint8_t> FrameBlock(std::span<const std::uint8_t, kSerialBlockSize> data)
{
    std::vector<std::uint8_t> framed;
    framed.reserve(kSerialBlockSize + kSerialBlockSize / 4);
    for (const std::uint8_t byte : data)
        AppendEscaped(framed, byte);
    // The marker is sent bare, so the receiver tells it from a data byte 190, which travels as
    // code 5.
    framed.push_back(kBlockEndMarker);
    AppendEscaped(framed, BlockChecksum(data));
    return framed;
}

CBlockReceiver::EEvent CBlockReceiver::Feed(std::uint8_t byte)
{
    m_started = true;
    switch (m_stage) {
    case EStage::EscapedData:
        m_stage = EStage::Data;
        return TakeData(byte);
    case EStage::EscapedChecksum:
        return Finish(byte);
    case EStage::Data:
    case EStage::Checksum:
        break;
    }
    // An unescaped prompt ends the block at any stage and drops what had come.
    if (byte == kHardwarePrompt) {
        Reset();
        return EEvent::Prompt;
    }
    const bool data = m_stage == EStage::Data;
    if (byte == kLiteral) {
        m_stage = data ? EStage::EscapedData : EStage::EscapedChecksum;
        return EEvent::None;
    }
    // The marker only counts during data; in the checksum stage a bare 190 is the checksum value
    // itself.
    if (data && byte == kBlockEndMarker) {
        m_stage = EStage::Checksum;
        return EEvent::None;
    }
    // A code byte maps to its byte, so 5 becomes the end marker's value; any other byte stands for
    // itself.
    const std::uint8_t value = ByteOfCode(byte).value_or(byte);
    return data ? TakeData(value) : Finish(value);
}

CBlockReceiver::EEvent CBlockReceiver::TakeData(std::uint8_t value)
{
    m_sum = static_cast<std::uint8_t>(m_sum + value);
    // Bytes past 256 still go into the sum but only mark the block too long, so it reports bad at
    // its checksum.
    if (m_count < m_data.size())
        m_data[m_count++] = value;
    else
        m_tooLong = true;
    return EEvent::None;
}

CBlockReceiver::EEvent CBlockReceiver::Finish(std::uint8_t checksum)
{
    const bool good = !m_tooLong && m_count == m_data.size() && checksum == m_sum;
    Reset(); // the data stays for Block()
    return good ? EEvent::GoodBlock : EEvent::BadBlock;
}

bool CBlockReceiver::IsOverdue() const
{
    // A block holding all 256 data bytes also counts, even while its end marker and checksum may
    // still be coming.
    return m_stage == EStage::Checksum || m_stage == EStage::EscapedChecksum || m_tooLong || m_count == m_data.size();
}

void CBlockReceiver::Reset()
{
    m_count = 0;
    m_tooLong = false;
    m_sum = 0;
    m_stage = EStage::Data;
    m_started = false;
}

std::optional<SAnthem> ParseAnthem(std::span<const std::uint8_t> received)
{
    const std::size_t label = Find(received, kSchemaLabel, 0);
    if (label == std::string_view::npos)
        return std::nullopt;
    SAnthem anthem;
    std::size_t position = label + kSchemaLabel.size();
    // A missing schema or sample count reads as 0; only the block count and the line end right
    // after it are required.
    anthem.schema = ReadNumber(received, position).value_or(0);
    anthem.samples = LabelledNumber(received, kSamplesLabel, position).value_or(0);
    const std::optional<std::int64_t> blocks = LabelledNumber(received, kBlocksLabel, position);
    // The line end must start exactly where the block count's digits stop, so "No. Blocks:
    // 12x\r\n" gives none.
    if (!blocks || Find(received, kLineEnd, position) != position)
        return std::nullopt;
    anthem.blocks = *blocks;
    anthem.dataStart = position + kLineEnd.size();
    return anthem;
}

std::string AnthemText(std::int64_t schema, std::int64_t samples, std::int64_t blocks)
{
    // It writes the labels ParseAnthem looks for, so AnthemText(1, 2, 3) parses back to schema 1,
    // samples 2 and blocks 3.
    return std::string(kSchemaLabel) + std::to_string(schema) + std::string(kSamplesLabel) + std::to_string(samples) +
           std::string(kBlocksLabel) + std::to_string(blocks) + std::string(kLineEnd);
}

std::optional<std::uint8_t> SpeedCode(int baud)
{
    for (const SSpeed& speed : kSpeeds)
        if (speed.baud == baud)
            return speed.code;
    return std::nullopt;
}

std::optional<int> SpeedOfCode(std::uint8_t code)
{
    for (const SSpeed& speed : kSpeeds)
        if (speed.code == code)
            return speed.baud;
    return std::nullopt;
}

std::vector<std::uint8_t> SpeedCommand(std::uint8_t code)
{
    std::vector<std::uint8_t> command{'B'};
    AppendEscaped(command, code);
    return command;
}

std::vector<std::uint8_t> WriteByteCommand(std::size_t index, std::uint8_t value)
{
    const std::size_t page = index / kSerialBlockSize;
    std::vector<std::uint8_t> command{'D'};
    // The page goes high byte first and each part is cut to 8 bits: index 600 is page 2, giving
    // bytes 0, 2, 0, 88 and then the value.
    for (const std::size_t byte : {page >> 8, page, std::size_t{0}, index % kSerialBlockSize, std::size_t{value}})
        AppendEscaped(command, static_cast<std::uint8_t>(byte));
    return command;
}

} // namespace rlx
