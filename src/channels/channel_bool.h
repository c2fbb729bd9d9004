#pragma once

#include "channels/channel_continuous.h"

#include <cstdint>

namespace rlx {

// A channel of switch states, 0 (off) or 1 (on).
class CLgvChannelBool : public CLgvChannelContinuous {
public:
    using CLgvChannelContinuous::CLgvChannelContinuous;

    // "ON" or "off".
    [[nodiscard]] std::string FormatBool(int width, std::int32_t value) const override;
    [[nodiscard]] int GetPrintWeight() override;
    [[nodiscard]] bool ExportValue(std::string& out, bool lastInRow) override;

    // The narrow form of the readout table: "|" for on, a blank for off.
    [[nodiscard]] static std::string FormatCompact(int width, std::int32_t value);
    // Searching back from the end of the run: the last base index where the switch is on; -1 when
    // it never is.
    [[nodiscard]] int FindLastOn();
};

} // namespace rlx
