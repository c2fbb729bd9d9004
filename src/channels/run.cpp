/*
 * Gives channels their run's shared services: looking up channels by id or by driveshaft name, and
 * converting between graph ticks and logfile units through the time scale and the zero and
 * alignment offsets.
 */
#include "channels/run.h"

#include "channels/channel.h"
#include "core/environment.h"

#include <algorithm>

namespace rlx {

CLgvRun::CLgvRun(CLgvEnvironment& env) : m_env(env) {}

CLgvRun::~CLgvRun() = default;

std::int32_t CLgvRun::GetUserChannelStep() const
{
    return 1;
}

CPrompter& CLgvRun::GetPrompter() const
{
    return m_env.prompter;
}

CLgvChannel* CLgvRun::FindChannel(std::int32_t cid) const
{
    const auto found =
        std::find_if(m_channels.begin(), m_channels.end(),
                     [cid](const std::unique_ptr<CLgvChannel>& channel) { return channel->GetCid() == cid; });
    return found == m_channels.end() ? nullptr : found->get();
}

CLgvChannel* CLgvRun::FindDriveshaftChannel() const
{
    for (const auto& channel : m_channels) {
        const std::string& name = channel->GetName();
        // Names must match exactly, and the first channel in list order with any of the three
        // names wins.
        if (name == "Drvshf RPM" || name == "Drvshf" || name == "Driveshaft")
            return channel.get();
    }
    return nullptr;
}

std::int32_t CLgvRun::TicksToUnits(std::int64_t ticks) const
{
    // Rounded toward plus infinity, written so that no intermediate value can overflow.
    const std::int64_t quotient = ticks / m_timeScale + (ticks > 0 && ticks % m_timeScale != 0 ? 1 : 0);
    // Division truncates toward zero, which is already the ceiling for negative ticks, so only a
    // positive remainder adds one. With scale 10, 25 ticks give 3 and -25 give -2.
    return static_cast<std::int32_t>(std::int64_t{m_zeroOffset} + m_alignmentOffset + quotient);
}

std::int64_t CLgvRun::UnitsToTicks(std::int32_t units) const
{
    return (std::int64_t{units} - m_zeroOffset - m_alignmentOffset) * m_timeScale;
}

std::int64_t CLgvRun::SnapToUnit(std::int64_t referenceTicks, std::int64_t targetTicks) const
{
    const std::int32_t units = TicksToUnits(targetTicks);
    const std::int64_t snapped = UnitsToTicks(units);
    if (targetTicks > referenceTicks || snapped == targetTicks)
        return snapped;
    // TicksToUnits rounded up, so one unit back is the last unit at or before target. With scale
    // 10, zero offsets, target 25 and reference 30, units 3 give 30 ticks, so the result is 20.
    return UnitsToTicks(std::max(units, 1) - 1); // never before the start of the recording
}

void CLgvRun::ShiftAlignment(std::int64_t ticks)
{
    // Truncates toward zero: with scale 10, an offset of 2 and 15 ticks, the new offset is 35 / 10
    // = 3.
    m_alignmentOffset =
        static_cast<std::int32_t>((ticks + std::int64_t{m_alignmentOffset} * m_timeScale) / m_timeScale);
}

bool CLgvRun::SetTimeScale(std::int64_t ticksPerUnit)
{
    if (ticksPerUnit <= 0)
        return false;
    m_timeScale = ticksPerUnit;
    return true;
}

} // namespace rlx
