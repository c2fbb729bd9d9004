#pragma once

#include <QDialog>

class QComboBox;

namespace rlx {
struct CLgvEnvironment;
}

namespace rlx::ui {

// "Download Configuration": the serial port and line speed of downloads from the older hardware. The
// port list offers the USB adapter, COM1 to COM4, every other serial port this computer has and the
// device the settings name, and takes a device path typed in (a port unplugged now, the simulated
// logger's pseudo-terminal); any device of these is kept as the USB adapter's device.
class CPortDialog final : public QDialog {
    Q_OBJECT

public:
    explicit CPortDialog(CLgvEnvironment& env, QWidget* parent = nullptr);

    void accept() override;

private:
    // An entry of the port list: the label shown, the `comport` value it stands for and, for a device of
    // its own, the device the USB adapter then stands for.
    void AddPort(const QString& label, const QString& comport, const QString& device);
    void AddPortsOfThisComputer();
    void SelectCurrent();

    CLgvEnvironment& m_env;
    QComboBox* m_port = nullptr;
    QComboBox* m_baud = nullptr;
};

} // namespace rlx::ui
