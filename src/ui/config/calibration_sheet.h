#pragma once

#include "config/calibration_edits.h"

#include <QDialog>
#include <QWidget>

#include <array>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace rlx {
class CPrompter;
class CSensorGeneric;
} // namespace rlx

namespace rlx::ui {

// A page of the custom calibration sheet: a box that makes it the page in use, and the calibration it
// builds from its fields.
class CCustomCalibrationPage : public QWidget {
    Q_OBJECT

public:
    CCustomCalibrationPage(const QString& useText, CPrompter& prompter);

    [[nodiscard]] QCheckBox& UseBox() const { return *m_use; }
    // The calibration the fields make; false after telling the user what to mend.
    [[nodiscard]] virtual bool Build(SCalibrationChoice& choice) = 0;

protected:
    [[nodiscard]] QFormLayout& Form() const { return *m_form; }
    CPrompter& m_prompter;

private:
    QCheckBox* m_use;
    QFormLayout* m_form;
};

// "Calibration Builder": up to three points, what the input reads and what that means.
class CDxCalibBuilder final : public CCustomCalibrationPage {
    Q_OBJECT

public:
    CDxCalibBuilder(const CSensorGeneric& sensor, CPrompter& prompter);

    [[nodiscard]] bool Build(SCalibrationChoice& choice) override;
    // True when the sensor's table fits the rows.
    [[nodiscard]] bool ShowsTheTable() const { return m_showsTable; }

    [[nodiscard]] QComboBox& ConnectivityList() const { return *m_connectivity; }
    [[nodiscard]] QLabel& InputHeading() const { return *m_inputHeading; }
    [[nodiscard]] QLineEdit& InputEdit(std::size_t row) const { return *m_rows[row].input; }
    [[nodiscard]] QLineEdit& ReadingEdit(std::size_t row) const { return *m_rows[row].reading; }
    [[nodiscard]] QLineEdit& AdjustmentEdit() const { return *m_adjustment; }
    [[nodiscard]] QPushButton& AddAdjustmentButton() const { return *m_addAdjustment; }
    [[nodiscard]] QSpinBox& DecimalsBox() const { return *m_decimals; }
    [[nodiscard]] QLineEdit& UnitsEdit() const { return *m_units; }

private:
    struct SRowEdits {
        QLineEdit* input = nullptr;
        QLineEdit* reading = nullptr;
    };

    [[nodiscard]] EConnectivity Connectivity() const;
    void ShowRows(const BuilderRows& rows);
    // The rows as typed; false after the message when a field holds no number.
    [[nodiscard]] bool ReadRows(BuilderRows& rows);
    void AddAdjustment();

    std::vector<EConnectivity> m_choices;
    QComboBox* m_connectivity;
    QLabel* m_inputHeading;
    std::array<SRowEdits, kBuilderRows> m_rows;
    QLineEdit* m_adjustment;
    QPushButton* m_addAdjustment;
    QSpinBox* m_decimals;
    QLineEdit* m_units;
    bool m_showsTable = false;
};

// "MPH": a speed from the tire, the rear end ratio and the magnets of a driveshaft pickup.
class CDxCalibMPH final : public CCustomCalibrationPage {
    Q_OBJECT

public:
    CDxCalibMPH(const CSensorGeneric& sensor, CPrompter& prompter);

    [[nodiscard]] bool Build(SCalibrationChoice& choice) override;
    // True when the sensor's table is a speed table this page made.
    [[nodiscard]] bool ShowsTheTable() const { return m_showsTable; }

    [[nodiscard]] QLineEdit& TireEdit() const { return *m_tire; }
    [[nodiscard]] QLineEdit& RatioEdit() const { return *m_ratio; }
    [[nodiscard]] QLineEdit& MagnetsEdit() const { return *m_magnets; }
    [[nodiscard]] QRadioButton& MphButton() const { return *m_mph; }
    [[nodiscard]] QRadioButton& KphButton() const { return *m_kph; }

private:
    const CSensorGeneric& m_sensor;
    bool m_shaftSpeedInput;
    QLineEdit* m_tire;
    QLineEdit* m_ratio;
    QRadioButton* m_mph;
    QRadioButton* m_kph;
    QLineEdit* m_magnets;
    bool m_showsTable = false;
};

// "Advanced": the whole table as text, with the calibration's kind.
class CDxCalibAdvanced final : public CCustomCalibrationPage {
    Q_OBJECT

public:
    enum class ESensorType { DigitalFrequency, DigitalSwitch, Analog };

    CDxCalibAdvanced(const CSensorGeneric& sensor, CPrompter& prompter);

    [[nodiscard]] bool Build(SCalibrationChoice& choice) override;

    [[nodiscard]] QSpinBox& DecimalsBox() const { return *m_decimals; }
    [[nodiscard]] QLineEdit& UnitsEdit() const { return *m_units; }
    [[nodiscard]] QComboBox& TypeList() const { return *m_type; }
    [[nodiscard]] QComboBox& AnalogInputList() const { return *m_analogInput; }
    [[nodiscard]] QPlainTextEdit& TableEdit() const { return *m_table; }

private:
    std::vector<ESensorType> m_types;
    QSpinBox* m_decimals;
    QLineEdit* m_units;
    QComboBox* m_type;
    QComboBox* m_analogInput;
    QPlainTextEdit* m_table;
};

// "Runlogix Custom Calibration": one of its pages is in use at a time, and its OK gives the sensor the
// calibration that page builds.
class CDxCalibPropertySheet final : public QDialog {
    Q_OBJECT

public:
    CDxCalibPropertySheet(CSensorGeneric& sensor, CPrompter& prompter, QWidget* parent = nullptr);
    ~CDxCalibPropertySheet() override;

    [[nodiscard]] CDxCalibBuilder& BuilderPage() const { return *m_builder; }
    // Null for an input without a redline, which measures no speed.
    [[nodiscard]] CDxCalibMPH* MphPage() const { return m_mph; }
    [[nodiscard]] CDxCalibAdvanced& AdvancedPage() const { return *m_advanced; }
    [[nodiscard]] QTabWidget& Pages() const { return *m_pages; }

    void accept() override;

private:
    [[nodiscard]] std::vector<CCustomCalibrationPage*> AllPages() const;
    // Checking one page's box clears the others'.
    void Use(CCustomCalibrationPage& used);

    CSensorGeneric& m_sensor;
    QTabWidget* m_pages;
    CDxCalibBuilder* m_builder;
    CDxCalibMPH* m_mph = nullptr;
    CDxCalibAdvanced* m_advanced;
};

} // namespace rlx::ui
