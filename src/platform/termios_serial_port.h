#pragma once

#include "platform/serial_port.h"
#include "platform/terminal_line.h"

namespace rlx {

// A serial port on a terminal device of this computer (a serial port, a USB adapter or a
// pseudo-terminal), through the system's own calls: the command line's port and the tests'.
class CTermiosSerialPort final : public CSerialPort {
public:
    // usbAdapterDevice: the device "USB_Adapter" stands for; empty for the usual one.
    explicit CTermiosSerialPort(std::string usbAdapterDevice = {});
    ~CTermiosSerialPort() override;
    CTermiosSerialPort(const CTermiosSerialPort&) = delete;
    CTermiosSerialPort& operator=(const CTermiosSerialPort&) = delete;

    [[nodiscard]] bool Open(std::string_view name) override;
    [[nodiscard]] std::string DeviceName() const override { return m_device; }
    [[nodiscard]] bool IsOpen() const override { return m_fd >= 0; }
    [[nodiscard]] bool Configure(const SSerialLine& line) override;
    [[nodiscard]] bool RestoreSettings() override;
    [[nodiscard]] bool Purge() override;
    [[nodiscard]] std::optional<std::size_t> Read(std::span<std::uint8_t> buffer) override;
    [[nodiscard]] bool Write(std::span<const std::uint8_t> bytes) override;
    void WaitReadable(std::chrono::milliseconds timeout) override;
    [[nodiscard]] bool Close() override;

    [[nodiscard]] int LastError() const override { return m_lastError; }
    [[nodiscard]] std::string LastErrorText() const override;

private:
    // Keeps errno as the last error; false, for the caller to return.
    bool Fail();
    bool Fail(int error);
    // True when the device reports that it hung up (a pulled USB adapter, a closed pseudo-terminal).
    [[nodiscard]] bool HungUp(short events);

    std::string m_usbAdapterDevice;
    std::string m_device;
    int m_fd = -1;
    SSerialLine m_line;
    CSavedLine m_saved;
    int m_lastError = 0;
};

} // namespace rlx
