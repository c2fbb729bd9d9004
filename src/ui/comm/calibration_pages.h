#pragma once

#include "comm/thinking_area.h"

#include <QWidget>

namespace rlx {
struct CLgvEnvironment;
}

namespace rlx::ui {

// A page of the legacy calibration: shows its part of the thinking area and writes it back on OK.
class CCalibrationPage : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    virtual void Load(const SThinkingArea& area) = 0;
    virtual void Save(SThinkingArea& area) = 0;
};

// Opens the calibration pages of the thinking area's kind on it; OK writes every page into it, Cancel
// leaves it as it was.
void EditCalibration(SThinkingArea& area, CLgvEnvironment& env, QWidget* parent);

} // namespace rlx::ui
