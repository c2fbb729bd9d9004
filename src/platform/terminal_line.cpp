/*
 * Sets up terminal devices through the kernel's termios2 ioctls, so a descriptor can be made raw
 * at any integer speed, have its speed read back, be locked against further opens, and have its
 * settings saved and put back. Each free function is one or two ioctl calls that returns false
 * with errno left from the call that failed. CSavedLine keeps its termios2 on the heap, so the
 * header only needs to forward-declare the kernel struct. Restore writes settings back only after
 * a successful Save.
 */
#include "platform/terminal_line.h"

#include <asm/termbits.h>
#include <cerrno>
#include <sys/ioctl.h>

namespace rlx {

bool MakeRawLine(int fd, int baud)
{
    // Reading the current settings first keeps every field that is not set below as the device had
    // it.
    termios2 line{};
    if (::ioctl(fd, TCGETS2, &line) != 0)
        return false;
    line.c_iflag = IXON | IXOFF | INPCK;
    line.c_oflag = 0;
    line.c_lflag = 0;
    line.c_cflag = CS8 | CREAD | CLOCAL | BOTHER;
    line.c_ispeed = static_cast<unsigned>(baud);
    line.c_ospeed = static_cast<unsigned>(baud);
    line.c_cc[VSTART] = 17;
    line.c_cc[VSTOP] = 19;
    line.c_cc[VMIN] = 0;
    line.c_cc[VTIME] = 0;
    return ::ioctl(fd, TCSETS2, &line) == 0;
}

std::optional<int> LineBaud(int fd)
{
    termios2 line{};
    if (::ioctl(fd, TCGETS2, &line) != 0)
        return std::nullopt;
    return static_cast<int>(line.c_ospeed);
}

bool MakeExclusive(int fd)
{
    return ::ioctl(fd, TIOCEXCL) == 0;
}

bool DropModemLines(int fd)
{
    const int lines = TIOCM_DTR | TIOCM_RTS;
    if (::ioctl(fd, TIOCMBIC, &lines) == 0)
        return true;
    // These two errors mean the device has no modem lines, which counts as success.
    return errno == ENOTTY || errno == EINVAL;
}

bool FlushReceived(int fd)
{
    return ::ioctl(fd, TCFLSH, TCIFLUSH) == 0;
}

CSavedLine::CSavedLine() : m_settings(std::make_unique<termios2>()) {}

CSavedLine::~CSavedLine() = default;

bool CSavedLine::Save(int fd)
{
    m_saved = ::ioctl(fd, TCGETS2, m_settings.get()) == 0;
    return m_saved;
}

bool CSavedLine::Restore(int fd) const
{
    return !m_saved || ::ioctl(fd, TCSETS2, m_settings.get()) == 0;
}

} // namespace rlx
