#pragma once

#include "comm/legacy_sensors.h"
#include "ui/comm/calibration_pages.h"

#include <QDialog>

#include <vector>

namespace rlx::ui {

// "Veltrix Calibration": the five pages of a Veltrix configuration. OK writes every page into the
// thinking area.
class CSelCalVeltrix final : public QDialog {
    Q_OBJECT

public:
    CSelCalVeltrix(SThinkingArea& area, CLgvEnvironment& env, QWidget* parent = nullptr);

    void accept() override;

private:
    SThinkingArea& m_area;
    std::vector<SLegacySensor> m_sensors;
    std::vector<CCalibrationPage*> m_pages;
};

} // namespace rlx::ui
