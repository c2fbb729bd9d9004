/*
 * Makes a pseudo-terminal pair and drives its master side as the simulated logger: Open creates
 * the pair and keeps a second descriptor on the port end, while Read and Write poll the master
 * within time limits. PortBaud reads the line speed the port's program set. CloseAll is the one
 * teardown path, used by the destructor, at the start of Open and on any Open failure, so a failed
 * Open leaves no descriptors and an empty path.
 */
#include "platform/pseudo_terminal.h"

#include "platform/terminal_line.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace rlx {

namespace {

constexpr int kInitialBaud = 9600;
constexpr std::size_t kPathCapacity = 128;

} // namespace

CPseudoTerminal::~CPseudoTerminal()
{
    CloseAll();
}

bool CPseudoTerminal::Open()
{
    CloseAll();
    // The master is non-blocking so that read and write never hang; poll does all the waiting,
    // bounded by the caller's time.
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    char path[kPathCapacity] = {};
    const bool made = m_master >= 0 && ::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0 &&
                      ::ptsname_r(m_master, path, sizeof path) == 0;
    if (made) {
        m_portPath = path;
        m_portHolder = ::open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    }
    if (m_portHolder >= 0 && MakeRawLine(m_portHolder, kInitialBaud))
        return true;
    // Saved because the close calls in CloseAll may overwrite errno before the caller sees it.
    const int error = errno;
    CloseAll();
    errno = error;
    return false;
}

std::optional<std::size_t> CPseudoTerminal::Read(std::span<std::uint8_t> buffer, std::chrono::milliseconds wait)
{
    pollfd entry{m_master, POLLIN, 0};
    const int ready = ::poll(&entry, 1, static_cast<int>(wait.count()));
    if (ready < 0)
        return errno == EINTR ? std::optional<std::size_t>(0) : std::nullopt;
    if (ready == 0 || (entry.revents & POLLIN) == 0)
        return 0;
    const ssize_t count = ::read(m_master, buffer.data(), buffer.size());
    if (count < 0)
        return errno == EINTR || errno == EAGAIN ? std::optional<std::size_t>(0) : std::nullopt;
    return static_cast<std::size_t>(count);
}

bool CPseudoTerminal::Write(std::span<const std::uint8_t> bytes, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!bytes.empty()) {
        const ssize_t written = ::write(m_master, bytes.data(), bytes.size());
        if (written > 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(written));
            continue;
        }
        if (written < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        // Rounded up, so 0.4 ms left becomes a 1 ms poll instead of 0, which would report a
        // time-out while time remained.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            errno = ETIMEDOUT;
            return false;
        }
        pollfd entry{m_master, POLLOUT, 0};
        // A ready or timed-out poll is not told apart here; the loop retries the write and checks
        // the deadline again.
        if (::poll(&entry, 1, static_cast<int>(left.count())) < 0 && errno != EINTR)
            return false;
    }
    return true;
}

std::optional<int> CPseudoTerminal::PortBaud() const
{
    return LineBaud(m_master);
}

void CPseudoTerminal::CloseAll()
{
    if (m_portHolder >= 0)
        ::close(m_portHolder);
    if (m_master >= 0)
        ::close(m_master);
    m_portHolder = -1;
    m_master = -1;
    m_portPath.clear();
}

} // namespace rlx
