/*
 * Lists the derived channels and computes them from source channels found by label.
 * CDerivedComputation finds the engine, input shaft, driveshaft, accelerometer and torque sources
 * once. Run then starts progress, runs phase 1 and filters its channels, runs phase 2 and its
 * filters only with the beta switch, and returns the driveshaft peak time. Phase 1 steps through
 * the run in m_step increments, writing slip and gear ratio (and, when extended, accelerometer
 * speed and horsepower) while summing the driveshaft per timing split. Steps from the point where
 * every counting source reads 0 are written in bulk instead of read.
 */
#include "channels/derived_channels.h"

#include "channels/derived_computation.h"
#include "channels/derived_values.h"
#include "channels/drv_distance.h"
#include "channels/run.h"
#include "core/app_config.h"
#include "core/cid.h"
#include "core/environment.h"
#include "core/ini_file.h"
#include "core/ticks.h"
#include "platform/prompter.h"

#include <algorithm>
#include <array>

namespace rlx {
namespace {

// The derived channels in the order they are created, with their decimals; labels and CID names are the
// shared CID table's.
struct SDerivedDecimals {
    std::int32_t cid;
    std::int32_t decimals;
};
// The first kAlwaysCreated entries are the basic set and the rest come only with the extended
// calculations; DerivedChannels returns a prefix, so that split must keep its place.
constexpr SDerivedDecimals kDerivedChannels[] = {
    {CID_CONVERTERSLIP, 2},
    {CID_CLUTCHSLIP, 2},
    {CID_GEARRATIO, 2},
    // Created only with the extended calculations.
    {CID_TIRE_SPIN, 2},
    {CID_TIRE_SLIP, 1},
    {CID_HP_TORQUE, 1},
    {CID_HP_ACCEL, 1},
    {CID_HP_DRVSHF, 1},
    {CID_TRQ_ACCEL, 0},
    {CID_TRQ_DRVSHF, 0},
    {CID_A_DRVSHF, 2},
    {CID_V_ACCEL, 2},
    {CID_V_DRVSHF, 2},
    {CID_X_ACCEL, 1},
    {CID_X_DRVSHF, 1},
};
constexpr std::size_t kAlwaysCreated = 3;

// Sums the driveshaft over each set split, from the zero position to the split's end.
class CSplitSummer {
public:
    // Clears the sums; m_state holds one more than the split being summed, starting from what
    // NextSetSplit(0) reports.
    explicit CSplitSummer(CDRVDistance& timing) : m_timing(timing)
    {
        m_timing.m_splitSums = {};
        m_timing.m_state = m_timing.NextSetSplit(0) + 1;
    }

