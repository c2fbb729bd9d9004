#pragma once

#include <QDialog>

class QLineEdit;
class QSpinBox;

namespace rlx::ui {

// The small box over a logfile of the event browser in which its run number and comment are changed.
class CRunRenumberBox final : public QDialog {
    Q_OBJECT

public:
    CRunRenumberBox(int runNumber, const QString& comment, QWidget* parent = nullptr);

    [[nodiscard]] int RunNumber() const;
    [[nodiscard]] QString Comment() const;

private:
    QSpinBox* m_run;
    QLineEdit* m_comment;
};

} // namespace rlx::ui
