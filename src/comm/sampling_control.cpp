/*
 * Writes tp, tpms and the divider into the area, with per-channel dividers derived from the
 * divider. It returns the rates: the crystal frequency over tp*4*tpms*msps, halved for slow
 * channels and times six for fast ones.
 */
#include "comm/sampling_control.h"

#include "comm/thinking_area.h"
#include "formats/legacy/veltrix_format.h"

#include <algorithm>

namespace rlx {

namespace {

constexpr int kFastDivider = 6;
constexpr int kMostDivider = 255;

} // namespace

SSamplingControl ApplySamplingControl(SThinkingArea& area, std::uint16_t tp, std::uint8_t tpms, int msps)
{
    SSamplingControl control;
    // Tested on msps as given, before it is clamped into 1..255.
    control.mspsNotMultipleOfSix = msps % kFastDivider != 0;
    msps = std::clamp(msps, 1, kMostDivider);
    area.timerPeriod = tp;
    area.timerPerMs = tpms;
    const auto divider = static_cast<std::uint8_t>(msps);
    area.msps = divider;
    area.mspsRpm = divider;
    area.mspsSwt = divider;
    area.mspsA32 = divider;
    area.mspsA16 = static_cast<std::uint8_t>(std::min(2 * msps, kMostDivider));
    // msps 10 gives an A16 divider of 20 and an A20 divider of 1; msps 200 gives an A16 divider of
    // 255.
    area.mspsA20 = static_cast<std::uint8_t>(std::max(msps / kFastDivider, 1));
    const double dividers = static_cast<double>(tp) * 4 * tpms * msps;
    control.perSecond = dividers > 0 ? static_cast<double>(veltrix::kCrystalHz) / dividers : 0.0;
    control.slowPerSecond = control.perSecond * 0.5;
    control.fastPerSecond = control.perSecond * kFastDivider;
    return control;
}

} // namespace rlx
