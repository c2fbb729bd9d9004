#pragma once

#include "platform/serial_port.h"

#include <QSerialPort>

namespace rlx::ui {

// The serial port on Qt's: reads are what Qt has received, so the owner runs the transfer when the
// port signals readyRead.
class CQtSerialPort final : public CSerialPort {
public:
    // usbAdapterDevice: the device "USB_Adapter" stands for; empty for the usual one.
    explicit CQtSerialPort(QString usbAdapterDevice = {});

    [[nodiscard]] bool Open(std::string_view name) override;
    [[nodiscard]] std::string DeviceName() const override { return m_device; }
    [[nodiscard]] bool IsOpen() const override { return m_port.isOpen(); }
    [[nodiscard]] bool Configure(const SSerialLine& line) override;
    [[nodiscard]] bool RestoreSettings() override;
    [[nodiscard]] bool Purge() override;
    [[nodiscard]] std::optional<std::size_t> Read(std::span<std::uint8_t> buffer) override;
    [[nodiscard]] bool Write(std::span<const std::uint8_t> bytes) override;
    void WaitReadable(std::chrono::milliseconds timeout) override;
    [[nodiscard]] bool Close() override;

    [[nodiscard]] int LastError() const override;
    [[nodiscard]] std::string LastErrorText() const override;

    // For the owner's readyRead and errorOccurred connections.
    QSerialPort& Port() { return m_port; }

private:
    QString m_usbAdapterDevice;
    std::string m_device;
    QSerialPort m_port;
    SSerialLine m_line;
    qint32 m_openedBaud = 9600;
};

} // namespace rlx::ui
