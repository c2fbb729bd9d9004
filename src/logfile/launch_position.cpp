/*
 * Finds the automatic zero point by scanning the open run's channel list once. A transbrake's last
 * on moment ends the scan at once. A driveshaft's rpm drop is only kept as the result while the
 * scan goes on.
 */
#include "logfile/launch_position.h"

#include "channels/channel_bool.h"
#include "channels/channel_int.h"
#include "core/cid.h"
#include "core/text.h"
#include "logfile/logfile.h"

namespace rlx {

std::int32_t FindLaunchPosition(CLgvLogfile& logfile, bool& found)
{
    constexpr std::int32_t kNone = -1;
    std::int32_t position = kNone;
    for (const auto& channel : logfile.GetChannels()) {
        if (EqualsNoCase(channel->GetName(), "Transbrake")) {
            // The car leaves when the transbrake is let go, whatever the driveshaft shows.
            auto* transbrake = dynamic_cast<CLgvChannelBool*>(channel.get());
            const std::int32_t lastOn = transbrake ? transbrake->FindLastOn() : kNone;
            // A transbrake that never turned on neither stops the scan nor clears a driveshaft
            // result found before it.
            if (lastOn != kNone) {
                position = lastOn;
                break;
            }
        } else if (channel->GetCid() == CID_DRVSHF) {
            auto* driveshaft = dynamic_cast<CLgvChannelInt*>(channel.get());
            // A later driveshaft channel replaces an earlier result. A channel with this CID that
            // is not an integer channel sets it back to -1.
            position = driveshaft ? driveshaft->FindRpmDrop() : kNone;
        }
    }
    if (position != kNone)
        found = true;
    return position;
}

} // namespace rlx
