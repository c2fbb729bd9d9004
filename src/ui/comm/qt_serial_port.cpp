/*
 * Adapts QSerialPort to the program's CSerialPort interface for the download window. Open turns a
 * port name into a device path, with USB_Adapter standing for the device given at construction,
 * and remembers the baud rate found at open. Configure sets 8 data bits, no parity, one stop bit
 * and software flow control, and keeps the line's write timings. Reads return only what Qt has
 * already buffered. Close restores the remembered baud rate, and Qt's errors are translated to
 * errno values.
 */
#include "ui/comm/qt_serial_port.h"

#include "ui/qt_text.h"

#include <cerrno>

namespace rlx::ui {

CQtSerialPort::CQtSerialPort(QString usbAdapterDevice) : m_usbAdapterDevice(std::move(usbAdapterDevice)) {}

bool CQtSerialPort::Open(std::string_view name)
{
    // A second Open keeps the open device and ignores name.
    if (IsOpen())
        return true;
    m_device = SerialDevicePath(name, m_usbAdapterDevice.toStdString());
    m_port.setPortName(QString::fromStdString(m_device));
    if (!m_port.open(QIODevice::ReadWrite))
        return false;
    // Remembered so that RestoreSettings, and Close through it, can put the rate back.
    m_openedBaud = m_port.baudRate();
    return true;
}

bool CQtSerialPort::Configure(const SSerialLine& line)
{
    // Stops at the first setting the device refuses and then reports failure.
    const bool configured = m_port.setBaudRate(line.baud) && m_port.setDataBits(QSerialPort::Data8) &&
                            m_port.setParity(QSerialPort::NoParity) && m_port.setStopBits(QSerialPort::OneStop) &&
                            m_port.setFlowControl(QSerialPort::SoftwareControl);
    if (!configured)
        return false;
    // Devices without modem lines (a pseudo-terminal) refuse these; the line works all the same.
    m_port.setDataTerminalReady(false);
    m_port.setRequestToSend(false);
    // Clears any error from the refused modem-line calls, which would otherwise fail Close's error
    // check.
    m_port.clearError();
    // Kept for Write's timeout.
    m_line = line;
    return true;
}

bool CQtSerialPort::RestoreSettings()
{
    // Only the baud rate is restored.
    return m_port.setBaudRate(m_openedBaud);
}

bool CQtSerialPort::Purge()
{
    // Only received bytes are discarded; pending output stays.
    return m_port.clear(QSerialPort::Input);
}

std::optional<std::size_t> CQtSerialPort::Read(std::span<std::uint8_t> buffer)
{
    // A device that went away (a pulled USB adapter) reads as a failure, not as a quiet line.
    if (!IsOpen() || m_port.error() == QSerialPort::ResourceError)
        return std::nullopt;
    // A non-blocking read returns whatever Qt already holds, 0 bytes included.
    const qint64 count = m_port.read(reinterpret_cast<char*>(buffer.data()), static_cast<qint64>(buffer.size()));
    if (count < 0)
        return std::nullopt;
    return static_cast<std::size_t>(count);
}

bool CQtSerialPort::Write(std::span<const std::uint8_t> bytes)
{
    // A short write counts as a failure.
    if (m_port.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size()))
        return false;
    // The wait grows with the length. With a 100 ms constant and 2 ms a byte, 50 bytes allow 200
    // ms.
    const auto timeout = m_line.writeConstant + std::chrono::duration_cast<std::chrono::milliseconds>(
                                                    m_line.writePerByte * static_cast<std::int64_t>(bytes.size()));
    m_port.flush();
    // When flush already sent everything, there is no wait.
    return m_port.bytesToWrite() == 0 || m_port.waitForBytesWritten(static_cast<int>(timeout.count()));
}

void CQtSerialPort::WaitReadable(std::chrono::milliseconds timeout)
{
    // Does not wait when bytes are already buffered.
    if (IsOpen() && m_port.bytesAvailable() == 0)
        m_port.waitForReadyRead(static_cast<int>(timeout.count()));
}

bool CQtSerialPort::Close()
{
    if (!IsOpen())
        return true;
    (void)RestoreSettings();
    m_port.close();
    // A device that went away still counts as closed.
    return m_port.error() == QSerialPort::NoError || m_port.error() == QSerialPort::ResourceError;
}

int CQtSerialPort::LastError() const
{
    switch (m_port.error()) {
    case QSerialPort::NoError:
        return 0;
    case QSerialPort::DeviceNotFoundError:
        return ENOENT;
    case QSerialPort::PermissionError: // also a port another program holds
        return EACCES;
    case QSerialPort::NotOpenError:
        return EBADF;
    case QSerialPort::TimeoutError:
        return ETIMEDOUT;
    case QSerialPort::UnsupportedOperationError:
        return ENOTTY;
    default:
        // Any other Qt error is reported as EIO.
        return EIO;
    }
}

std::string CQtSerialPort::LastErrorText() const
{
    return m_port.errorString().toStdString();
}

} // namespace rlx::ui
