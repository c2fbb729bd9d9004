#include "channels/sample_text.h"

#include "channels/channel_bool.h"
#include "channels/channel_continuous.h"
#include "channels/channel_time.h"
#include "channels/format_width.h"
#include "channels/run.h"
#include "core/sample.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace rlx {

namespace {

constexpr std::string_view kNoSample = "-";

// The base index a time falls on in the channel's run; none outside the run.
std::optional<int> BaseIndexAt(const CLgvChannel& channel, std::int64_t ticks)
{
    const CLgvRun& run = channel.GetLogfile();
    const std::int64_t index = run.TicksToUnits(ticks);
    if (index < 0 || index > run.GetRunLength())
        return std::nullopt;
    return static_cast<int>(index);
}

// The sample a continuous channel reads at a time; none where it holds none.
std::optional<std::int32_t> StoredSampleAt(CLgvChannelContinuous& channel, std::int64_t ticks)
{
    const std::optional<int> baseIndex = BaseIndexAt(channel, ticks);
    if (!baseIndex || !HoldsSampleAt(channel, *baseIndex))
        return std::nullopt;
    return channel.PeekSample(*baseIndex, channel.UsesFiltered());
}

// The time of the unit a time falls on, as the time channel shows it; none outside the run.
std::optional<std::int64_t> TimeSampleAt(CLgvChannelTime& channel, std::int64_t ticks)
{
    const std::optional<int> baseIndex = BaseIndexAt(channel, ticks);
    bool valid = false;
    const std::int64_t at = baseIndex ? channel.TimeAt(*baseIndex, valid) : 0;
    return valid ? std::optional<std::int64_t>(at) : std::nullopt;
}

std::string ContinuousText(CLgvChannelContinuous& channel, std::int64_t ticks, int width, ESwitchText switches)
{
    const std::optional<std::int32_t> value = StoredSampleAt(channel, ticks);
    if (!value)
        return PadToWidth(kNoSample, width);
    if (channel.GetSampleType() != SAMP_BOOL)
        return channel.FormatInt(width, *value);
    return switches == ESwitchText::Compact ? CLgvChannelBool::FormatCompact(width, *value)
                                            : channel.FormatBool(width, *value);
}

// A rise shows its "+"; a change that shows as nothing at the channel's decimals shows no sign at all.
std::string Signed(std::string text, bool rose)
{
    const bool shown = text.find_first_of("123456789") != std::string::npos;
    if (!shown && text.starts_with('-'))
        text.erase(text.begin());
    else if (shown && rose)
        text.insert(text.begin(), '+');
    return text;
}

} // namespace

bool HoldsSampleAt(const CLgvChannelContinuous& channel, int baseIndex)
{
    const std::int64_t shifted =
        std::clamp<std::int64_t>(std::int64_t{baseIndex} + channel.GetShift(), 0, channel.GetLogfile().GetRunLength());
    const int storageIndex = channel.ToStorageIndex(static_cast<int>(shifted));
    return storageIndex >= 0 && storageIndex < channel.GetStoredCount(false);
}

std::string SampleTextAt(CLgvChannel& channel, std::int64_t ticks, int width, ESwitchText switches)
{
    if (auto* time = dynamic_cast<CLgvChannelTime*>(&channel)) {
        const std::optional<std::int64_t> at = TimeSampleAt(*time, ticks);
        return at ? time->FormatTime(width, *at) : PadToWidth(kNoSample, width);
    }
    if (auto* continuous = dynamic_cast<CLgvChannelContinuous*>(&channel))
        return ContinuousText(*continuous, ticks, width, switches);
    return PadToWidth(kNoSample, width);
}

std::string SampleChangeText(CLgvChannel& channel, std::int64_t ticks, std::int64_t referenceTicks)
{
    if (auto* time = dynamic_cast<CLgvChannelTime*>(&channel)) {
        const std::optional<std::int64_t> at = TimeSampleAt(*time, ticks);
        const std::optional<std::int64_t> reference = TimeSampleAt(*time, referenceTicks);
        if (!at || !reference)
            return std::string(kNoSample);
        return Signed(time->FormatTime(0, *at - *reference), *at > *reference);
    }
    auto* continuous = dynamic_cast<CLgvChannelContinuous*>(&channel);
    if (continuous == nullptr || channel.GetSampleType() == SAMP_BOOL)
        return {};
    const std::optional<std::int32_t> value = StoredSampleAt(*continuous, ticks);
    const std::optional<std::int32_t> reference = StoredSampleAt(*continuous, referenceTicks);
    if (!value || !reference)
        return std::string(kNoSample);
    // Two samples of the sample range differ by less than a 32-bit integer holds.
    const std::int32_t change = *value - *reference;
    return Signed(channel.FormatInt(0, change), change > 0);
}

} // namespace rlx
