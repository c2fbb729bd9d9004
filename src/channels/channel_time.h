#pragma once

#include "channels/channel.h"
#include "channels/time_pattern.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace rlx {

// How the time axis of a view is laid out: the view it was chosen for, the grid step and the pattern
// of the labels at each step.
struct STimeAxis {
    std::int64_t viewStart = 0;
    std::int64_t viewSpan = 0;
    std::int64_t step = 0;
    std::int32_t pixels = 0;
    std::string labelPattern;
};

// The time axis of a run. It stores nothing: the time of a base index is the logfile's conversion
// of that position to ticks. It also chooses the grid step and label pattern of the time axis.
class CLgvChannelTime : public CLgvChannel {
public:
    // Hours, minutes, seconds and four decimals.
    static constexpr std::string_view kStartPattern = "%02d:%02d:%02d.%01d%01d%01d%01d";

    CLgvChannelTime(std::int32_t id, std::int32_t sampleType, std::string name, std::string typeKey,
                    CLgvRun& logfile, bool present, bool recorded, std::int32_t reserved, std::string key);

    // The time in the stored pattern.
    [[nodiscard]] std::string FormatTime(int width, std::int64_t ticks) const override;
    // The time in the given pattern, such as the axis label pattern.
    [[nodiscard]] std::string FormatTime(int width, std::int64_t ticks, std::string_view pattern) const;
    [[nodiscard]] int GetPrintWeight() override;
    // "Seconds".
    [[nodiscard]] std::string GetHorizontalTitle() const override;
    [[nodiscard]] bool ExportValue(std::string& out, bool lastInRow) override;

    // The ticks of baseIndex; valid is false outside 0 to the run length.
    [[nodiscard]] std::int64_t TimeAt(int baseIndex, bool& valid);
    // The ticks of the base index after the one TimeAt last read.
    [[nodiscard]] std::int64_t NextTime(bool& valid);

    // Patterns longer than kMaxPatternLength keep their start.
    void SetPattern(std::string_view pattern);
    const std::string& GetPattern() const { return m_pattern.text; }

    // Chooses the grid step and the label pattern for a view of viewSpan ticks from viewStart, drawn
    // in a zone zoneWidth pixels wide (right minus left) whose font draws "0" zeroWidth pixels wide.
    // Finer steps need more room per label; a zone narrower than eight characters gets the widest step.
    const STimeAxis& ChooseTimeAxisStep(std::int64_t viewStart, std::int64_t viewSpan, int zoneWidth, int zeroWidth);
    const STimeAxis& GetTimeAxis() const { return m_axis; }

private:
    static constexpr std::size_t kMaxPatternLength = 31;
    // Only this much of a pattern given for one call is searched for hidden fields.
    static constexpr std::size_t kArgumentPatternScan = 63;

    [[nodiscard]] std::string FormatTime(int width, std::int64_t ticks, const STimePattern& pattern) const;

    STimePattern m_pattern;
    std::int32_t m_lastTimeIndex = 0;
    STimeAxis m_axis;
};

} // namespace rlx
