#pragma once

#include <QDialog>

class QComboBox;

namespace rlx {
struct CLgvEnvironment;
}

namespace rlx::ui {

// "Download Configuration": the serial port and line speed of downloads from the older hardware. The
// port list offers the USB adapter, COM1 to COM4 and every other serial port this computer has; one of
// those is kept as the USB adapter's device.
class CPortDialog final : public QDialog {
    Q_OBJECT

public:
    explicit CPortDialog(CLgvEnvironment& env, QWidget* parent = nullptr);

    void accept() override;

private:
    void SelectCurrent();

    CLgvEnvironment& m_env;
    QComboBox* m_port = nullptr;
    QComboBox* m_baud = nullptr;
};

} // namespace rlx::ui
