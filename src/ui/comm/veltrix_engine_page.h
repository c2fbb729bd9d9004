#pragma once

#include "ui/comm/calibration_pages.h"
#include "ui/comm/calibration_widgets.h"

#include <array>
#include <memory>

class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace rlx {
class CPrompter;
}

namespace rlx::ui {

// "Engine+Misc Info": the engine, its shift points, the automatic recording stop and the sample clock
// ("Sampling Control - ADVANCED USERS ONLY!").
class CSelCalVeltrix01 final : public CCalibrationPage {
    Q_OBJECT

public:
    CSelCalVeltrix01(CPrompter& prompter, QWidget* parent = nullptr);
    ~CSelCalVeltrix01() override;

    void Load(const SThinkingArea& area) override;
    void Save(SThinkingArea& area) override;

private:
    [[nodiscard]] QWidget* MakeEngine();
    [[nodiscard]] QWidget* MakeAutomaticStop();
    [[nodiscard]] QWidget* MakeSampling();
    // Applies the sampling rules to the clock shown: the dividers go into area, the rates on the page.
    void RunSamplingControl(SThinkingArea& area);
    void OnAutomaticStopToggled(bool enabled);

    CPrompter& m_prompter;
    SThinkingArea m_shown; // the area as loaded, with the sampling control's dividers
    QCheckBox* m_record = nullptr;
    QLineEdit* m_name = nullptr;
    std::unique_ptr<CEngineFields> m_engine;
    std::array<QSpinBox*, 5> m_shifts{}; // first to fourth gear, fallback
    QCheckBox* m_automaticStop = nullptr;
    QSpinBox* m_minRecord = nullptr;
    QSpinBox* m_stopRpm = nullptr;
    QSpinBox* m_recordHold = nullptr;
    QSpinBox* m_tp = nullptr;
    QSpinBox* m_tpms = nullptr;
    QSpinBox* m_msps = nullptr;
    std::array<QLineEdit*, 5> m_rates{}; // RPM's, switches, normal, slow, fast
};

} // namespace rlx::ui
