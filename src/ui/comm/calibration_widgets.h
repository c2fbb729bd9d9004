#pragma once

#include "comm/legacy_sensors.h"
#include "comm/thinking_area.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <span>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace rlx::ui {

// Pieces the legacy calibration pages share.

[[nodiscard]] QCheckBox* RecordBox(QWidget* parent);
// "1 Magnet" to "4 Magnets": index + 1 magnets.
[[nodiscard]] QComboBox* MagnetsList(std::uint8_t magnets, QWidget* parent);
[[nodiscard]] std::uint8_t Magnets(const QComboBox* list);
// A switch's sense: the first text while its bit is set.
[[nodiscard]] QComboBox* SenseList(const char* setText, const char* clearText, bool set, QWidget* parent);
[[nodiscard]] bool SenseSet(const QComboBox* list);
[[nodiscard]] QLineEdit* NameBox(const TThinkingName& name, int width, QWidget* parent);
[[nodiscard]] TThinkingName Name(const QLineEdit* box);
[[nodiscard]] QSpinBox* NumberBox(int value, int lowest, int highest, QWidget* parent);

// One input's row of a grid: "Record?", "Channel Name" and, for a calibrated input, "Type of Sensor"
// with a button beside it for a custom calibration. Columns: 0 the label, 1 Record?, 2 the name,
// 3 left to the page, 4 the sensor list, 5 its button.
class CSensorRow final : public QObject {
    Q_OBJECT

public:
    static constexpr int kFreeColumn = 3;
    static constexpr int kNoCalibration = -1;

    // sensors: the library's entries; customDecimals: the decimals a custom calibration starts with
    // when the record is no polynomial, kNoCalibration for an input without calibration.
    CSensorRow(QGridLayout& grid, int row, const QString& label, int nameWidth, std::span<const SLegacySensor> sensors,
               int customDecimals, QWidget* parent);

    void Load(bool recorded, const TThinkingName& name, const SLegacyCalibration& record);
    [[nodiscard]] bool Recorded() const;
    [[nodiscard]] TThinkingName Name() const;
    // The record of the sensor chosen, or the custom one.
    [[nodiscard]] SLegacyCalibration Record() const;
    [[nodiscard]] QCheckBox* RecordCheck() const { return m_record; }

private:
    void EditCustom();
    void ShowSensorOf(const SLegacyCalibration& record);
    [[nodiscard]] bool ShowsLibraryEntry() const;

    std::span<const SLegacySensor> m_sensors;
    int m_customDecimals;
    QWidget* m_parent;
    QCheckBox* m_record = nullptr;
    QLineEdit* m_name = nullptr;
    QComboBox* m_sensor = nullptr;
    SLegacyCalibration m_custom;
};

// The engine's type, strokes, cylinders and redline.
class CEngineFields final {
public:
    // Rows from row on in columns 0 (labels) and 1.
    CEngineFields(QGridLayout& grid, int row, const QString& cylindersLabel, QWidget* parent);

    void Load(const SThinkingArea& area);
    void Save(SThinkingArea& area) const;
    // The cylinders and strokes shown, for the RPM conversions.
    void SaveEngine(SThinkingArea& area) const;

private:
    QComboBox* m_type = nullptr;
    QComboBox* m_strokes = nullptr;
    QComboBox* m_cylinders = nullptr;
    QSpinBox* m_redline = nullptr;
};

} // namespace rlx::ui
