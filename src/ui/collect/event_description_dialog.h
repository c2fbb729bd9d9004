#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace rlx {
class CPrompter;
}

namespace rlx::ui {

// "Event Description": names the event later runs are filed under and the run number they start at.
class CEventDescriptionDialog final : public QDialog {
    Q_OBJECT

public:
    CEventDescriptionDialog(CPrompter& prompter, const QString& description, bool useTimeStamp,
                            QWidget* parent = nullptr);

    [[nodiscard]] QString Description() const;
    [[nodiscard]] int StartingRun() const;
    [[nodiscard]] bool UseTimeStamp() const;

    void accept() override;

private:
    CPrompter& m_prompter;
    QLineEdit* m_description;
    QSpinBox* m_startingRun;
    QCheckBox* m_useTimeStamp;
};

} // namespace rlx::ui
