/*
 * Turns the bit stream of a Veltrix run into channel samples. The constructor lays out, from the
 * targets in their given order, where each input's values sit in an even and in an odd frame;
 * ExpectFrames then decides for each input whether its readings go through a lazily filled sample
 * table. DecodeFrames holds up to kFramesPerCall frames in the reader, works out how many are
 * whole and what a cut-short last frame still holds, and lets StoreTarget sweep each input's
 * values out of the held bits into one channel call. It then skips the reader past the whole
 * frames. The parity of m_frames, the count of whole frames read so far, picks the layout of the
 * next frame.
 */
#include "formats/legacy/veltrix_frame_decoder.h"

#include "channels/channel_int.h"
#include "core/sample.h"
#include "formats/legacy/legacy_sensor_overrides.h"
#include "formats/legacy/veltrix_bit_reader.h"
#include "formats/legacy/veltrix_scale.h"

#include <algorithm>
#include <type_traits>

namespace rlx {

using veltrix::EKind;

// Example: a reading of 510 counts is looked up in the override's table at 510 * 5000 / 1020 =
// 2500 millivolts, and the table's result becomes the sample through ToSampInt.
std::int32_t CalibratedSample(const SLegacyCalibration& calibration, const SSensorOverride* sensorOverride,
                              std::int32_t reading, int decimals)
{
    // The loggers' analog inputs read 1020 counts at 5 volts.
    if (sensorOverride)
        return ToSampInt(sensorOverride->Lookup(reading * 5000.0 / 1020.0));
    // Without an override, the record's calibration turns the raw reading into the sample with the
    // given decimals.
    return CalibrateReading(calibration, reading, decimals);
}

// Offsets accumulate in target order, so the order and the set of targets passed in decide the
// whole frame layout.
CVeltrixFrameDecoder::CVeltrixFrameDecoder(std::vector<SVeltrixTarget> targets, std::int32_t step)
    : m_targets(std::move(targets)), m_states(m_targets.size()), m_cutValues(m_targets.size())
{
    std::int32_t mostValues = 0;
    for (std::size_t n = 0; n < m_targets.size(); ++n) {
        const SVeltrixTarget& target = m_targets[n];
        SInputState& state = m_states[n];
        const bool suspension = target.input.kind == EKind::Suspension;
        const bool alternate = target.input.kind == EKind::AlternateFrame;
        // A suspension input carries kSuperSamples values of kSuspensionSampleBits each per frame,
        // scaled by kSuspensionScale; they lie at consecutive base positions, so its stride is 1
        // while its frames lie step apart.
        state.bits = suspension ? veltrix::kSuspensionSampleBits : target.input.bits;
        state.values = suspension ? veltrix::kSuperSamples : 1;
        state.readingScale = suspension ? veltrix::kSuspensionScale : 1;
        // An alternate-frame input appears only in every other frame, so two of its samples lie 2
        // * step base positions apart; any other input has one sample per frame, step apart.
        state.stride = suspension ? 1 : alternate ? 2 * step : step;
        state.samples = CSampleTable(state.bits);
        mostValues = std::max(mostValues, state.values);
        // Analog inputs 1 to 16 share their place in the frame: odd inputs (even CIDs) in even frames.
        const auto ownParity = static_cast<std::size_t>(target.input.cid) % 2;
        // An alternate-frame input of odd frames starts at base index step, the position of frame
        // 1.
        if (alternate)
            state.nextIndex = static_cast<std::int32_t>(ownParity) * step;
        const auto placeBits = static_cast<std::size_t>(state.bits * state.values);
        for (std::size_t parity = 0; parity < 2; ++parity) {
            // An alternate-frame input takes a place only in frames of its own parity, and any
            // other input takes one in both; its offsets in the two parities may differ because
            // different alternates come before it.
            if (alternate && parity != ownParity)
                continue;
            state.offset[parity] = m_frameBits[parity];
            m_places[parity].push_back({n, placeBits});
            m_frameBits[parity] += placeBits;
        }
    }
    // One call yields at most kFramesPerCall frames of the input with the most values per frame,
    // so this buffer never needs to grow.
    m_values.resize(static_cast<std::size_t>(kFramesPerCall * mostValues));
}

void CVeltrixFrameDecoder::ExpectFrames(std::int64_t frames)
{
    // Example: a 10-bit input has 1024 readings, so 2000 frames of one value each table it and 500
    // frames convert each value on its own. The test is strict, so exactly 1024 values do not
    // table.
    for (SInputState& state : m_states)
        state.tabled = frames * state.values > (std::int64_t{1} << state.bits);
}

// Flow first turns the reading through FlowReading and then calibrates it; Calibrated goes
// straight to CalibratedSample.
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

SVeltrixFramesRead CVeltrixFrameDecoder::DecodeFrames(CVeltrixBitReader& reader, std::int32_t frames)
{
    // Negative counts read nothing and larger ones are capped, so m_values always has room for the
    // samples.
    frames = std::clamp(frames, 0, kFramesPerCall);
    std::int32_t whole = frames;
    // When the reader can not hold every frame asked for, the bits it did get are split into whole
    // frames, starting from the parity of the next frame, m_frames % 2.
    if (!reader.Hold(FramesBits(frames))) {
        const std::size_t held = WholeFrames(reader.HeldBits(), static_cast<std::size_t>(m_frames % 2));
        whole = static_cast<std::int32_t>(std::min(held, static_cast<std::size_t>(frames)));
    }
    const bool ended = whole < frames;
    std::fill(m_cutValues.begin(), m_cutValues.end(), 0);
    // The frame right after the whole ones is the cut one: its parity follows from all frames read
    // so far, and the bits past the whole frames are what it still holds.
    if (ended)
        CountCutValues(static_cast<std::size_t>((m_frames + whole) % 2), reader.HeldBits() - FramesBits(whole));
    // Every target reads from the same start of the held frames, so the order of the StoreTarget
    // calls does not move any input's positions.
    CVeltrixBitCursor cursor = reader.Cursor();
    for (std::size_t target = 0; target < m_targets.size(); ++target)
        StoreTarget(target, cursor, whole);
    // Only whole frames are consumed; the reader skips to where the cursor now stands.
    cursor.Advance(FramesBits(whole));
    reader.Skip(cursor);
    // Counting the frames last keeps FramesBits and StoreTarget on the parity of this call's first
    // frame.
    m_frames += whole;
    return {whole, ended};
}

// Example: with frame bits {40, 24} and an even first frame, 3 frames take 1 * 64 + 40 = 104 bits;
// from an odd first frame they take 64 + 24 = 88.
std::size_t CVeltrixFrameDecoder::FramesBits(std::int32_t frames) const
{
    const auto count = static_cast<std::size_t>(frames);
    return count / 2 * (m_frameBits[0] + m_frameBits[1]) +
           count % 2 * m_frameBits[static_cast<std::size_t>(m_frames % 2)];
}

// With no bits in either frame, WholeFrames would divide by zero, so no count is given. Negative
// bits count as none, and counting starts from an even frame, as a run starts at frame 0.
std::optional<std::int64_t> CVeltrixFrameDecoder::FramesHeldBy(std::int64_t bits) const
{
    if (m_frameBits[0] + m_frameBits[1] == 0)
        return std::nullopt;
    return static_cast<std::int64_t>(WholeFrames(static_cast<std::size_t>(std::max<std::int64_t>(bits, 0)), 0));
}

// Example: frame bits {40, 24} and 100 bits from an even frame: one pair takes 64, and the 36 left
// fall short of the next even frame's 40, giving 2 whole frames; 104 bits would give 3. A second
// extra frame never fits, as the rest is less than a pair.
std::size_t CVeltrixFrameDecoder::WholeFrames(std::size_t held, std::size_t firstParity) const
{
    // Frames come in pairs of an even and an odd one.
    const std::size_t pairBits = m_frameBits[0] + m_frameBits[1];
    const std::size_t pairs = held / pairBits;
    const std::size_t rest = held - pairs * pairBits;
    return 2 * pairs + (rest >= m_frameBits[firstParity] ? 1 : 0);
}

// Each place gets as many whole values as the remaining bits hold, up to its count. The first
// place left short ends the count, and later places keep the 0 DecodeFrames set. Example: 2 bits
// left against a 13-bit value store 0 and stop.
void CVeltrixFrameDecoder::CountCutValues(std::size_t parity, std::size_t bits)
{
    // The values are read one after the other until the bits run out.
    for (const SPlace& place : m_places[parity]) {
        const SInputState& state = m_states[place.target];
        const auto valueBits = static_cast<std::size_t>(state.bits);
        const auto got = static_cast<std::int32_t>(std::min(static_cast<std::size_t>(state.values), bits / valueBits));
        m_cutValues[place.target] = got;
        if (got < state.values)
            return;
        bits -= place.bits;
    }
}

void CVeltrixFrameDecoder::StoreTarget(std::size_t target, const CVeltrixBitCursor& frames, std::int32_t wholeFrames)
{
    SInputState& state = m_states[target];
    const auto firstParity = static_cast<std::size_t>(m_frames % 2);
    // An input with an offset in both parities is in every frame; otherwise it is an
    // alternate-frame input of one parity.
    const bool everyFrame = state.offset[0] && state.offset[1];
    // The frames that carry the input: every one, or every other one from the first or the second on.
    const std::size_t first = state.offset[firstParity] ? 0 : 1;
    // Example: 5 whole frames carry an every-other input 3 times when it is in the first frame
    // (frames 0, 2 and 4) and 2 times when it is not (frames 1 and 3).
    const std::int32_t carrying =
        everyFrame ? wholeFrames : std::max(wholeFrames - static_cast<std::int32_t>(first) + 1, 0) / 2;
    // The bits from the input's values in one frame that carries them to those in the next.
    std::array<std::size_t, 2> distance{};
    // For an every-frame input, the distance runs from its values to the frame's end and on to its
    // offset in the next frame; an every-other input moves by a whole pair. Example: frame bits
    // {40, 24} and offsets {10, 4} give 40 - 10 + 4 = 34 from an even frame.
    for (std::size_t parity = 0; parity < 2; ++parity) {
        if (state.offset[parity])
            distance[parity] = everyFrame ? m_frameBits[parity] - *state.offset[parity] + *state.offset[1 - parity]
                                          : m_frameBits[0] + m_frameBits[1];
    }
    // Only an every-frame input changes frame parity with each step.
    const std::size_t toggle = everyFrame ? 1 : 0;
    std::size_t parity = firstParity ^ first;
    // FramesBits(1) skips the call's first frame when the input is not in it, so position starts
    // at the input's values in the first frame that carries them.
    std::size_t position = FramesBits(static_cast<std::int32_t>(first)) + *state.offset[parity];

    // Copied, so that the samples written can not be taken for the input's own fields.
    const std::int32_t bits = state.bits;
    const std::int32_t readingScale = state.readingScale;
    const bool tabled = state.tabled;
    CSampleTable& samples = state.samples;
    const auto mask = (std::uint32_t{1} << bits) - 1;
    std::int32_t* out = m_values.data();
    std::uint32_t reading = 0;
    // Takes count values of the input's bits at position, most significant first.
    const auto take = [&](std::int32_t count) {
        // One peek of bits * count bits holds all count values, and the loop cuts them out from
        // the highest shift down, so they leave in stream order; reading keeps the last one for
        // SetLastRaw.
        const std::uint64_t word = frames.PeekAt(position, bits * count);
        for (std::int32_t value = count - 1; value >= 0; --value) {
            reading = static_cast<std::uint32_t>(word >> (bits * value)) & mask;
            // Readings are signed 16-bit; no input is wide enough for the sign to show.
            const std::int32_t scaled = static_cast<std::int32_t>(reading) * readingScale;
            if (!tabled) {
                *out++ = Convert(m_targets[target], scaled);
                continue;
            }
            // The table is keyed by the raw reading before scaling; an entry still kUnconverted is
            // converted once and kept.
            std::int32_t& sample = samples[reading];
            if (sample == kUnconverted)
                sample = Convert(m_targets[target], scaled);
            *out++ = sample;
        }
    };
    const auto sweep = [&](auto valuesPerFrame) {
        // After each frame, position points at the next frame that carries the input, which is
        // where a cut-short frame's values lie when that frame carries it.
        for (std::int32_t frame = 0; frame < carrying; ++frame) {
            take(valuesPerFrame);
            position += distance[parity];
            parity ^= toggle;
        }
    };
    // An input carries one value a frame or six: a count the compiler knows makes the sweep tight.
    if (state.values == veltrix::kSuperSamples)
        sweep(std::integral_constant<std::int32_t, veltrix::kSuperSamples>{});
    else
        sweep(std::integral_constant<std::int32_t, 1>{});
    // The frame the stream's end cut short, when it holds any of the input's values, is the next that
    // carries it.
    if (m_cutValues[target] > 0)
        take(m_cutValues[target]);

    // When nothing was taken, the channel and nextIndex stay as they are.
    const auto count = static_cast<std::size_t>(out - m_values.data());
    if (count == 0)
        return;
    // Samples start at nextIndex and lie stride base positions apart; nextIndex then moves past
    // them, so the next call continues the series.
    m_targets[target].channel->AddSpacedSamples(std::span(m_values).first(count), false, state.nextIndex, state.stride);
    // The last raw reading, scaled as it was for conversion, goes to the integer channel; switches
    // have none.
    if (m_targets[target].integer)
        m_targets[target].integer->SetLastRaw(static_cast<std::int32_t>(reading) * state.readingScale);
    state.nextIndex += static_cast<std::int32_t>(count) * state.stride;
}

} // namespace rlx
