/*
 * Edits the miscellaneous settings: vehicle weight, ghosted trace brightness, three switches and
 * three size presets. The settings are read once into m_opened at construction, and each widget
 * starts from them. CheckValues stops at the first bad value, tells the user and focuses that
 * widget. Chosen lays the widgets' values over m_opened, and Apply hands both the opened and the
 * chosen settings to WriteMiscSettings.
 */
#include "ui/properties/ch_prop_hp.h"

#include "core/environment.h"
#include "core/ini_file.h"
#include "core/text.h"
#include "platform/prompter.h"
#include "ui/qt_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace rlx::ui {

namespace {

// Caption of both warnings this page shows.
constexpr const char* kCaption = "Miscellaneous Settings";

// Ties each size preset to its form label; m_presets is indexed by the preset's enum value.
struct SPresetControl {
    ESizePreset preset;
    const char* label;
};
constexpr std::array kPresetControls{SPresetControl{ESizePreset::ChannelFont, "Channel"},
                                     SPresetControl{ESizePreset::ScaleFont, "Scale"},
                                     SPresetControl{ESizePreset::LineWidth, "Line"}};

QLineEdit* NumberEdit(int value, SWholeNumberRange range)
{
    auto* edit = new QLineEdit(QString::number(value));
    // The length limit is the digit count of the range's maximum: a maximum of 9999 allows 4
    // characters.
    edit->setMaxLength(static_cast<int>(std::to_string(range.max).size()));
    edit->setMaximumWidth(80);
    return edit;
}

QComboBox* PresetCombo(const std::string& chosen)
{
    auto* combo = new QComboBox;
    // A preset of another name that the settings hold may be typed in.
    combo->setEditable(true);
    for (const std::string_view name : kOfferedPresetNames)
        combo->addItem(ToQString(name));
    // On an editable combo this sets the text even when the name is not among the offered items.
    combo->setCurrentText(ToQString(chosen));
    return combo;
}

} // namespace

CChPropHP::CChPropHP(CLgvEnvironment& env, QWidget* parent)
    : QWidget(parent), m_env(env), m_opened(ReadMiscSettings(env.settings)),
      m_weight(NumberEdit(m_opened.vehicleWeight, kVehicleWeightRange)),
      m_ghost(NumberEdit(m_opened.ghostPercent, kGhostPercentRange)),
      m_blackBackground(new QCheckBox(QStringLiteral("Use Black Background"))),
      m_beta(new QCheckBox(QStringLiteral("Enable Untested Beta Features"))),
      m_veltrix(new QCheckBox(QStringLiteral("Enable Veltrix/Chronova Features")))
{
    m_blackBackground->setChecked(m_opened.blackBackground);
    m_beta->setChecked(m_opened.enableBeta);
    m_veltrix->setChecked(m_opened.enableVeltrix);

    auto* numbers = new QFormLayout;
    numbers->addRow(QStringLiteral("Vehicle Weight (lbs)"), m_weight);
    numbers->addRow(QStringLiteral("Ghosted Trace Brightness (%)"), m_ghost);

    auto* sizes = new QGroupBox(QStringLiteral("Sizes"));
    auto* sizeForm = new QFormLayout(sizes);
    for (const SPresetControl& control : kPresetControls) {
        QComboBox*& combo = m_presets[static_cast<std::size_t>(control.preset)];
        combo = PresetCombo(m_opened.presetNames[static_cast<std::size_t>(control.preset)]);
        sizeForm->addRow(QString::fromUtf8(control.label), combo);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(numbers);
    layout->addWidget(m_blackBackground);
    layout->addWidget(m_beta);
    layout->addWidget(m_veltrix);
    layout->addWidget(sizes);
    layout->addStretch();
}

bool CChPropHP::CheckValues()
{
    // Checks stop at the first failure, so only one warning appears: weight, then ghost, then each
    // preset in table order.
    if (!CheckNumber(*m_weight, kVehicleWeightRange) || !CheckNumber(*m_ghost, kGhostPercentRange))
        return false;
    for (const SPresetControl& control : kPresetControls) {
        if (!CheckPreset(control.preset))
            return false;
    }
    return true;
}

bool CChPropHP::CheckNumber(QLineEdit& edit, SWholeNumberRange range)
{
    if (ParseWholeNumber(edit.text().toStdString(), range.min, range.max))
        return true;
    m_env.prompter.Message(WholeNumberRangeText(range), kCaption, EIcon::Warning);
    // Focus and selection put the rejected text under the cursor for retyping.
    edit.setFocus();
    edit.selectAll();
    return false;
}

bool CChPropHP::CheckPreset(ESizePreset preset)
{
    QComboBox& combo = PresetBox(preset);
    const std::string chosen = combo.currentText().toStdString();
    // Only a size the user changed is checked: the one in force stays, even where the settings lack it.
    if (!IsPresetNameChanged(m_opened.presetNames[static_cast<std::size_t>(preset)], chosen) ||
        IsKnownPresetName(m_env.settings, preset, chosen))
        return true;
    m_env.prompter.Message(
        Sprintf("There is no size \"%s\" in the settings.\nPlease choose Small, Medium or Large.", chosen.c_str()),
        kCaption, EIcon::Warning);
    combo.setFocus();
    return false;
}

SMiscSettings CChPropHP::Chosen() const
{
    // Fields this page does not edit pass through from the opened settings.
    SMiscSettings chosen = m_opened;
    chosen.vehicleWeight =
        ParseWholeNumber(m_weight->text().toStdString(), kVehicleWeightRange.min, kVehicleWeightRange.max)
            .value_or(m_opened.vehicleWeight);
    chosen.ghostPercent =
        ParseWholeNumber(m_ghost->text().toStdString(), kGhostPercentRange.min, kGhostPercentRange.max)
            .value_or(m_opened.ghostPercent);
    chosen.blackBackground = m_blackBackground->isChecked();
    chosen.enableBeta = m_beta->isChecked();
    chosen.enableVeltrix = m_veltrix->isChecked();
    for (const SPresetControl& control : kPresetControls)
        chosen.presetNames[static_cast<std::size_t>(control.preset)] =
            PresetBox(control.preset).currentText().toStdString();
    return chosen;
}

SMiscSettingsOutcome CChPropHP::Apply()
{
    // Applies without checking, so callers run CheckValues first to have bad entries refused.
    return WriteMiscSettings(m_env, m_opened, Chosen());
}

} // namespace rlx::ui
