#pragma once

#include "comm/legacy_sensors.h"
#include "ui/comm/calibration_pages.h"
#include "ui/comm/calibration_widgets.h"

#include <QDialog>

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace rlx::ui {

// The calibration dialog the three Chronova editions share: the engine, the speed inputs and switches
// of the edition, and its analog inputs (names of four characters). OK writes it into the thinking area.
class CChronovaCalibration : public QDialog {
    Q_OBJECT

public:
    void accept() override;

protected:
    CChronovaCalibration(SThinkingArea& area, CLgvEnvironment& env, ELogfileType edition, const QString& title,
                         QWidget* parent);

private:
    [[nodiscard]] QWidget* MakeEngine();
    [[nodiscard]] QWidget* MakeSpeedAndSwitches();
    [[nodiscard]] QWidget* MakeAnalogInputs();
    // The analog input's recording bit: the Zav Iror records its first eight inputs in fours.
    [[nodiscard]] int AnalogRecordBit(std::size_t input) const;
    // The byte that says which of the engine and speed inputs are recorded.
    [[nodiscard]] std::uint8_t& InputBits(SThinkingArea& area) const;
    void Load();
    void Save(SThinkingArea& area) const;

    SThinkingArea& m_area;
    ELogfileType m_edition;
    std::vector<SLegacySensor> m_sensors;
    QCheckBox* m_recordRpm = nullptr;
    std::unique_ptr<CEngineFields> m_engine;
    // Standard: the speed and the brake.
    QCheckBox* m_recordSpeed = nullptr;
    QSpinBox* m_speedFactor = nullptr;
    // Drag/Sportsman and Zav Iror: the shafts and two switches.
    QCheckBox* m_recordDriveshaft = nullptr;
    QCheckBox* m_recordInputShaft = nullptr;
    QComboBox* m_driveshaftMagnets = nullptr;
    QComboBox* m_inputShaftMagnets = nullptr;
    std::vector<QComboBox*> m_senses; // switch 1 (Standard: the brake), switch 2
    std::vector<CSensorRow*> m_analogs;
};

class CSelCalDragPro final : public CChronovaCalibration {
    Q_OBJECT

public:
    CSelCalDragPro(SThinkingArea& area, CLgvEnvironment& env, QWidget* parent = nullptr)
        : CChronovaCalibration(area, env, ELogfileType::DragPro, QStringLiteral("Chronova Zav Iror Calibration"),
                               parent)
    {
    }
};

class CSelCalDrag final : public CChronovaCalibration {
    Q_OBJECT

public:
    CSelCalDrag(SThinkingArea& area, CLgvEnvironment& env, QWidget* parent = nullptr)
        : CChronovaCalibration(area, env, ELogfileType::Drag, QStringLiteral("Chronova Sportsman Drag Calibration"),
                               parent)
    {
    }
};

class CSelCalStandard final : public CChronovaCalibration {
    Q_OBJECT

public:
    CSelCalStandard(SThinkingArea& area, CLgvEnvironment& env, QWidget* parent = nullptr)
        : CChronovaCalibration(area, env, ELogfileType::Standard, QStringLiteral("Standard Chronova Calibration"),
                               parent)
    {
    }
};

} // namespace rlx::ui
