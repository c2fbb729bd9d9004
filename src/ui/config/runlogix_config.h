#pragma once

#include "config/calibration.h"
#include "config/sensor_config.h"
#include "config/sensor_library.h"
#include "core/graph_settings.h"

#include <QDialog>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace rlx {
class CLgvLogfile;
class CRunlogixConfiguration;
class CSensorGeneric;
struct CLgvEnvironment;
} // namespace rlx

namespace rlx::ui {

// What the channel sheet's pages work on: one sensor of a Runlogix logfile's configuration, edited in
// place when the sheet's OK runs.
struct SSensorPageContext {
    CRunlogixConfiguration& configuration;
    CSensorGeneric& sensor;
    std::vector<std::string> channelNames; // the logfile's, which a new name must not repeat
    CLgvEnvironment& env;
};

// A page of the channel sheet: checks what was typed (telling what to mend) and then writes it.
class CSensorPage : public QWidget {
    Q_OBJECT

public:
    explicit CSensorPage(SSensorPageContext& context) : m_context(context) {}

    [[nodiscard]] virtual bool Check() = 0;
    virtual void Apply() = 0;

protected:
    SSensorPageContext& m_context;
};

// "Basic Settings": the channel's name, whether it records, its type of sensor from the library (or a
// custom calibration) and, for a digital input, its redline.
class CConfigDialog final : public CSensorPage {
    Q_OBJECT

public:
    explicit CConfigDialog(SSensorPageContext& context);

    [[nodiscard]] bool Check() override;
    void Apply() override;
    // Where the library entry chosen puts its channels in the graphs; none while no entry was chosen.
    [[nodiscard]] const std::optional<SSensorPlacement>& Placement() const { return m_placement; }

    // The custom calibration sheet; tests answer for the user.
    using CustomCalibrationEditor = std::function<void(CSensorGeneric& sensor)>;
    void SetCustomCalibrationEditor(CustomCalibrationEditor editor) { m_editCustom = std::move(editor); }

    [[nodiscard]] QLineEdit& NameEdit() const { return *m_name; }
    [[nodiscard]] QLabel& PositionLabel() const { return *m_position; }
    [[nodiscard]] QCheckBox& EnableBox() const { return *m_enabled; }
    [[nodiscard]] QComboBox& TypeList() const { return *m_type; }
    [[nodiscard]] QPushButton& CustomButton() const { return *m_custom; }
    // Null for an input without a redline, or one that can not divide its input.
    [[nodiscard]] QLineEdit* RedlineEdit() const { return m_redline; }
    [[nodiscard]] QCheckBox* DivideBox() const { return m_divide; }

private:
    // The library's entries the list offers, the matching one (or "CUSTOM") selected.
    void FillTypeList();
    [[nodiscard]] const CSensorLibraryEntry* ChosenEntry() const;
    void ApplyChosenEntry();
    void EditCustomCalibration();

    std::vector<CSensorLibraryEntry> m_library;
    std::vector<const CSensorLibraryEntry*> m_offered;
    // The entry the list showed last, so that only a new choice is applied.
    const CSensorLibraryEntry* m_shownEntry = nullptr;
    std::optional<SSensorPlacement> m_placement;
    CustomCalibrationEditor m_editCustom;
    QLineEdit* m_name;
    QLabel* m_position;
    QCheckBox* m_enabled;
    QComboBox* m_type;
    QPushButton* m_custom;
    QLineEdit* m_redline = nullptr;
    float m_shownRedline = 0.0f;
    QCheckBox* m_divide = nullptr;
};

// "Lights + Record": the two warn levels as readings and what the hardware does beyond them.
class CDxLightsRecord final : public CSensorPage {
    Q_OBJECT

public:
    static constexpr std::size_t kBoxCount = 12;

    explicit CDxLightsRecord(SSensorPageContext& context);

    [[nodiscard]] bool Check() override;
    void Apply() override;

