#pragma once

#include <memory>
#include <optional>

struct termios2;

namespace rlx {

// Line settings of a terminal device by its file descriptor. The kernel's own interface is used so
// that any speed can be set, also those (14400, 28800) the portable one lacks.

// Raw 8-bit transfer without parity, one stop bit, XON (17) / XOFF (19) flow control both ways,
// no modem-line flow control, reads that never wait, at baud. False with errno set on failure.
[[nodiscard]] bool MakeRawLine(int fd, int baud);
// The speed the line is set to; for a pseudo-terminal's master, the speed its other end set.
[[nodiscard]] std::optional<int> LineBaud(int fd);
// Refuses further opens of the device while fd is open.
[[nodiscard]] bool MakeExclusive(int fd);
// Drops DTR and RTS; a device without modem lines (a pseudo-terminal) is left as it is.
[[nodiscard]] bool DropModemLines(int fd);
// Discards what was received and not read yet.
[[nodiscard]] bool FlushReceived(int fd);

// The settings a device had, kept to be put back.
class CSavedLine {
public:
    CSavedLine();
    ~CSavedLine();
    CSavedLine(const CSavedLine&) = delete;
    CSavedLine& operator=(const CSavedLine&) = delete;

    [[nodiscard]] bool Save(int fd);
    // True when nothing was saved.
    [[nodiscard]] bool Restore(int fd) const;

private:
    std::unique_ptr<termios2> m_settings;
    bool m_saved = false;
};

} // namespace rlx
