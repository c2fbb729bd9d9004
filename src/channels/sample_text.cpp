#include "channels/sample_text.h"

#include "channels/channel_bool.h"
#include "channels/channel_continuous.h"
#include "channels/channel_time.h"
#include "channels/format_width.h"
#include "channels/run.h"
#include "core/sample.h"

#include <algorithm>
#include <string_view>

namespace rlx {

namespace {

constexpr std::string_view kNoSample = "-";

// True when the channel stores the sample a read of baseIndex (inside the run) lands on.
bool HoldsSampleAt(const CLgvChannelContinuous& channel, int baseIndex)
{
    const std::int64_t shifted =
        std::clamp<std::int64_t>(std::int64_t{baseIndex} + channel.GetShift(), 0, channel.GetLogfile().GetRunLength());
    const int storageIndex = channel.ToStorageIndex(static_cast<int>(shifted));
    return storageIndex >= 0 && storageIndex < channel.GetStoredCount(false);
}

std::string ContinuousText(CLgvChannelContinuous& channel, int baseIndex, int width, ESwitchText switches)
{
    if (!HoldsSampleAt(channel, baseIndex))
        return PadToWidth(kNoSample, width);
    const std::int32_t value = channel.PeekSample(baseIndex, channel.UsesFiltered());
    if (channel.GetSampleType() != SAMP_BOOL)
        return channel.FormatInt(width, value);
    return switches == ESwitchText::Compact ? CLgvChannelBool::FormatCompact(width, value)
                                            : channel.FormatBool(width, value);
}

} // namespace

std::string SampleTextAt(CLgvChannel& channel, std::int64_t ticks, int width, ESwitchText switches)
{
    const CLgvRun& run = channel.GetLogfile();
    const std::int64_t index = run.TicksToUnits(ticks);
    if (index < 0 || index > run.GetRunLength())
        return PadToWidth(kNoSample, width);
    const int baseIndex = static_cast<int>(index);
    if (auto* time = dynamic_cast<CLgvChannelTime*>(&channel)) {
        bool valid = false;
        const std::int64_t at = time->TimeAt(baseIndex, valid);
        return valid ? time->FormatTime(width, at) : PadToWidth(kNoSample, width);
    }
    if (auto* continuous = dynamic_cast<CLgvChannelContinuous*>(&channel))
        return ContinuousText(*continuous, baseIndex, width, switches);
    return PadToWidth(kNoSample, width);
}

} // namespace rlx
