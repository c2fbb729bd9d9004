#pragma once

#include "formats/legacy/legacy_calibration.h"

#include <QDialog>

class QSpinBox;

namespace rlx::ui {

// "Custom Sensor Calibration": the five coefficients of a calibration record and its decimal points.
class CCusCal final : public QDialog {
    Q_OBJECT

public:
    // defaultDecimals: shown when the record is no polynomial (its row's usual decimals).
    CCusCal(const SLegacyCalibration& record, int defaultDecimals, QWidget* parent = nullptr);

    // A polynomial of the coefficients and decimals shown.
    [[nodiscard]] SLegacyCalibration Record() const;

private:
    QSpinBox* m_a = nullptr;
    QSpinBox* m_b = nullptr;
    QSpinBox* m_c = nullptr;
    QSpinBox* m_d = nullptr;
    QSpinBox* m_e = nullptr;
    QSpinBox* m_decimals = nullptr;
};

} // namespace rlx::ui
