/*
 * Begin() loads a command, then each Step() call reads the echo of the byte sent before and sends
 * the next byte once an echo came or Due() passed, until it returns Done or Failed.
 */
#include "comm/echoed_command.h"

#include "platform/serial_port.h"

#include <array>

namespace rlx {

namespace {

// The echoes read at one step: the hardware echoes one byte per byte sent.
constexpr std::size_t kEchoReadSize = 8;

} // namespace

void CEchoedCommand::Begin(std::vector<std::uint8_t> bytes)
{
    m_bytes = std::move(bytes);
    m_sent = 0;
    m_lastEchoLate = false;
}

CEchoedCommand::EStep CEchoedCommand::Step(CSerialPort& port, TClock::time_point now)
{
    // Before the first byte there is nothing to read an echo for.
    if (m_sent > 0) {
        std::array<std::uint8_t, kEchoReadSize> echo{};
        const std::optional<std::size_t> got = port.Read(echo);
        if (!got)
            return EStep::Failed;
        // Any bytes read count as the echo; with none and Due() passed, the byte is marked late
        // and the next one still goes out.
        const bool echoed = *got > 0;
        if (!echoed && now < Due())
            return EStep::Waiting;
        m_lastEchoLate = !echoed;
    }
    if (m_sent == m_bytes.size())
        return EStep::Done;
    if (!port.Write(std::span(&m_bytes[m_sent], 1)))
        return EStep::Failed;
    ++m_sent;
    m_sentAt = now;
    return EStep::Waiting;
}

} // namespace rlx
