#pragma once

#include "ui/graph/vertical_scale.h"

#include <QDialog>

#include <cstdint>

class QLineEdit;
class QRadioButton;

namespace rlx {
class CPrompter;
}

namespace rlx::ui {

// The fixed scale of a zone: automatic or manual, the manual minimum and maximum, and for comparison
// the extremes the automatic scale found.
class CSetScale final : public QDialog {
    Q_OBJECT

public:
    CSetScale(const SScaleChoice& current, std::int64_t automaticMin, std::int64_t automaticMax, CPrompter& prompter,
              QWidget* parent = nullptr);

    // The choice as the dialog's fields hold it now; a manual value that is not a number keeps the
    // one the dialog opened with.
    [[nodiscard]] SScaleChoice Choice() const;

    // With manual scaling, a minimum or maximum that is not a number is refused and the dialog stays.
    void accept() override;

    QRadioButton& AutomaticButton() const { return *m_automatic; }
    QRadioButton& ManualButton() const { return *m_manual; }
    QLineEdit& MinimumEdit() const { return *m_minimum; }
    QLineEdit& MaximumEdit() const { return *m_maximum; }

private:
    void FollowScaling();

    CPrompter& m_prompter;
    SScaleChoice m_opened;
    QRadioButton* m_automatic;
    QRadioButton* m_manual;
    QLineEdit* m_minimum;
    QLineEdit* m_maximum;
};

// Shown value of a raw scale value, and back (multiplied by 10000 and truncated).
[[nodiscard]] QString ScaleText(std::int64_t raw);
[[nodiscard]] bool ParseScaleText(const QString& text, std::int64_t& raw);

} // namespace rlx::ui