    void Add(std::int64_t t, std::int32_t driveshaft)
    {
        const int split = m_timing.m_state - 1;
        // Samples before the zero position, or after the last split, add nothing.
        if (t < m_timing.m_zeroPosition || split >= CDRVDistance::kSplitCount)
            return;
        const auto index = static_cast<std::size_t>(split);
        m_timing.m_splitSums[index] += driveshaft;
        // The sample at the split's time still counts toward that split; later samples go to the
        // next set split.
        if (t >= m_timing.m_splitTimes[index])
            m_timing.m_state = m_timing.NextSetSplit(split + 1) + 1;
    }

private:
    CDRVDistance& m_timing;
};

// The labels the formats give each source channel.
std::span<const std::string_view> SourceLabels(EDerivedSource source)
{
    static constexpr std::array<std::string_view, 2> kEngine{"Engine RPM", "Engine"};
    static constexpr std::array<std::string_view, 3> kInputShaft{"Inpshf RPM", "Inpshf", "Inputshaft"};
    static constexpr std::array<std::string_view, 3> kDriveshaft{"Drvshf RPM", "Drvshf", "Driveshaft"};
    static constexpr std::array<std::string_view, 2> kAccelerometer{"Accel", "Accelerometer"};
    static constexpr std::array<std::string_view, 1> kTorque{"Torque"};
    switch (source) {
    case EDerivedSource::Engine:
        return kEngine;
    case EDerivedSource::InputShaft:
        return kInputShaft;
    case EDerivedSource::Driveshaft:
        return kDriveshaft;
    case EDerivedSource::Accelerometer:
        return kAccelerometer;
    case EDerivedSource::Torque:
        return kTorque;
    }
    // Not reached for the listed sources; an empty list would match no channel, so
    // FindDerivedSource would return null.
    return {};
}

} // namespace

std::span<const SDerivedChannel> DerivedChannels(bool extended)
{
    // Made once from the shared CID table, which holds the labels and CID names; never changed after.
    static const std::array<SDerivedChannel, std::size(kDerivedChannels)> channels = [] {
        std::array<SDerivedChannel, std::size(kDerivedChannels)> made{};
        for (std::size_t n = 0; n < made.size(); ++n) {
            const SSharedCid& shared = *FindSharedCid(kDerivedChannels[n].cid);
            made[n] = {shared.cid, shared.name, shared.label, kDerivedChannels[n].decimals};
        }
        return made;
    }();
    // Without the extended calculations only the first kAlwaysCreated (3) channels are returned.
    return std::span(channels).first(extended ? channels.size() : kAlwaysCreated);
}

void CreateDerivedChannels(bool extended, const std::function<void(const SDerivedChannel&)>& create)
{
    for (const SDerivedChannel& channel : DerivedChannels(extended))
        create(channel);
}

std::int32_t ComputeDerivedChannels(CLgvRun& logfile, CDRVDistance& timing)
{
    return CDerivedComputation(logfile, timing).Run();
}

CLgvChannelContinuous* FindDerivedSource(const CLgvRun& run, EDerivedSource source)
{
    const std::span<const std::string_view> labels = SourceLabels(source);
    // The last channel in list order with one of the labels.
    CLgvChannel* found = nullptr;
    for (const auto& channel : run.GetChannels()) {
        if (std::find(labels.begin(), labels.end(), channel->GetName()) != labels.end())
            found = channel.get();
    }
    return dynamic_cast<CLgvChannelContinuous*>(found);
}

int GetVehicleWeight(CLgvEnvironment& env)
{
    const int weight = env.settings.GetInt("vehicle", "weight", 0);
    // A weight below 1 counts as none: the user is told and 0 is returned, which leaves the
    // accelerometer horsepower channel unwritten.
    if (weight >= 1)
        return weight;
    env.prompter.Message("For horsepower calculation, please edit channel properties and provide a vehicle weight.",
                         "GetVehicleWeight");
    return 0;
}

// The step is at least 1 so the step loops always advance, and the peak time starts at the run
// length and is handed to CFirstPeak as its starting value.
CDerivedComputation::CDerivedComputation(CLgvRun& logfile, CDRVDistance& timing)
    : m_logfile(logfile), m_timing(timing), m_extended(logfile.GetEnvironment().switches.enableBeta != 0),
      m_lastIndex(logfile.GetRunLength()), m_step(std::max(logfile.GetUserChannelStep(), 1)),
      m_samplesPerSecond(static_cast<double>(kTicksPerSecond) / static_cast<double>(logfile.GetTimeScale())),
      m_progress(logfile.GetEnvironment().prompter, logfile.GetRunLength()),
      m_engine(FindSource(EDerivedSource::Engine)), m_inputShaft(FindSource(EDerivedSource::InputShaft)),
      m_driveshaft(FindSource(EDerivedSource::Driveshaft)), m_accelerometer(FindSource(EDerivedSource::Accelerometer)),
      m_torque(FindSource(EDerivedSource::Torque)), m_peakDriveshaftTime(logfile.GetRunLength())
{
    // The accelerometer and a torque sensor count as soon as they were recorded.
    m_accelerometer.hasData = m_accelerometer.channel != nullptr && m_accelerometer.channel->IsPresent();
    m_torque.hasData = m_torque.channel != nullptr && m_torque.channel->IsPresent();
}

std::int32_t CDerivedComputation::Run()
{
    m_progress.Start();
    RunPhase1();
    FinishPhase1();
    if (m_extended) {
        RunPhase2();
        FinishPhase2();
    }
    m_progress.Finish();
    return m_peakDriveshaftTime;
}

CDerivedComputation::SSource CDerivedComputation::FindSource(EDerivedSource which) const
{
    SSource source;
    source.channel = FindDerivedSource(m_logfile, which);
    // Other sources count only when they hold a nonzero sample.
    source.hasData = source.channel != nullptr && source.channel->HasNonZero();
    return source;
}

CLgvChannelContinuous* CDerivedComputation::Target(std::int32_t cid) const
{
    return dynamic_cast<CLgvChannelContinuous*>(m_logfile.FindChannel(cid));
}

void CDerivedComputation::Finish(std::int32_t cid) const
{
    // Targets missing from the run are skipped; the driveshaft channel is passed along to the
    // filter.
    if (CLgvChannelContinuous* channel = Target(cid))
        channel->ApplyFilter(static_cast<int>(m_lastIndex), m_driveshaft.channel);
}

int CDerivedComputation::VehicleWeight()
{
    // Asked once per computation; a 0 is cached too, so the message is shown at most once.
    if (!m_vehicleWeight)
        m_vehicleWeight = GetVehicleWeight(m_logfile.GetEnvironment());
    return *m_vehicleWeight;
}

void CDerivedComputation::RunPhase1()
{
    // A derived channel whose sources have no data stays empty, which reads 0 everywhere.
    const bool withClutch = m_inputShaft.hasData && m_engine.hasData;
    const bool withConverter = m_driveshaft.hasData && m_engine.hasData;
    const SSource* gearSource = nullptr;
    // Gear ratio prefers the input shaft to the engine; both choices need the driveshaft.
    if (m_driveshaft.hasData && m_inputShaft.hasData)
        gearSource = &m_inputShaft;
    else if (m_driveshaft.hasData && m_engine.hasData)
        gearSource = &m_engine;
    CPassWriter clutchSlip(withClutch ? Target(CID_CLUTCHSLIP) : nullptr);
    CPassWriter gearRatio(gearSource != nullptr ? Target(CID_GEARRATIO) : nullptr);
    CPassWriter converterSlip(withConverter ? Target(CID_CONVERTERSLIP) : nullptr);
    CPassWriter accelSpeed(m_extended && m_accelerometer.hasData ? Target(CID_V_ACCEL) : nullptr);
    // The weight is asked for only when accelerometer speed is written and a horsepower target
    // exists, so no message appears otherwise.
    const int weight = accelSpeed.Exists() && Target(CID_HP_ACCEL) != nullptr ? VehicleWeight() : 0;
    CPassWriter accelPower(weight > 0 ? Target(CID_HP_ACCEL) : nullptr);
    // Torque power needs the engine channel to exist, not to hold data.
    CPassWriter torquePower(m_extended && m_engine.channel != nullptr && m_torque.hasData ? Target(CID_HP_TORQUE)
                                                                                          : nullptr);

    const bool gearFromInput = gearSource == &m_inputShaft;
    CPassReader engine(m_engine.channel);
    // The input shaft is read only where a result uses it.
    CPassReader inputShaft(withClutch || gearFromInput ? m_inputShaft.channel : nullptr);
    CPassReader driveshaft(m_driveshaft.channel);
    CPassReader accelerometer(accelSpeed.Exists() ? m_accelerometer.channel : nullptr);
    CPassReader torque(torquePower.Exists() ? m_torque.channel : nullptr);
    CFirstPeak peak(m_peakDriveshaftTime);
    // Resets the timing's split sums before the loop.
    CSplitSummer splits(m_timing);
    CRunningSum<AccelSpeedSample> accelSum(m_samplesPerSecond);
    const std::int32_t zero = m_timing.m_zeroPosition;
    // From where every source that counts reads 0 on (a damaged recording may last hours longer than its
    // samples), each step writes the same values and finds no new peak or split sum.
    const bool engineCounts =
        clutchSlip.Exists() || converterSlip.Exists() || torquePower.Exists() || (gearRatio.Exists() && !gearFromInput);
    // The loop stops at the latest of the sources' zero starts: if the engine reads 0 from 5000 on
    // and the driveshaft from 7000 on, steps from 7000 on are written in bulk.
    const std::int64_t zeroFrom =
        std::max({engineCounts ? engine.ZeroFrom(m_lastIndex) : 0, inputShaft.ZeroFrom(m_lastIndex),
                  m_driveshaft.hasData ? driveshaft.ZeroFrom(m_lastIndex) : 0, accelerometer.ZeroFrom(m_lastIndex),
                  torque.ZeroFrom(m_lastIndex)});

    ForEachStepBefore(zeroFrom, [&](std::int64_t t) {
        const std::int32_t e = engine.At(t);
        const std::int32_t i = inputShaft.At(t);
        const std::int32_t d = driveshaft.At(t);
        peak.Add(t, d);
        splits.Add(t, d);
        if (clutchSlip.Exists())
            clutchSlip.Put(t, SlipSample(e, i));
        if (gearRatio.Exists())
            gearRatio.Put(t, GearRatioSample(gearFromInput ? i : e, d));
        if (converterSlip.Exists())
            converterSlip.Put(t, SlipSample(e, d));
        if (accelSpeed.Exists()) {
            const std::int32_t a = accelerometer.At(t);
            const std::int32_t summedSpeed = accelSum.Add(a);
            // Speed reads 0 before the zero position, yet the sum keeps running from the start of
            // the run.
            const std::int32_t speed = t < zero ? 0 : summedSpeed;
            if (IsFinishTime(t))
                m_phase1.accelFinishSpeed = speed;
            accelSpeed.Put(t, speed);
            if (accelPower.Exists())
                accelPower.Put(t, PowerSample(weight, a, speed));
        }
        if (torquePower.Exists())
            torquePower.Put(t, TorquePowerSample(torque.At(t), e));
    });
    // From the first grid step FirstStepFrom gives for zeroFrom, the bulk writes fill the tail
    // with the values that inputs of 0 produce.
    const std::int64_t first = FirstStepFrom(zeroFrom, m_step);
    m_progress.SkipSteps(first, m_step);
    clutchSlip.PutEach(first, m_lastIndex, m_step, SlipSample(0, 0));
    gearRatio.PutEach(first, m_lastIndex, m_step, GearRatioSample(0, 0));
    converterSlip.PutEach(first, m_lastIndex, m_step, SlipSample(0, 0));
    torquePower.PutEach(first, m_lastIndex, m_step, TorquePowerSample(0, 0));
    if (accelSpeed.Exists() && first <= m_lastIndex) {
        // Without acceleration the summed speed holds; it counts from the zero position on.
        const std::int32_t heldSpeed = accelSum.Add(0);
        // This is where speed starts counting, kept within the tail: with steps of 10 from 7000
        // and the zero position at 9000, steps 7000 to 8990 get 0 and steps from 9000 on get the
        // held speed. A zero position before 7000 holds the speed over the whole tail.
        const std::int64_t counted = std::clamp(FirstStepFrom(zero, m_step), first, m_lastIndex + 1);
        accelSpeed.PutEach(first, counted - 1, m_step, 0);
        accelSpeed.PutEach(counted, m_lastIndex, m_step, heldSpeed);
        accelPower.PutEach(first, m_lastIndex, m_step, PowerSample(weight, 0, heldSpeed));
        const std::int64_t finish = m_timing.FinishTime();
        // The loop never visited the finish time if it lies in the tail, so its speed is taken
        // here when it falls on a step.
        if (finish >= first && finish <= m_lastIndex && finish % m_step == 0 && IsFinishTime(finish))
            m_phase1.accelFinishSpeed = finish < zero ? 0 : heldSpeed;
    }

    // Results are flushed only after both the loop and the bulk writes.
    for (CPassWriter* writer : {&converterSlip, &clutchSlip, &gearRatio, &accelSpeed, &accelPower, &torquePower})
        writer->Flush();
    m_peakDriveshaftTime = peak.Time();
}

void CDerivedComputation::FinishPhase1()
{
    // Phase 1's channels are filtered only after all of them are written; the extended ones are
    // filtered only with the extended switch.
    for (const std::int32_t cid : {CID_CONVERTERSLIP, CID_CLUTCHSLIP, CID_GEARRATIO})
        Finish(cid);
    if (m_extended) {
        for (const std::int32_t cid : {CID_V_ACCEL, CID_HP_TORQUE, CID_HP_ACCEL})
            Finish(cid);
    }
}

} // namespace rlx
