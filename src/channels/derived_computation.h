// The derived computation over one run, shared by the files that hold its two phases.
#pragma once

#include "channels/derived_channels.h"
#include "channels/derived_pass.h"
#include "channels/drv_distance.h"

#include <cstdint>
#include <optional>

namespace rlx {

class CLgvRun;

// Phase 1 computes the slips, the gear ratio and what the accelerometer and a torque sensor give, and
// sums the driveshaft over the splits; phase 2 (extended calculations only) turns the driveshaft sums
// into distance and speed, calibrates both against the timing slip and derives acceleration, tire
// slip, power and torque from them. Every value is a fixed-point sample (engineering value x 10000).
class CDerivedComputation {
public:
    CDerivedComputation(CLgvRun& logfile, CDRVDistance& timing);

    // Both phases; the time of the first highest driveshaft sample, or the run length.
    [[nodiscard]] std::int32_t Run();

private:
    // A recorded source, found by label; it counts only when it holds data.
    struct SSource {
        CLgvChannelContinuous* channel = nullptr;
        bool hasData = false;
    };
    // What phase 1 finds that phase 2 starts from.
    struct SPhase1Results {
        std::int32_t accelFinishSpeed = 0;
    };
    // What each pass of phase 2 finds at the finish line and at the highest accelerometer speed.
    struct SPhase2Results {
        std::int32_t accelFinishFeet = 0;
        std::int32_t peakAccelSpeedTime = 0;
        std::int32_t peakAccelSpeed = 0;
        std::int32_t driveFinishSpeed = 0;
        std::int32_t driveSpeedAtPeakAccel = 0;
    };

    [[nodiscard]] SSource FindSource(EDerivedSource source) const;
    [[nodiscard]] CLgvChannelContinuous* Target(std::int32_t cid) const;
    // Calls step(t) for t from 0 to the run length, with the status texts of one pass.
    template <class TStep> void ForEachStep(TStep&& step) { ForEachStepBefore(m_lastIndex + 1, step); }
    // The same for the steps before end; the status texts of the steps from end on are the caller's.
    template <class TStep> void ForEachStepBefore(std::int64_t end, TStep&& step);
    // Runs a derived channel's filter once its values are final.
    void Finish(std::int32_t cid) const;
    // Asked once per computation, so that a missing weight is mentioned once.
    [[nodiscard]] int VehicleWeight();

    void RunPhase1();
    void FinishPhase1();
    // Phase 2 and its steps, in the order they run. Each pass also computes what the next step derives
    // from the values of the same base index, so that no channel is read back just after it was written.
    void RunPhase2();
    void ComputeSegmentFactors();
    // Distances, the accelerometer torque and the driveshaft speed.
    void RunDistancePass();
    // Acceleration, tire slip and spin, driveshaft power and torque.
    void RunWheelPass();
    void FinishPhase2();
    [[nodiscard]] bool IsFinishTime(std::int64_t t) const
    {
        return m_timing.m_finishKnown != 0 && t == m_timing.FinishTime();
    }
    // The factor that brings a speed or distance whose value at the finish line is measured to the
    // timing slip's reference; none when either is unknown.
    [[nodiscard]] std::optional<double> FinishScale(double reference, std::int32_t measured) const;

    CLgvRun& m_logfile;
    CDRVDistance& m_timing;
    bool m_extended;
    std::int64_t m_lastIndex;
    std::int64_t m_step;
    double m_samplesPerSecond;
    CPassProgress m_progress;
    SSource m_engine;
    SSource m_inputShaft;
    SSource m_driveshaft;
    SSource m_accelerometer;
    SSource m_torque;
    std::int32_t m_peakDriveshaftTime;
    std::optional<int> m_vehicleWeight;
    SPhase1Results m_phase1;
    SPhase2Results m_phase2;
};

template <class TStep> void CDerivedComputation::ForEachStepBefore(std::int64_t end, TStep&& step)
{
    m_progress.StartPass();
    for (std::int64_t t = 0; t < end; t += m_step) {
        m_progress.At(t);
        step(t);
    }
}

} // namespace rlx
