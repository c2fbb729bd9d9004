#include "formats/legacy/veltrix_frame_decoder.h"

#include "channels/channel_int.h"
#include "core/sample.h"
#include "formats/legacy/legacy_sensor_overrides.h"
#include "formats/legacy/veltrix_bit_reader.h"
#include "formats/legacy/veltrix_scale.h"

namespace rlx {

using veltrix::EKind;

std::int32_t CalibratedSample(const SLegacyCalibration& calibration, const SSensorOverride* sensorOverride,
                              std::int32_t reading, int decimals)
{
    // The loggers' analog inputs read 1020 counts at 5 volts.
    if (sensorOverride)
        return ToSampInt(sensorOverride->Lookup(reading * 5000.0 / 1020.0));
    return CalibrateReading(calibration, reading, decimals);
}

CVeltrixFrameDecoder::CVeltrixFrameDecoder(std::vector<SVeltrixTarget> targets, std::int32_t step)
    : m_targets(std::move(targets)), m_states(m_targets.size())
{
    for (std::size_t n = 0; n < m_targets.size(); ++n) {
        const SVeltrixTarget& target = m_targets[n];
        SState& state = m_states[n];
        const bool suspension = target.input.kind == EKind::Suspension;
        const int bits = suspension ? veltrix::kSuspensionSampleBits : target.input.bits;
        state.readingScale = suspension ? veltrix::kSuspensionScale : 1;
        state.stride = suspension ? 1 : target.input.kind == EKind::AlternateFrame ? 2 * step : step;
        state.samples.resize(std::size_t{1} << bits);
        for (std::size_t value = 0; value < state.samples.size(); ++value) {
            // Readings are signed 16-bit; no input is wide enough for the sign to show.
            state.samples[value] = Convert(target, static_cast<std::int32_t>(value) * state.readingScale);
        }
        // Analog inputs 1 to 16 share their place in the frame: odd inputs (even CIDs) in even frames.
        for (std::int32_t parity = 0; parity < 2; ++parity) {
            if (target.input.kind != EKind::AlternateFrame || parity != (target.input.cid - 1) % 2)
                m_frameTargets[static_cast<std::size_t>(parity)].push_back(n);
        }
    }
}

CVeltrixFrameDecoder::~CVeltrixFrameDecoder()
{
    Flush();
}

std::int32_t CVeltrixFrameDecoder::Convert(const SVeltrixTarget& target, std::int32_t reading) const
{
    switch (target.conversion) {
    case EVeltrixConversion::Rpm:
        return veltrix::RpmValue(target.factor, reading);
    case EVeltrixConversion::Driveshaft:
        return veltrix::DriveshaftValue(target.factor, reading);
    case EVeltrixConversion::InputShaft:
        return veltrix::InputShaftValue(target.factor, reading);
    case EVeltrixConversion::Switch:
        return veltrix::SwitchState(target.factor, reading);
    case EVeltrixConversion::Flow:
        return CalibratedSample(target.calibration, target.sensorOverride, veltrix::FlowReading(target.factor, reading),
                                target.decimals);
    case EVeltrixConversion::Calibrated:
        break;
    }
    return CalibratedSample(target.calibration, target.sensorOverride, reading, target.decimals);
}

bool CVeltrixFrameDecoder::DecodeFrame(CVeltrixBitReader& reader, std::int32_t index, std::int32_t frame)
{
    for (const std::size_t n : m_frameTargets[static_cast<std::size_t>(frame % 2)]) {
        SState& state = m_states[n];
        const veltrix::SInput& input = m_targets[n].input;
        std::uint32_t bits = 0;
        if (input.kind == EKind::Suspension) {
            for (std::int32_t sample = 0; sample < veltrix::kSuperSamples; ++sample) {
                if (!reader.Read(veltrix::kSuspensionSampleBits, bits))
                    return false;
                Add(state, bits, index + sample);
            }
            continue;
        }
        if (!reader.Read(input.bits, bits))
            return false;
        Add(state, bits, index);
    }
    return true;
}

void CVeltrixFrameDecoder::FlushTarget(std::size_t target)
{
    SState& state = m_states[target];
    if (state.count == 0)
        return;
    m_indexes.resize(state.count);
    for (std::size_t k = 0; k < state.count; ++k)
        m_indexes[k] = state.firstIndex + static_cast<std::int32_t>(k) * state.stride;
    m_targets[target].channel->AddSamples(std::span(state.held).first(state.count), false, m_indexes);
    if (m_targets[target].integer)
        m_targets[target].integer->SetLastRaw(state.lastRaw);
    state.count = 0;
}

void CVeltrixFrameDecoder::Flush()
{
    for (std::size_t n = 0; n < m_targets.size(); ++n)
        FlushTarget(n);
}

} // namespace rlx
