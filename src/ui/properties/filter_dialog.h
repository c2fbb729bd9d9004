#pragma once

#include "channels/filter_choice.h"

#include <QDialog>

#include <array>
#include <optional>
#include <string>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace rlx {
class CPrompter;
}

namespace rlx::ui {

// What the filter dialog needs of the channel it chooses a filter for.
struct SFilteredChannel {
    std::string name;
    std::int32_t sampleType = 0;
    bool isContinuous = true;
    bool isFrequency = false;
};

// Chooses one channel's filter: the smoothing and its weight, half-life style, zeroing before launch and,
// for RPM channels, the spike and staircase repairs. The picture shows what the controls choose.
class CFilterDialog final : public QDialog {
    Q_OBJECT

public:
    CFilterDialog(const SFilteredChannel& channel, const SFilterChoice& current, const CFilterPresets& presets,
                  CPrompter& prompter, QWidget* parent = nullptr);

    // Tells why a channel has no filters and gives none, or runs the dialog: the choice on OK, none on Cancel.
    [[nodiscard]] static std::optional<SFilterChoice> Choose(const SFilteredChannel& channel,
                                                             const SFilterChoice& current,
                                                             const CFilterPresets& presets, CPrompter& prompter,
                                                             QWidget* parent);

    // The choice the controls make now; valid once the dialog was accepted.
    [[nodiscard]] const SFilterChoice& Choice() const { return m_choice; }

    [[nodiscard]] QRadioButton& SmoothingButton(ESmoothing smoothing) const;
    [[nodiscard]] QRadioButton& WeightButton(EFilterWeight weight) const;
    [[nodiscard]] QLineEdit& ParameterEdit() const { return *m_parameter; }
    [[nodiscard]] QCheckBox& ZeroBeforeLaunchBox() const { return *m_zero; }
    [[nodiscard]] QCheckBox& HalfLifeBox() const { return *m_halfLife; }
    [[nodiscard]] QCheckBox& RemoveSpikesBox() const { return *m_removeSpikes; }
    [[nodiscard]] QCheckBox& StaircasingBox() const { return *m_staircasing; }
    [[nodiscard]] QGroupBox& RpmGroup() const { return *m_rpmGroup; }
    // The name of the picture shown ("FSMOOTH_L").
    [[nodiscard]] QString PictureName() const;

    void accept() override;

private:
    QGroupBox* MakeSmoothingGroup();
    QGroupBox* MakeWeightGroup();
    QGroupBox* MakeRpmGroup();
    void ShowChoice(const SFilterChoice& current);
    [[nodiscard]] SFilterControls Controls() const;
    [[nodiscard]] std::optional<EFilterWeight> Weight() const;
    // The picture and the parameter edit follow the controls.
    void FollowControls();

    const CFilterPresets& m_presets;
    CPrompter& m_prompter;
    SFilterChoice m_choice;
    QButtonGroup* m_smoothingGroup;
    QButtonGroup* m_weightGroup;
    QLineEdit* m_parameter;
    QCheckBox* m_zero;
    QCheckBox* m_halfLife;
    QCheckBox* m_removeSpikes;
    QCheckBox* m_staircasing;
    QGroupBox* m_rpmGroup = nullptr;
    QLabel* m_picture;
};

} // namespace rlx::ui
