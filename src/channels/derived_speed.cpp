// Phase 2 of the derived computation: distance and speed from the driveshaft and the accelerometer,
// calibrated against the timing slip, and what follows from them.
#include "channels/derived_computation.h"
#include "channels/derived_values.h"
#include "channels/drv_distance.h"
#include "core/cid.h"
#include "channels/run.h"

#include <algorithm>
#include <cmath>

namespace rlx {
namespace {

constexpr double kFeetPerSecondPerMph = 1.4666666666666666;

// The driveshaft distance along the run: the driveshaft summed from the zero position over each set
// split, times the split's factor, on top of the distance at the end of the split before. Past the last
// set split (the finish line) the car rolls on at that split's factor.
class CDistanceWalker {
public:
    explicit CDistanceWalker(CDRVDistance& timing) : m_timing(timing)
    {
        m_timing.m_distanceBase = 0.0;
        Enter(timing.NextSetSplit(0));
    }

    [[nodiscard]] double At(std::int64_t t, std::int32_t driveshaft)
    {
        if (m_split >= CDRVDistance::kSplitCount)
            return 0.0;
        if (t >= m_timing.m_zeroPosition)
            m_sinceSplitStart += driveshaft;
        const double distance = m_timing.m_distanceBase + static_cast<double>(m_sinceSplitStart) * m_factor;
        if (t >= m_end && m_next < CDRVDistance::kSplitCount) {
            m_timing.m_distanceBase = m_timing.SplitDistance(m_split);
            m_sinceSplitStart = 0;
            Enter(m_next);
        }
        return distance;
    }

private:
    void Enter(int split)
    {
        m_split = split;
        if (split >= CDRVDistance::kSplitCount)
            return;
        m_end = m_timing.m_splitTimes[static_cast<std::size_t>(split)];
        m_next = m_timing.NextSetSplit(split + 1);
        const auto& splits = CDRVDistance::kSegmentSplits;
        const auto segment = std::find(splits.begin(), splits.end(), split);
        m_factor = segment == splits.end()
                       ? 0.0
                       : m_timing.m_segmentFactors[static_cast<std::size_t>(segment - splits.begin())];
    }

