#pragma once

#include <cstdint>

namespace rlx {

struct SThinkingArea;

// The Veltrix sample clock as its calibration page sets it: the basic rate comes from the timer
// period, the timer periods per mystery-second and the mystery-seconds per sample; the channels'
// own dividers follow from the last.
struct SSamplingControl {
    bool mspsNotMultipleOfSix = false; // the fast channels will not sample correctly
    double perSecond = 0.0;            // RPM, switches and normal channels; 0 while a divider is 0
    double slowPerSecond = 0.0;        // slow channels (exhaust temperatures)
    double fastPerSecond = 0.0;        // fast channels (suspension)
};

// Puts tp, tpms and msps (brought into 1..255) into the area with the dividers that follow from them.
SSamplingControl ApplySamplingControl(SThinkingArea& area, std::uint16_t tp, std::uint8_t tpms, int msps);

} // namespace rlx