    [[nodiscard]] QLineEdit& WarnLevelEdit(int level) const { return level == 1 ? *m_warn1 : *m_warn2; }
    // The box that stands for the option bit as the reading means it (kOptionRecordAboveWarn1 and so on).
    [[nodiscard]] QCheckBox& Box(std::uint16_t boxBit) const;

private:
    QLineEdit* m_warn1;
    QLineEdit* m_warn2;
    float m_shownWarn1;
    float m_shownWarn2;
    std::array<QCheckBox*, kBoxCount> m_boxes{};
};

// "Advanced Settings": the sensor's sampling and the module it sits on.
class CDxAdvanced final : public CSensorPage {
    Q_OBJECT

public:
    explicit CDxAdvanced(SSensorPageContext& context);

    [[nodiscard]] bool Check() override;
    void Apply() override;

    [[nodiscard]] QLabel& IdLabel() const { return *m_id; }
    [[nodiscard]] QLineEdit& RateEdit() const { return *m_rate; }
    [[nodiscard]] QLabel& RateNote() const { return *m_rateNote; }
    [[nodiscard]] QLineEdit& ForceEdit() const { return *m_force; }
    [[nodiscard]] QLineEdit& RideZeroEdit() const { return *m_rideZero; }
    [[nodiscard]] QLineEdit& ModuleIdEdit() const { return *m_moduleId; }
    [[nodiscard]] QLabel& ModuleTypeLabel() const { return *m_moduleType; }
    [[nodiscard]] QPlainTextEdit& InventoryText() const { return *m_inventory; }

private:
    // The note follows the rate when the field is left.
    void ShowRateNote();

    QLabel* m_id;
    QLineEdit* m_rate;
    QLabel* m_rateNote;
    QLineEdit* m_force;
    QLineEdit* m_rideZero;
    QLineEdit* m_moduleId;
    QLabel* m_moduleType;
    QLabel* m_firmware;
    QPlainTextEdit* m_inventory;
};

// What the channel sheet did: whether the configuration changed, and where a library entry chosen for the
// sensor puts its channel in the graphs.
struct SConfigOutcome {
    bool changed = false;
    std::optional<SSensorPlacement> placement;
};

// The channel sheet of one Runlogix input: "Basic Settings", "Lights + Record", "Advanced Settings".
class CRunlogixConfig final : public QDialog {
    Q_OBJECT

public:
    CRunlogixConfig(SSensorPageContext context, QWidget* parent = nullptr);
    ~CRunlogixConfig() override;

    // The sheet of the sensor behind the named channel of the logfile, run; none after the message when the
    // logfile has no configuration or no such sensor.
    [[nodiscard]] static std::optional<SConfigOutcome> Edit(CLgvLogfile& logfile, const std::string& channelName,
                                                            CLgvEnvironment& env, QWidget* parent);
    // The sensor behind the named channel; none after the message.
    [[nodiscard]] static std::optional<SSensorPageContext>
    FindSensor(CLgvLogfile& logfile, const std::string& channelName, CLgvEnvironment& env);

    [[nodiscard]] CConfigDialog& BasicPage() const { return *m_basic; }
    [[nodiscard]] CDxLightsRecord& LightsPage() const { return *m_lights; }
    [[nodiscard]] CDxAdvanced& AdvancedPage() const { return *m_advanced; }
    [[nodiscard]] QTabWidget& Pages() const { return *m_pages; }
    // Compared with the sensor and its module as the sheet found them: a custom calibration applies on its
    // own OK, so even a cancelled sheet may have changed something.
    [[nodiscard]] SConfigOutcome Outcome() const;

    void accept() override;

private:
    [[nodiscard]] std::vector<CSensorPage*> AllPages() const;
    // A page is left only when what was typed on it can be taken.
    void OnPageChanged(int index);

    SSensorPageContext m_context;
    CS_CONFIG m_originalConfig;
    CS_CALIB m_originalCalib;
    int m_originalModuleId = 0;
    QTabWidget* m_pages;
    CConfigDialog* m_basic;
    CDxLightsRecord* m_lights;
    CDxAdvanced* m_advanced;
    int m_currentPage = 0;
};

} // namespace rlx::ui
