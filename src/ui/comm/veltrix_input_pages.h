#pragma once

#include "comm/legacy_sensors.h"
#include "ui/comm/calibration_pages.h"
#include "ui/comm/calibration_widgets.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace rlx::ui {

// "Speed+Flow Info": the input and drive shafts' magnets, the two flow inputs' pulses and sensors.
class CSelCalVeltrix2 final : public CCalibrationPage {
    Q_OBJECT

public:
    CSelCalVeltrix2(std::span<const SLegacySensor> sensors, QWidget* parent = nullptr);

    void Load(const SThinkingArea& area) override;
    void Save(SThinkingArea& area) override;

private:
    std::array<CSensorRow*, 2> m_shafts{}; // input shaft, driveshaft
    std::array<QComboBox*, 2> m_magnets{};
    std::array<CSensorRow*, 2> m_flows{};
    std::array<QSpinBox*, 2> m_pulses{};
};

// "Switch+Brake Info": the switches, recorded together, their names and senses.
class CSelCalVeltrix3 final : public CCalibrationPage {
    Q_OBJECT

public:
    explicit CSelCalVeltrix3(QWidget* parent = nullptr);

    void Load(const SThinkingArea& area) override;
    void Save(SThinkingArea& area) override;

private:
    QCheckBox* m_record = nullptr;
    std::array<QLineEdit*, 4> m_names{};
    std::array<QComboBox*, 4> m_senses{};
};

// The analog inputs, sixteen to a page.
class CVeltrixAnalogPage : public CCalibrationPage {
    Q_OBJECT

public:
    CVeltrixAnalogPage(std::size_t firstInput, std::span<const SLegacySensor> sensors, QWidget* parent);

    void Load(const SThinkingArea& area) override;
    void Save(SThinkingArea& area) override;

private:
    std::size_t m_first; // from 0
    std::vector<CSensorRow*> m_rows;
};

// " Analog Info - Pg.1": T1 to T16.
class CSelCalVeltrix4 final : public CVeltrixAnalogPage {
    Q_OBJECT

public:
    CSelCalVeltrix4(std::span<const SLegacySensor> sensors, QWidget* parent = nullptr)
        : CVeltrixAnalogPage(0, sensors, parent)
    {
    }
};

// "Analog Info - Pg.2": T17 to T32.
class CSelCalVeltrix5 final : public CVeltrixAnalogPage {
    Q_OBJECT

public:
    CSelCalVeltrix5(std::span<const SLegacySensor> sensors, QWidget* parent = nullptr)
        : CVeltrixAnalogPage(16, sensors, parent)
    {
    }
};

} // namespace rlx::ui
