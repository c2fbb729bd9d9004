#pragma once

#include <QDialog>

class QLineEdit;

namespace rlx::ui {

// "Event Name Dialog": the name a racer gives a dash display's event.
class CEventNameDialog final : public QDialog {
    Q_OBJECT

public:
    CEventNameDialog(const QString& name, QWidget* parent = nullptr);

    [[nodiscard]] QString Name() const;

private:
    QLineEdit* m_name;
};

} // namespace rlx::ui
