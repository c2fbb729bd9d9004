#include "formats/legacy/veltrix_frame_decoder.h"

#include "channels/channel_int.h"
#include "core/sample.h"
#include "formats/legacy/legacy_sensor_overrides.h"
#include "formats/legacy/veltrix_bit_reader.h"
#include "formats/legacy/veltrix_scale.h"

#include <algorithm>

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
    : m_targets(std::move(targets)), m_states(m_targets.size()), m_next(m_targets.size())
{
    for (std::size_t n = 0; n < m_targets.size(); ++n) {
        const SVeltrixTarget& target = m_targets[n];
        SState& state = m_states[n];
        const bool suspension = target.input.kind == EKind::Suspension;
        const bool alternate = target.input.kind == EKind::AlternateFrame;
        const SPlace place{n, suspension ? veltrix::kSuspensionSampleBits : target.input.bits,
                           suspension ? veltrix::kSuperSamples : 1};
        state.readingScale = suspension ? veltrix::kSuspensionScale : 1;
        state.stride = suspension ? 1 : alternate ? 2 * step : step;
        state.samples.resize(std::size_t{1} << place.bits);
        for (std::size_t value = 0; value < state.samples.size(); ++value) {
            // Readings are signed 16-bit; no input is wide enough for the sign to show.
            state.samples[value] = Convert(target, static_cast<std::int32_t>(value) * state.readingScale);
        }
        state.held.resize(static_cast<std::size_t>(kFramesHeld * place.values));
        m_values.resize(std::max(m_values.size(), state.held.size()));
        m_next[n] = state.held.data();
        // Analog inputs 1 to 16 share their place in the frame: odd inputs (even CIDs) in even frames.
        const auto ownParity = static_cast<std::size_t>(target.input.cid) % 2;
        if (alternate)
            state.firstIndex = static_cast<std::int32_t>(ownParity) * step;
        for (std::size_t parity = 0; parity < 2; ++parity) {
            if (!alternate || parity == ownParity) {
                m_places[parity].push_back(place);
                m_frameBits[parity] += static_cast<std::size_t>(place.bits * place.values);
            }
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

bool CVeltrixFrameDecoder::DecodeFrame(CVeltrixBitReader& reader)
{
    if (!reader.Hold(m_frameBits[static_cast<std::size_t>(m_frames % 2)])) {
        // The stream ends within the frame: the values before its end still count.
        (void)DecodeValues([&reader](std::int32_t bits, std::int32_t count, std::uint16_t* held) {
            for (std::int32_t value = 0; value < count; ++value) {
                std::uint32_t taken = 0;
                if (!reader.Read(bits, taken))
                    return value;
                held[value] = static_cast<std::uint16_t>(taken);
            }
            return count;
        });
        return false;
    }
    // The whole frame is held: an input's values come in one piece (six suspension samples are 48 bits).
    CVeltrixBitCursor cursor = reader.Cursor();
    (void)DecodeValues([&cursor](std::int32_t bits, std::int32_t count, std::uint16_t* held) {
        const std::uint64_t values = cursor.Take(bits * count);
        const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
        for (std::int32_t value = 0; value < count; ++value)
            held[value] = static_cast<std::uint16_t>(values >> (bits * (count - 1 - value)) & mask);
        return count;
    });
    reader.Skip(cursor);
    if (++m_frames % kFramesHeld == 0)
        Flush();
    return true;
}

void CVeltrixFrameDecoder::FlushTarget(std::size_t target)
{
    SState& state = m_states[target];
    const auto count = static_cast<std::size_t>(m_next[target] - state.held.data());
    if (count == 0)
        return;
    for (std::size_t k = 0; k < count; ++k)
        m_values[k] = state.samples[state.held[k]];
    m_targets[target].channel->AddSpacedSamples(std::span(m_values).first(count), false, state.firstIndex,
                                                state.stride);
    if (m_targets[target].integer)
        m_targets[target].integer->SetLastRaw(state.held[count - 1] * state.readingScale);
    state.firstIndex += static_cast<std::int32_t>(count) * state.stride;
    m_next[target] = state.held.data();
}

void CVeltrixFrameDecoder::Flush()
{
    for (std::size_t n = 0; n < m_targets.size(); ++n)
        FlushTarget(n);
}

} // namespace rlx
