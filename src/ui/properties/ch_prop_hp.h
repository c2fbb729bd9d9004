#pragma once

#include "core/misc_settings.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace rlx {
struct CLgvEnvironment;
}

namespace rlx::ui {

// The "Miscellaneous Settings" page: the program-wide presentation settings.
class CChPropHP final : public QWidget {
    Q_OBJECT

public:
    explicit CChPropHP(CLgvEnvironment& env, QWidget* parent = nullptr);

    // Checks the typed values; false after the message that says which one is out of range (the page
    // stays open with that field chosen).
    [[nodiscard]] bool CheckValues();
    // Writes what changed (the values have been checked).
    [[nodiscard]] SMiscSettingsOutcome Apply();

    [[nodiscard]] QLineEdit& VehicleWeightEdit() const { return *m_weight; }
    [[nodiscard]] QLineEdit& GhostPercentEdit() const { return *m_ghost; }
    [[nodiscard]] QCheckBox& BlackBackgroundBox() const { return *m_blackBackground; }
    [[nodiscard]] QCheckBox& BetaBox() const { return *m_beta; }
    [[nodiscard]] QCheckBox& VeltrixBox() const { return *m_veltrix; }
    [[nodiscard]] QComboBox& PresetBox(ESizePreset preset) const
    {
        return *m_presets[static_cast<std::size_t>(preset)];
    }

private:
    [[nodiscard]] bool CheckNumber(QLineEdit& edit, SWholeNumberRange range);
    [[nodiscard]] bool CheckPreset(ESizePreset preset);
    [[nodiscard]] SMiscSettings Chosen() const;

    CLgvEnvironment& m_env;
    SMiscSettings m_opened;
    QLineEdit* m_weight;
    QLineEdit* m_ghost;
    QCheckBox* m_blackBackground;
    QCheckBox* m_beta;
    QCheckBox* m_veltrix;
    std::array<QComboBox*, 3> m_presets{};
};

} // namespace rlx::ui