    CDRVDistance& m_timing;
    int m_split = CDRVDistance::kSplitCount;
    int m_next = CDRVDistance::kSplitCount;
    std::int32_t m_end = 0;
    double m_factor = 0.0;
    std::int64_t m_sinceSplitStart = 0;
};

bool HasData(const CLgvChannelContinuous* channel)
{
    return channel != nullptr && channel->HasNonZero();
}

} // namespace

void CDerivedComputation::RunPhase2()
{
    ComputeSegmentFactors();
    RunDistancePass();
    RunWheelPass();
}

void CDerivedComputation::ComputeSegmentFactors()
{
    double previousDistance = 0.0;
    for (std::size_t segment = 0; segment < CDRVDistance::kSegmentSplits.size(); ++segment) {
        const int split = CDRVDistance::kSegmentSplits[segment];
        const auto index = static_cast<std::size_t>(split);
        double factor = 0.0;
        if (m_timing.m_splitTimes[index] != 0) {
            const double distance = m_timing.SplitDistance(split);
            const double sum = m_timing.m_splitSums[index];
            if (sum > 0.0)
                factor = (distance - previousDistance) * 10000.0 / sum;
            previousDistance = distance;
        }
        m_timing.m_segmentFactors[segment] = factor;
    }
}

std::optional<double> CDerivedComputation::FinishScale(double reference, std::int32_t measured) const
{
    // Without a finish line or a trap speed in the notes nothing is calibrated.
    if (measured < 1 || !std::isfinite(reference) || reference <= 0.0)
        return std::nullopt;
    return reference * 10000.0 / measured;
}

void CDerivedComputation::RunDistancePass()
{
    CLgvChannelContinuous* accelSpeedChannel = Target(CID_V_ACCEL);
    CLgvChannelContinuous* accelFeetChannel = Target(CID_X_ACCEL);
    const bool driveDistance = m_driveshaft.hasData && m_timing.m_finishKnown != 0;
    const bool accelDistance = HasData(accelSpeedChannel) && accelFeetChannel != nullptr;
    const bool accelTorque = HasData(Target(CID_HP_ACCEL)) && m_engine.channel != nullptr;
    if (!driveDistance && !accelDistance && !accelTorque)
        return;
    if (const auto scale = FinishScale(m_timing.FinishSpeed(), m_phase1.accelFinishSpeed); scale && accelSpeedChannel)
        accelSpeedChannel->ScaleSamples(*scale);

    CPassWriter driveFeet(driveDistance ? Target(CID_X_DRVSHF) : nullptr);
    // The driveshaft speed follows from the distance step by step.
    CPassWriter driveSpeed(driveFeet.Exists() ? Target(CID_V_DRVSHF) : nullptr);
    CPassWriter accelFeet(accelDistance ? accelFeetChannel : nullptr);
    CPassWriter accelTorqueOut(accelTorque ? Target(CID_TRQ_ACCEL) : nullptr);
    CPassReader driveshaft(driveFeet.Exists() ? m_driveshaft.channel : nullptr);
    CPassReader accelSpeed(HasData(accelSpeedChannel) ? accelSpeedChannel : nullptr);
    CPassReader accelPower(accelTorqueOut.Exists() ? Target(CID_HP_ACCEL) : nullptr);
    CPassReader engine(accelTorqueOut.Exists() ? m_engine.channel : nullptr);
    CDistanceWalker distance(m_timing);
    CFirstPeak peak(0);
    CRunningSum<DistanceOfSpeedsSample> speedSum(m_samplesPerSecond);
    // The distance stands still while the car does, and so does its sample.
    double previousDistance = 0.0;
    std::int32_t driveFeetNow = 0;
    std::int32_t previousFeet = 0;

    ForEachStep([&](std::int64_t t) {
        std::int32_t driveSpeedNow = 0;
        if (driveFeet.Exists()) {
            const double distanceNow = distance.At(t, driveshaft.At(t));
            if (distanceNow != previousDistance) {
                previousDistance = distanceNow;
                driveFeetNow = FixedSample(std::max(0.0, distanceNow));
            }
            driveFeet.Put(t, driveFeetNow);
            driveSpeedNow = SpeedOfStepSample(std::int64_t{driveFeetNow} - previousFeet, m_samplesPerSecond);
            previousFeet = driveFeetNow;
            if (IsFinishTime(t))
                m_phase2.driveFinishSpeed = driveSpeedNow;
            if (driveSpeed.Exists())
                driveSpeed.Put(t, driveSpeedNow);
        }
        const std::int32_t speed = accelSpeed.At(t);
        if (peak.Add(t, speed))
            m_phase2.driveSpeedAtPeakAccel = driveSpeedNow;
        if (accelFeet.Exists()) {
            const std::int32_t feet = speedSum.Add(speed);
            if (IsFinishTime(t))
                m_phase2.accelFinishFeet = feet;
            accelFeet.Put(t, feet);
        }
        if (accelTorqueOut.Exists()) {
            // The engine is read only where there is power to turn into torque.
            const std::int32_t horsepower = accelPower.At(t);
            accelTorqueOut.Put(t, horsepower != 0 ? TorqueSample(horsepower, engine.At(t)) : 0);
        }
    });
    for (CPassWriter* writer : {&driveFeet, &driveSpeed, &accelFeet, &accelTorqueOut})
        writer->Flush();
    m_phase2.peakAccelSpeedTime = peak.Time();
    m_phase2.peakAccelSpeed = peak.Value();

    const std::optional<double> distanceScale = FinishScale(m_timing.m_finishDistance, m_phase2.accelFinishFeet);
    if (HasData(Target(CID_X_DRVSHF)) && driveSpeed.Exists() && distanceScale && accelFeetChannel)
        accelFeetChannel->ScaleSamples(*distanceScale);
}

void CDerivedComputation::RunWheelPass()
{
    CLgvChannelContinuous* driveSpeedChannel = Target(CID_V_DRVSHF);
    const std::optional<double> driveScale = FinishScale(m_timing.FinishSpeed(), m_phase2.driveFinishSpeed);
    if (driveScale && driveSpeedChannel)
        driveSpeedChannel->ScaleSamples(*driveScale);
    // Wheel speed over accelerometer speed where the car is fastest by the accelerometer, the point taken
    // as free of tire slip; measured on the calibrated wheel speed it is then compared with.
    const std::int32_t peakTime = m_phase2.peakAccelSpeedTime;
    const double wheelRatio = m_phase2.peakAccelSpeed > 0
                                  ? m_phase2.driveSpeedAtPeakAccel * driveScale.value_or(1.0) / m_phase2.peakAccelSpeed
                                  : 0.0;
    const std::int32_t zeroOffset = m_logfile.GetZeroOffset();

    // Acceleration follows from a speed that changes; power needs both, and where the speed has data so
    // has the acceleration.
    const bool withSpeed = HasData(driveSpeedChannel);
    CPassWriter driveAccel(withSpeed ? Target(CID_A_DRVSHF) : nullptr);
    CPassWriter tireSlip(peakTime != 0 ? Target(CID_TIRE_SLIP) : nullptr);
    CPassWriter tireSpin(peakTime != 0 ? Target(CID_TIRE_SPIN) : nullptr);
    const int weight = driveAccel.Exists() && Target(CID_HP_DRVSHF) != nullptr ? VehicleWeight() : 0;
    CPassWriter power(weight > 0 ? Target(CID_HP_DRVSHF) : nullptr);
    CPassWriter torque(power.Exists() && m_engine.channel != nullptr ? Target(CID_TRQ_DRVSHF) : nullptr);
    if (!driveAccel.Exists() && !tireSlip.Exists() && !tireSpin.Exists())
        return;
    CPassReader driveSpeed(withSpeed ? driveSpeedChannel : nullptr);
    CPassReader accelSpeed(peakTime != 0 ? Target(CID_V_ACCEL) : nullptr);
    CPassReader engine(torque.Exists() ? m_engine.channel : nullptr);
    std::int32_t previousSpeed = 0;
    double spinFeet = 0.0;
    // Both change only from the zero offset up to the highest accelerometer speed: slip is 0 elsewhere and
    // the spin keeps its last value.
    std::int32_t spinSample = 0;
    ForEachStep([&](std::int64_t t) {
        const std::int32_t speed = driveSpeed.At(t);
        const std::int32_t accel = AccelOfStepSample(std::int64_t{speed} - previousSpeed, m_samplesPerSecond);
        previousSpeed = speed;
        if (driveAccel.Exists())
            driveAccel.Put(t, accel);
        if (tireSlip.Exists() || tireSpin.Exists()) {
            std::int32_t slipSample = 0;
            if (t >= zeroOffset && t < peakTime) {
                const double accelWheelSpeed = accelSpeed.At(t) * wheelRatio;
                double slip = 0.0;
                if (accelWheelSpeed != 0.0)
                    slip = (speed - accelWheelSpeed) / accelWheelSpeed * 100.0 * 10000.0;
                spinFeet += (speed - accelWheelSpeed) / m_samplesPerSecond * kFeetPerSecondPerMph;
                slipSample = FixedSample(slip);
                spinSample = FixedSample(spinFeet);
            }
            if (tireSlip.Exists())
                tireSlip.Put(t, slipSample);
            if (tireSpin.Exists())
                tireSpin.Put(t, spinSample);
        }
        if (power.Exists()) {
            const std::int32_t horsepower = PowerSample(weight, accel, speed);
            power.Put(t, horsepower);
            if (torque.Exists())
                torque.Put(t, horsepower != 0 ? TorqueSample(horsepower, engine.At(t)) : 0);
        }
    });
    for (CPassWriter* writer : {&driveAccel, &tireSlip, &tireSpin, &power, &torque})
        writer->Flush();
}

void CDerivedComputation::FinishPhase2()
{
    for (const std::int32_t cid : {CID_X_DRVSHF, CID_X_ACCEL, CID_TRQ_ACCEL, CID_V_DRVSHF, CID_A_DRVSHF, CID_TIRE_SLIP,
                                   CID_TIRE_SPIN, CID_HP_DRVSHF, CID_TRQ_DRVSHF})
        Finish(cid);
}

} // namespace rlx
