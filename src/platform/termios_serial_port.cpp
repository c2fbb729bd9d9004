/*
 * Implements a serial port on a terminal descriptor. Open resolves the name to a device and opens
 * it non-blocking. It then requires a terminal, an flock, TIOCEXCL and saved settings, and closes
 * again if any of these fails. Configure makes the line raw at its baud. Read polls without
 * waiting and takes what is there. Write loops over partial writes under a deadline taken from the
 * line's timing. Close puts the saved settings back first. Every failure goes through Fail, which
 * stores an errno value for LastError and returns false, so a method can end in `return Fail();`.
 */
#include "platform/termios_serial_port.h"

#include "platform/file.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <unistd.h>

namespace rlx {

namespace {

using TClock = std::chrono::steady_clock;

// poll reports these events whether or not they were asked for, so each caller checks them beside
// POLLIN or POLLOUT.
constexpr short kHangUpEvents = POLLHUP | POLLERR | POLLNVAL;

// Polls fd once for events, waiting up to timeout; the events seen, 0 on time-out, -1 on failure.
short PollOnce(int fd, short events, std::chrono::milliseconds timeout)
{
    pollfd entry{fd, events, 0};
    int ready = 0;
    do {
        ready = ::poll(&entry, 1, static_cast<int>(timeout.count()));
    } while (ready < 0 && errno == EINTR);
    if (ready < 0)
        return -1;
    return ready == 0 ? 0 : entry.revents;
}

} // namespace

CTermiosSerialPort::CTermiosSerialPort(std::string usbAdapterDevice) : m_usbAdapterDevice(std::move(usbAdapterDevice))
{
}

CTermiosSerialPort::~CTermiosSerialPort()
{
    (void)Close();
}

bool CTermiosSerialPort::Open(std::string_view name)
{
    if (IsOpen())
        return true;
    m_device = SerialDevicePath(name, m_usbAdapterDevice);
    m_fd = ::open(m_device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0)
        return Fail();
    // A device that is no terminal (a plain file, a folder) is no serial port; another program that
    // holds the port keeps it.
    const bool ready =
        ::isatty(m_fd) == 1 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0 && MakeExclusive(m_fd) && m_saved.Save(m_fd);
    if (ready)
        return true;
    // errno is taken before close can change it; a lock held by another process fails with
    // EWOULDBLOCK and is reported as EBUSY.
    const int error = errno == EWOULDBLOCK ? EBUSY : errno;
    ::close(m_fd);
    m_fd = -1;
    return Fail(error);
}

bool CTermiosSerialPort::Configure(const SSerialLine& line)
{
    if (!MakeRawLine(m_fd, line.baud) || !DropModemLines(m_fd))
        return Fail();
    m_line = line;
    return true;
}

bool CTermiosSerialPort::RestoreSettings()
{
    return m_saved.Restore(m_fd) || Fail();
}

bool CTermiosSerialPort::Purge()
{
    return FlushReceived(m_fd) || Fail();
}

bool CTermiosSerialPort::HungUp(short events)
{
    if ((events & kHangUpEvents) == 0)
        return false;
    m_lastError = EIO;
    return true;
}

std::optional<std::size_t> CTermiosSerialPort::Read(std::span<std::uint8_t> buffer)
{
    if (!IsOpen()) {
        Fail(EBADF);
        return std::nullopt;
    }
    const short events = PollOnce(m_fd, POLLIN, std::chrono::milliseconds(0));
    if (events < 0) {
        Fail();
        return std::nullopt;
    }
    if ((events & POLLIN) != 0) {
        const ssize_t count = ::read(m_fd, buffer.data(), buffer.size());
        if (count > 0)
            return static_cast<std::size_t>(count);
        // A read of 0, EAGAIN or EINTR is not a failure: it falls through to the hang-up check and
        // returns 0 if the device is still there.
        if (count < 0 && errno != EAGAIN && errno != EINTR) {
            Fail();
            return std::nullopt;
        }
    }
    // A device that hung up reads as ready with nothing to read.
    if (HungUp(events))
        return std::nullopt;
    return 0;
}

bool CTermiosSerialPort::Write(std::span<const std::uint8_t> bytes)
{
    if (!IsOpen())
        return Fail(EBADF);
    // One deadline covers all the partial writes. For example, a writeConstant of 100 ms and a
    // writePerByte of 2 ms for 50 bytes give 200 ms from now.
    const auto deadline =
        TClock::now() + m_line.writeConstant + m_line.writePerByte * static_cast<std::int64_t>(bytes.size());
    while (!bytes.empty()) {
        const ssize_t written = ::write(m_fd, bytes.data(), bytes.size());
        if (written > 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(written));
            continue;
        }
        if (written < 0 && errno != EAGAIN && errno != EINTR)
            return Fail();
        // Rounding up keeps a remainder of less than a millisecond from becoming a zero poll
        // timeout that would return at once.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - TClock::now());
        if (left.count() <= 0)
            return Fail(ETIMEDOUT);
        const short events = PollOnce(m_fd, POLLOUT, left);
        if (events < 0)
            return Fail();
        // HungUp has already stored EIO as the last error.
        if (HungUp(events))
            return false;
    }
    return true;
}

void CTermiosSerialPort::WaitReadable(std::chrono::milliseconds timeout)
{
    if (IsOpen())
        (void)PollOnce(m_fd, POLLIN, timeout);
}

bool CTermiosSerialPort::Close()
{
    if (!IsOpen())
        return true;
    (void)m_saved.Restore(m_fd);
    const int fd = m_fd;
    // m_fd is cleared before close, so the port counts as closed even when close fails.
    m_fd = -1;
    return ::close(fd) == 0 || Fail();
}

std::string CTermiosSerialPort::LastErrorText() const
{
    return SystemErrorText(m_lastError);
}

bool CTermiosSerialPort::Fail()
{
    return Fail(errno);
}

bool CTermiosSerialPort::Fail(int error)
{
    m_lastError = error;
    return false;
}

} // namespace rlx
