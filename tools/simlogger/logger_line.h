#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>

namespace rlx {

class CPseudoTerminal;

// The logger's end of the cable. What it sends goes out no faster than the line's speed (when paced),
// and arrives as garbage when the other end listens at another speed, as on a real line.
class CLoggerLine {
public:
    CLoggerLine(CPseudoTerminal& terminal, bool paced) : m_terminal(terminal), m_paced(paced) {}

    // The speed the logger talks at; 0: its base speed, where it follows whichever of 9600 and 14400
    // the other end uses.
    void SetSpeed(int baud) { m_speed = baud; }
    [[nodiscard]] int Speed() const { return m_speed; }

    // False when the other end stopped taking bytes (or the logger is asked to stop).
    [[nodiscard]] bool Send(std::span<const std::uint8_t> bytes, const std::atomic<bool>& stop);
    // The next byte the other end sent, waiting up to wait.
    [[nodiscard]] std::optional<std::uint8_t> Receive(std::chrono::milliseconds wait);
    // Stays quiet for duration; false when asked to stop meanwhile.
    [[nodiscard]] static bool Pause(std::chrono::milliseconds duration, const std::atomic<bool>& stop);

    [[nodiscard]] std::int64_t BytesSent() const { return m_bytesSent; }

private:
    using TClock = std::chrono::steady_clock;

    [[nodiscard]] static bool PauseUntil(TClock::time_point end, const std::atomic<bool>& stop);

    // The speed the logger sends at and whether the other end hears it as sent.
    struct SHearing {
        int baud = 9600;
        bool understood = true;
    };
    [[nodiscard]] SHearing Hearing() const;
    [[nodiscard]] bool SendChunk(std::span<const std::uint8_t> chunk, const SHearing& hearing,
                                 const std::atomic<bool>& stop);

    CPseudoTerminal& m_terminal;
    bool m_paced;
    int m_speed = 0;
    TClock::time_point m_lineFreeAt{};
    std::deque<std::uint8_t> m_received;
    std::int64_t m_bytesSent = 0;
};

} // namespace rlx
