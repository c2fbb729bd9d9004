/*
 * Builds the Download Configuration window, which chooses the serial port and baud rate for the
 * older hardware and writes them to the communications settings. Each port entry stores a pair as
 * its data: the comport value and the device for the USB adapter, empty for the usual one.
 * Construction fills the fixed entries, then this computer's other ports, then selects what the
 * settings hold. OK writes the pair of the chosen entry, or, for text that matches no label,
 * USB_Adapter with that text as its device.
 */
#include "ui/comm/port_dialog.h"

#include "core/environment.h"
#include "core/ini_file.h"
#include "core/settings_write.h"
#include "platform/serial_port.h"
#include "ui/qt_text.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSerialPortInfo>

namespace rlx::ui {

namespace {

constexpr const char* kSection = "communications";
constexpr const char* kUsbAdapter = "USB_Adapter";
// COM1 to COM4 are stored as the comport values "1" to "4".
constexpr int kComPorts = 4;
// Room for a device path typed in.
constexpr int kShownDeviceCharacters = 16;

} // namespace

CPortDialog::CPortDialog(CLgvEnvironment& env, QWidget* parent) : QDialog(parent), m_env(env)
{
    setWindowTitle(QStringLiteral("Download Configuration"));
    m_port = new QComboBox(this);
    m_port->setEditable(true);
    // Typed text is not added to the list; accept reads it from the box instead.
    m_port->setInsertPolicy(QComboBox::NoInsert);
    m_port->setMinimumContentsLength(kShownDeviceCharacters);
    // The usual adapter: comport USB_Adapter with no device.
    AddPort(QStringLiteral("USB Adapter"), QString::fromLatin1(kUsbAdapter), QString());
    for (int i = 1; i <= kComPorts; ++i)
        AddPort(QStringLiteral("COM%1").arg(i), QString::number(i), QString());
    AddPortsOfThisComputer();
    m_baud = new QComboBox(this);
    for (const char* baud : {"115200", "57600", "28800", "14400", "9600"})
        m_baud->addItem(QString::fromLatin1(baud));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPortDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPortDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Communications Port:"), m_port);
    layout->addRow(QStringLiteral("Baud Rate:"), m_baud);
    layout->addRow(buttons);
    SelectCurrent();
}

void CPortDialog::AddPort(const QString& label, const QString& comport, const QString& device)
{
    m_port->addItem(label, QStringList{comport, device});
}

void CPortDialog::AddPortsOfThisComputer()
{
    // Ports whose path equals what USB_Adapter or COM1 to COM4 already open are skipped, so no
    // device is offered twice.
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const QString device = info.systemLocation();
        bool named = device == ToQString(SerialDevicePath(kUsbAdapter, {}));
        for (int i = 1; i <= kComPorts; ++i)
            named = named || device == ToQString(SerialDevicePath(std::to_string(i), {}));
        if (named)
            continue;
        const QString label = info.description().isEmpty()
                                  ? device
                                  : device + QStringLiteral(" (") + info.description() + QStringLiteral(")");
        // Another port becomes the adapter's device, for example {USB_Adapter, its path}.
        AddPort(label, QString::fromLatin1(kUsbAdapter), device);
    }
}

void CPortDialog::SelectCurrent()
{
    // Missing settings read as COM1 with no device; they select the COM1 entry.
    const QStringList current{ToQString(m_env.settings.GetString(kSection, "comport", "1")),
                              ToQString(m_env.settings.GetString(kSection, "usbadapterdevice", ""))};
    // A device the settings name that is not there now stays offered, so that OK keeps it.
    if (m_port->findData(current) < 0 && !current[1].isEmpty())
        AddPort(current[1], current[0], current[1]);
    const int port = m_port->findData(current);
    // With no exact match, the entry for the same comport with an empty device is selected. For
    // example, comport "3" with a device that matches nothing and an empty device selects COM3.
    m_port->setCurrentIndex(port >= 0 ? port : m_port->findData(QStringList{current[0], QString()}));
    const int baud = m_baud->findText(ToQString(m_env.settings.GetString(kSection, "baud", "9600")));
    // A stored rate not in the list falls back to 9600.
    m_baud->setCurrentIndex(baud >= 0 ? baud : m_baud->findText(QStringLiteral("9600")));
}

void CPortDialog::accept()
{
    // Text that names no entry is a device path typed in.
    const QString text = m_port->currentText().trimmed();
    // Matching is by label, so typing COM2 picks that entry's pair {"2", ""}.
    const int entry = m_port->findText(text);
    const QStringList choice =
        entry >= 0 ? m_port->itemData(entry).toStringList() : QStringList{QString::fromLatin1(kUsbAdapter), text};
    (void)WriteSetting(m_env.settings, m_env.prompter, kSection, "comport", choice.value(0).toStdString());
    (void)WriteSetting(m_env.settings, m_env.prompter, kSection, "usbadapterdevice", choice.value(1).toStdString());
    (void)WriteSetting(m_env.settings, m_env.prompter, kSection, "baud", m_baud->currentText().toStdString());
    // The window closes even when a setting could not be written.
    QDialog::accept();
}

} // namespace rlx::ui
