#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace rlx {

// A pseudo-terminal: a device path that a program opens as its serial port, and this object's end,
// which plays the device on the other side of the cable (the simulated logger).
class CPseudoTerminal {
public:
    CPseudoTerminal() = default;
    ~CPseudoTerminal();
    CPseudoTerminal(const CPseudoTerminal&) = delete;
    CPseudoTerminal& operator=(const CPseudoTerminal&) = delete;

    // Makes the pair; false with errno set on failure. The port end starts as a raw line at 9600 baud
    // and stays usable while programs open and close it.
    [[nodiscard]] bool Open();
    // The path of the port end.
    const std::string& PortPath() const { return m_portPath; }

    // What the port end's program sent, at most buffer.size() bytes, waiting up to wait for the first;
    // 0 when nothing came, none on failure.
    [[nodiscard]] std::optional<std::size_t> Read(std::span<std::uint8_t> buffer, std::chrono::milliseconds wait);
    // Hands all bytes to the port end within timeout (the port end's program may not be reading);
    // false with errno set on failure.
    [[nodiscard]] bool Write(std::span<const std::uint8_t> bytes, std::chrono::milliseconds timeout);
    // The speed the port end's program set its line to.
    [[nodiscard]] std::optional<int> PortBaud() const;

private:
    void CloseAll();

    int m_master = -1;
    int m_portHolder = -1; // keeps the port end open between its users, so that it never hangs up
    std::string m_portPath;
};

} // namespace rlx
