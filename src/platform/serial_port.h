#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace rlx {

// The line the legacy loggers speak: 8 data bits, no parity, one stop bit, XON (17) / XOFF (19)
// flow control both ways, no modem-line flow control, DTR and RTS off. Only the speed and how long a
// write may take vary.
struct SSerialLine {
    int baud = 9600;
    // A write of n bytes gives up after writeConstant + n * writePerByte.
    std::chrono::milliseconds writeConstant{10};
    std::chrono::microseconds writePerByte{2000};
};

// A serial port as the download protocol needs it. Reads never wait: the protocol engine is driven by
// its own timer and by received bytes. Every failed call keeps the system's error number so that the
// caller can name it in its message.
class CSerialPort {
public:
    virtual ~CSerialPort() = default;

    // Opens the port for reading and writing, for this program alone. name is a port as the settings
    // name it ("1" to "4", "USB_Adapter") or a device path.
    [[nodiscard]] virtual bool Open(std::string_view name) = 0;
    // The device Open opened or tried to open, for messages.
    [[nodiscard]] virtual std::string DeviceName() const = 0;
    [[nodiscard]] virtual bool IsOpen() const = 0;
    [[nodiscard]] virtual bool Configure(const SSerialLine& line) = 0;
    // Puts back the line settings the port had when it was opened.
    [[nodiscard]] virtual bool RestoreSettings() = 0;
    // Discards what was received and not read yet. What was written stays on its way: every byte the
    // protocol sends is meant, and a command's last bytes may still be in the queue when the next
    // transfer starts.
    [[nodiscard]] virtual bool Purge() = 0;
    // The bytes received so far, at most buffer.size(); 0 when none. None when the port failed (it
    // vanished, for one).
    [[nodiscard]] virtual std::optional<std::size_t> Read(std::span<std::uint8_t> buffer) = 0;
    // Sends all bytes within the line's write time-out; false when it could not.
    [[nodiscard]] virtual bool Write(std::span<const std::uint8_t> bytes) = 0;
    // Waits up to timeout for something to read (or for the port to fail); for callers that have
    // nothing else to do meanwhile.
    virtual void WaitReadable(std::chrono::milliseconds timeout) = 0;
    // Puts back the original line settings and closes; false when closing failed.
    [[nodiscard]] virtual bool Close() = 0;

    [[nodiscard]] virtual int LastError() const = 0;
    [[nodiscard]] virtual std::string LastErrorText() const = 0;
};

// The device a port name stands for: "1" to "4" are the first four serial ports (/dev/ttyS0 to
// /dev/ttyS3), "USB_Adapter" the USB adapter (usbAdapterDevice when set, else /dev/ttyUSB0); any other
// name is taken as a device path.
[[nodiscard]] std::string SerialDevicePath(std::string_view portName, std::string_view usbAdapterDevice);

} // namespace rlx
