#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rlx {

class CSerialPort;

// A command the hardware takes a byte at a time: each byte goes out once the hardware echoed the one
// before, or once it had echoWait to do so. Never waits itself: Step() does what is due and returns.
class CEchoedCommand {
public:
    using TClock = std::chrono::steady_clock;

    enum class EStep {
        Waiting, // for an echo; Due() says until when
        Done,    // every byte is out and echoed (or given its time)
        Failed,  // the port failed; its error says why
    };

    explicit CEchoedCommand(std::chrono::milliseconds echoWait) : m_echoWait(echoWait) {}

    void Begin(std::vector<std::uint8_t> bytes);
    [[nodiscard]] EStep Step(CSerialPort& port, TClock::time_point now);
    [[nodiscard]] TClock::time_point Due() const { return m_sentAt + m_echoWait; }
    // Whether the last byte had to wait for its echo's time to run out.
    [[nodiscard]] bool LastEchoLate() const { return m_lastEchoLate; }

private:
    std::chrono::milliseconds m_echoWait;
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_sent = 0;
    TClock::time_point m_sentAt;
    bool m_lastEchoLate = false;
};

} // namespace rlx
