#include "simlogger/logger_line.h"

#include "platform/pseudo_terminal.h"

#include <algorithm>
#include <array>
#include <thread>
#include <vector>

namespace rlx {

namespace {

using namespace std::chrono_literals;

constexpr int kSlowBase = 9600;
constexpr int kFastBase = 14400;
// A line carries ten bits per byte (start, eight data, stop).
constexpr std::int64_t kBitsPerByte = 10;
constexpr auto kWriteTimeout = 2s;
constexpr auto kSleepSlice = 50ms;

// What a byte sent at the wrong speed turns into: some other byte.
std::uint8_t Garbled(std::uint8_t byte)
{
    return static_cast<std::uint8_t>(byte * 37 + 11);
}

} // namespace

CLoggerLine::SHearing CLoggerLine::Hearing() const
{
    const int portBaud = m_terminal.PortBaud().value_or(0);
    if (m_speed == 0) {
        const bool atBase = portBaud == kSlowBase || portBaud == kFastBase;
        return {atBase ? portBaud : kFastBase, atBase};
    }
    return {m_speed, m_speed == portBaud};
}

bool CLoggerLine::Send(std::span<const std::uint8_t> bytes, const std::atomic<bool>& stop)
{
    const SHearing hearing = Hearing();
    // The line was idle: this sending starts now. Within it, each chunk keeps to the line's schedule,
    // so that a late wake-up is made good by the next chunk going at once.
    m_lineFreeAt = std::max(m_lineFreeAt, TClock::now());
    // About ten milliseconds of the line at a time.
    const std::size_t chunkSize = std::max<std::size_t>(1, static_cast<std::size_t>(hearing.baud / 1000));
    for (std::size_t at = 0; at < bytes.size(); at += chunkSize)
        if (!SendChunk(bytes.subspan(at, std::min(chunkSize, bytes.size() - at)), hearing, stop))
            return false;
    return true;
}

bool CLoggerLine::SendChunk(std::span<const std::uint8_t> chunk, const SHearing& hearing, const std::atomic<bool>& stop)
{
    if (m_paced) {
        if (!PauseUntil(m_lineFreeAt, stop))
            return false;
        m_lineFreeAt += std::chrono::nanoseconds(static_cast<std::int64_t>(chunk.size()) * kBitsPerByte *
                                                 1'000'000'000 / hearing.baud);
    }
    std::vector<std::uint8_t> sent(chunk.begin(), chunk.end());
    if (!hearing.understood)
        std::transform(sent.begin(), sent.end(), sent.begin(), Garbled);
    if (stop || !m_terminal.Write(sent, kWriteTimeout))
        return false;
    m_bytesSent += static_cast<std::int64_t>(sent.size());
    return true;
}

std::optional<std::uint8_t> CLoggerLine::Receive(std::chrono::milliseconds wait)
{
    if (m_received.empty()) {
        std::array<std::uint8_t, 256> buffer{};
        const std::optional<std::size_t> got = m_terminal.Read(buffer, wait);
        if (!got || *got == 0)
            return std::nullopt;
        m_received.insert(m_received.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(*got));
    }
    const std::uint8_t byte = m_received.front();
    m_received.pop_front();
    return byte;
}

bool CLoggerLine::Pause(std::chrono::milliseconds duration, const std::atomic<bool>& stop)
{
    return PauseUntil(TClock::now() + duration, stop);
}

bool CLoggerLine::PauseUntil(TClock::time_point end, const std::atomic<bool>& stop)
{
    for (auto now = TClock::now(); !stop && now < end; now = TClock::now())
        std::this_thread::sleep_for(std::min<TClock::duration>(kSleepSlice, end - now));
    return !stop;
}

} // namespace rlx
