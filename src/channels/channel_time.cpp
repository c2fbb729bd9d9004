/*
 * Formats run times and lays out the time axis for a channel that stores no samples: a base index
 * becomes ticks through the logfile's conversion of its storage index. Each FormatTime overload
 * ends in the private one, which formats the magnitude through a parsed pattern and then adds the
 * sign. TimeAt remembers the index it read and NextTime continues from it, which the export rows
 * depend on. ChooseTimeAxisStep tries the tiers from fine to coarse and keeps the first step wider
 * than the span one label must cover.
 */
#include "channels/channel_time.h"

#include "channels/format_width.h"

#include <array>
#include <limits>
#include <optional>
#include <span>

namespace rlx {

namespace {

// One tier of axis steps: the labels need 1 / labelsPerChar of the zone's characters each.
struct SAxisTier {
    // Characters of room one label takes: chars / charsPerLabel labels fit across the zone.
    std::int64_t charsPerLabel;
    std::span<const std::int64_t> steps;
    std::string_view labelPattern;
};

// Steps in ticks, ascending within each tier and from tier to tier, since the first larger step
// wins.
constexpr std::array<std::int64_t, 9> kSubSecondSteps = {12'000,  24'000,    60'000,    120'000,  240'000,
                                                         600'000, 1'200'000, 2'400'000, 6'000'000};
constexpr std::array<std::int64_t, 3> kSecondSteps = {12'000'000, 24'000'000, 60'000'000};
constexpr std::array<std::int64_t, 5> kMinuteSteps = {720'000'000, 1'440'000'000, 3'600'000'000, 7'200'000'000,
                                                      21'600'000'000};
constexpr std::array<std::int64_t, 4> kHourSteps = {43'200'000'000, 86'400'000'000, 259'200'000'000, 518'400'000'000};
constexpr std::int64_t kDayStep = 1'036'800'000'000;
constexpr std::string_view kHourPattern = "%02d:%02d:%02d%.0d%.0d%.0d%.0d";

// The minute tier judges the room as the sub-second tier does.
constexpr std::array<SAxisTier, 4> kAxisTiers = {{
    {6, kSubSecondSteps, "%.0d%.0d%1d.%01d%1d%1d%ld"},
    {3, kSecondSteps, "%.0d%.0d%02d%.0d%.0d%.0d%.0d"},
    {6, kMinuteSteps, "%.0d%02d:%02d%.0d%.0d%.0d%.0d"},
    {8, kHourSteps, kHourPattern},
}};

// Labels need at least this many characters of room.
constexpr std::int64_t kMinAxisChars = 8;

// Returns the first step larger than the ticks one label covers; nullopt sends the search on to
// the next, coarser tier.
std::optional<std::int64_t> FirstStepAbove(std::span<const std::int64_t> steps, std::int64_t ticksPerLabel)
{
    for (const std::int64_t step : steps) {
        if (step > ticksPerLabel)
            return step;
    }
    return std::nullopt;
}

} // namespace

CLgvChannelTime::CLgvChannelTime(std::int32_t id, std::int32_t sampleType, std::string name, std::string typeKey,
                                 CLgvRun& logfile, bool present, bool recorded, std::int32_t reserved,
                                 std::string key)
    : CLgvChannel(id, sampleType, std::move(name), std::move(typeKey), logfile, present, recorded, reserved,
                  std::move(key)),
      m_pattern(ParseTimePattern(kStartPattern, kMaxPatternLength))
{
    MarkNonZero();
}

std::string CLgvChannelTime::FormatTime(int width, std::int64_t ticks) const
{
    return FormatTime(width, ticks, m_pattern);
}

std::string CLgvChannelTime::FormatTime(int width, std::int64_t ticks, std::string_view pattern) const
{
    return FormatTime(width, ticks, ParseTimePattern(pattern, kArgumentPatternScan));
}

std::string CLgvChannelTime::FormatTime(int width, std::int64_t ticks, const STimePattern& pattern) const
{
    const bool negative = ticks < 0;
    // In unsigned arithmetic, so that the most negative time has a magnitude too.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    std::string text = FitToWidth(ApplyTimePattern(pattern, SplitTime(magnitude)), width);
    if (negative) {
        // A leading 0 or space gives its place to the sign, which keeps the width; otherwise the
        // sign is inserted and the text grows by one character.
        if (!text.empty() && (text[0] == '0' || text[0] == ' '))
            text[0] = '-';
        else
            text.insert(text.begin(), '-');
    }
    return text;
}

int CLgvChannelTime::GetPrintWeight()
{
    return WeightWhenDrawn(9);
}

std::string CLgvChannelTime::GetHorizontalTitle() const
{
    return "Seconds";
}

bool CLgvChannelTime::ExportValue(std::string& out, bool lastInRow)
{
    bool valid = false;
    std::int64_t ticks = 0;
    switch (AdvanceExportCursor()) {
    case EExportRow::First:
        ticks = TimeAt(0, valid);
        break;
    case EExportRow::Next:
        ticks = NextTime(valid);
        break;
    // Past the end no time is read: the cell still holds a formatted 0 so the row keeps its
    // columns, and valid stays false.
    case EExportRow::PastEnd:
        break;
    }
    AppendExportCell(out, FormatTime(0, ticks), lastInRow);
    return valid;
}

std::int64_t CLgvChannelTime::TimeAt(int baseIndex, bool& valid)
{
    valid = baseIndex >= 0 && baseIndex <= LastIndex();
    // Stored even when invalid, so NextTime continues from this index.
    m_lastTimeIndex = baseIndex;
    return GetLogfile().UnitsToTicks(ToStorageIndex(baseIndex));
}

std::int64_t CLgvChannelTime::NextTime(bool& valid)
{
    // Nothing follows the largest index; no run reaches past it.
    if (m_lastTimeIndex == std::numeric_limits<std::int32_t>::max()) {
        valid = false;
        // Adding one would overflow, so the same time is returned.
        return GetLogfile().UnitsToTicks(m_lastTimeIndex);
    }
    return TimeAt(m_lastTimeIndex + 1, valid);
}

void CLgvChannelTime::SetPattern(std::string_view pattern)
{
    m_pattern = ParseTimePattern(pattern.substr(0, kMaxPatternLength), kMaxPatternLength);
}

const STimeAxis& CLgvChannelTime::ChooseTimeAxisStep(std::int64_t viewStart, std::int64_t viewSpan, int zoneWidth,
                                                     int zeroWidth)
{
    m_axis.viewStart = viewStart;
    m_axis.viewSpan = viewSpan;
    m_axis.pixels = zoneWidth - 1;
    // A zero width of 0 or below leaves 0 characters, so the day step is used and nothing is
    // divided by it.
    const std::int64_t chars = zeroWidth > 0 ? m_axis.pixels / zeroWidth : 0;
    if (chars >= kMinAxisChars) {
        for (const SAxisTier& tier : kAxisTiers) {
            if (const std::optional<std::int64_t> step =
                    FirstStepAbove(tier.steps, viewSpan / (chars / tier.charsPerLabel))) {
                m_axis.step = *step;
                m_axis.labelPattern = tier.labelPattern;
                return m_axis;
            }
        }
    }
    // A zone that is too narrow, or a view too long for every tier, gets the day step with the
    // hour labels.
    m_axis.step = kDayStep;
    m_axis.labelPattern = kHourPattern;
    return m_axis;
}

} // namespace rlx
