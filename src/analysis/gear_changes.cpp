#include "analysis/gear_changes.h"

#include <algorithm>
#include <cmath>

namespace rlx {

namespace {

std::int64_t Units(double seconds, double samplesPerSecond)
{
    return std::max<std::int64_t>(std::llround(seconds * samplesPerSecond), 1);
}

} // namespace

CGearChangeFinder::CGearChangeFinder(double samplesPerSecond)
    : m_fallUnits(Units(kFallSeconds, samplesPerSecond)), m_recoverUnits(Units(kRecoverSeconds, samplesPerSecond))
{
}

void CGearChangeFinder::Add(std::int32_t index, double rpm)
{
    if (m_drop) {
        FollowDrop(index, rpm);
        return;
    }
    if (!m_peak || rpm > m_peak->rpm) {
        StartClimbAt(index, rpm);
        return;
    }
    if (rpm >= m_peak->rpm - kPeakBandRpm) {
        m_leftPeak = index;
        return;
    }
    if (std::int64_t{index} - m_leftPeak > m_fallUnits) {
        // Too slow for a gear change: the next one is measured from here.
        StartClimbAt(index, rpm);
        return;
    }
    if (m_peak->rpm - rpm >= kDropRpm)
        m_drop = SGearChange{m_leftPeak, m_peak->rpm, rpm};
}

void CGearChangeFinder::FollowDrop(std::int32_t index, double rpm)
{
    if (rpm >= m_drop->rpmAfter + kRecoverRpm)
        m_changes.push_back(*m_drop);
    else if (std::int64_t{index} - m_drop->index <= m_recoverUnits) {
        m_drop->rpmAfter = std::min(m_drop->rpmAfter, rpm);
        return;
    }
    // Picked up again by the next gear, or never: either way the next peak is looked for from here.
    m_drop.reset();
    StartClimbAt(index, rpm);
}

void CGearChangeFinder::StartClimbAt(std::int32_t index, double rpm)
{
    m_peak = SPeak{index, rpm};
    m_leftPeak = index;
}

std::vector<SGearChange> CGearChangeFinder::Finish()
{
    m_drop.reset();
    return std::move(m_changes);
}

} // namespace rlx
