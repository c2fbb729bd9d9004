#pragma once

#include "channels/channel_continuous.h"

#include <cstdint>

namespace rlx {

// A channel of integer samples: engineering values times 10000, shown with the channel's decimals.
class CLgvChannelInt : public CLgvChannelContinuous {
public:
    static constexpr int kMaxDecimals = 10;

    using CLgvChannelContinuous::CLgvChannelContinuous;

    [[nodiscard]] std::string FormatInt(int width, std::int32_t value) const override;
    [[nodiscard]] int GetPrintWeight() override;
    [[nodiscard]] bool ExportValue(std::string& out, bool lastInRow) override;

    // Searching back from the end of the run: the first index that reads below 10 after a reading
    // above 3000.9999 was passed, that is where the engine was last shut off; -1 when there is none.
    [[nodiscard]] int FindRpmDrop();

    int GetDecimals() const { return m_decimals; }
    // More than kMaxDecimals are shown as kMaxDecimals.
    void SetDecimals(int decimals);
    // The last raw reading the loader decoded for this channel, before scaling.
    std::int32_t GetLastRaw() const { return m_lastRaw; }
    void SetLastRaw(std::int32_t lastRaw) { m_lastRaw = lastRaw; }

private:
    std::int32_t m_lastRaw = 0;
    std::int32_t m_decimals = 0;
};

} // namespace rlx
