#include "formats/runlogix/sample_decoder.h"

#include "config/calibration_conversion.h"
#include "core/text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

namespace rlx {

namespace {

constexpr std::int32_t kSequenceCount = 16;
constexpr int kSequenceBits = 4;
constexpr int kDataBits = static_cast<int>(SCanRecord::kDataSize) * 8;

enum class ECode { Delta, Absolute, Switch, Timestamp, End };

struct SCode {
    ECode kind = ECode::End;
    int bits = 0;
    std::int32_t value = 0;
};

std::int32_t SignExtend(std::uint32_t value, int bits)
{
    const std::uint32_t sign = 1u << (bits - 1);
    return static_cast<std::int32_t>(value ^ sign) - static_cast<std::int32_t>(sign);
}

// The code whose first bit is at bit position pos (most significant bit of data[0] first), read through a
// 24-bit window; bits past the data read as zero. pos / 8 must be below 8.
SCode ReadCode(const std::array<std::uint8_t, SCanRecord::kDataSize>& data, int pos)
{
    const auto i = static_cast<std::size_t>(pos / 8);
    std::uint32_t window = std::uint32_t{data[i]} << 16;
    if (i < 7)
        window |= std::uint32_t{data[i + 1]} << 8;
    if (i < 6)
        window |= data[i + 2];
    window = (window << (pos % 8)) & 0xFFFFFF;

    if ((window & 0x800000) != 0)
        return {ECode::Delta, 6, SignExtend((window >> 18) & 0x1F, 5)};
    if ((window & 0x400000) != 0)
        return {ECode::Delta, 15, SignExtend((window >> 9) & 0x1FFF, 13)};
    if ((window & 0x200000) != 0)
        return {ECode::Delta, 12, SignExtend((window >> 12) & 0x1FF, 9)};
    if ((window & 0x100000) != 0)
        return {ECode::Absolute, 20, static_cast<std::int32_t>((window >> 4) & 0xFFFF)};
    // The switch code stands for a whole 60-bit field, so only a full packet can hold one.
    if ((window & 0x080000) != 0)
        return {ECode::Switch, 60, static_cast<std::int32_t>((window >> 18) & 1)};
    if ((window >> 16) == 0x01)
        return {ECode::Timestamp, 20, static_cast<std::int32_t>((window >> 4) & 0xFFF)};
    return {};
}

// The value a bitmap bit records: a calibrated switch whose text names a state takes that state.
double BitmapValueOf(const CS_CALIB* calibration, int bit)
{
    if (calibration == nullptr)
        return 0.0;
    switch (ClassifySwitchWord(ConvertRaw(*calibration, bit).text)) {
    case ESwitchWord::Inactive:
        return 0.0;
    case ESwitchWord::Active:
        return 1.0;
    case ESwitchWord::Neither:
        break;
    }
    return bit;
}

// Collects the samples of one packet and hands them to the sink in runs of one kind.
class CSampleBatch {
public:
    explicit CSampleBatch(CSampleSink& sink) : m_sink(sink) {}
    CSampleBatch(const CSampleBatch&) = delete;
    CSampleBatch& operator=(const CSampleBatch&) = delete;

    // The state's current reading and value, as one more sample.
    void Add(const SSampleParseState& state)
    {
        if (m_count > 0 && (state.isSwitch != m_isSwitch || m_count == m_samples.size()))
            Flush();
        m_isSwitch = state.isSwitch;
        m_samples[m_count++] = {state.raw, state.value};
    }

    void Flush()
    {
        if (m_count > 0)
            m_sink.AddSensorSamples(std::span(m_samples.data(), m_count), m_isSwitch);
        m_count = 0;
    }

private:
    CSampleSink& m_sink;
    // A packet yields at most 53 samples (a full switch bitmap) after at most 15 repeats.
    std::array<SDecodedSample, 64> m_samples;
    std::size_t m_count = 0;
    bool m_isSwitch = false;
};

void EmitBitmap(const SCanRecord& record, const CSampleCalibration& calibration, SSampleParseState& state,
                CSampleBatch& batch)
{
    const auto emit = [&](int bit) {
        state.isSwitch = true;
        state.raw = bit;
        state.value = calibration.BitmapValue(bit);
        batch.Add(state);
        ++state.samplesSince;
    };
    for (int bit = 4; bit >= 0; --bit)
        emit((record.data[1] >> bit) & 1);
    const std::size_t length = std::min<std::size_t>(record.length, SCanRecord::kDataSize);
    for (std::size_t i = 2; i < length; ++i) {
        for (int bit = 7; bit >= 0; --bit)
            emit((record.data[i] >> bit) & 1);
    }
}

// Takes a value code into the state: a switch reading, or a delta or absolute value of the packed word.
void ApplyValueCode(const SCode& code, const CSampleCalibration& calibration, SSampleParseState& state)
{
    state.valid = true;
    if (code.kind == ECode::Switch)
        state.isSwitch = true;
    if (state.isSwitch) {
        state.raw = code.value;
        state.value = calibration.IsPresent() ? static_cast<std::uint32_t>(code.value) : 0.0;
        return;
    }
    if (code.kind == ECode::Absolute) {
        state.accumulator = 0;
        state.packedMode = true;
    }
    if (!state.packedMode) {
        state.raw = code.value;
        state.value = 0.0;
        return;
    }
    // The word only means its low 17 bits; wrapping keeps a long run of deltas defined.
    if (code.value != 0)
        state.accumulator = static_cast<std::int32_t>(static_cast<std::uint32_t>(state.accumulator) +
                                                      static_cast<std::uint32_t>(code.value));
    state.raw = std::int64_t{state.accumulator & 0xFFF} << ((state.accumulator >> 12) & 31);
    state.value = calibration.IsPresent() ? calibration.ValueOfPacked(state.accumulator, state.raw) : 0.0;
}

// Advances the block counter past the sequence wraps since the previous packet and fills a gap of a
// synced sensor. The sequence number the packet should carry, or nothing when it repeats the previous
// packet and must be dropped.
std::optional<std::int32_t> CheckSequence(std::int32_t seq, SSampleParseState& state, CSampleSink& sink,
                                          CSampleBatch& batch)
{
    std::int32_t expected = state.lastSequence + state.samplesSince;
    if (expected >= kSequenceCount) {
        if (seq == state.lastSequence) {
            // Some k in 1..expected/16 gives expected - 16k == seq exactly when both agree modulo 16.
            if (expected % kSequenceCount == seq)
                ++state.blockCounter;
        } else {
            state.blockCounter += expected / kSequenceCount;
        }
        expected %= kSequenceCount;
    }
    if (seq == expected)
        return expected;
    if (seq == state.lastSequence)
        return std::nullopt;
    if (!state.synced)
        return expected;
    state.missing = true;
    sink.ReportSequenceGap(seq, expected);
    while (expected != seq) {
        batch.Add(state);
        if (++expected == kSequenceCount) {
            ++state.blockCounter;
            expected = 0;
        }
    }
    return expected;
}

void DecodeBitStream(const SCanRecord& record, std::optional<std::int32_t> expected,
                     const CSampleCalibration& calibration, SSampleParseState& state, CSampleBatch& batch)
{
    const std::int32_t seq = record.data[0] >> kSequenceBits;
    const int total = 8 * record.length;
    state.isSwitch = false;
    if (total <= kSequenceBits)
        return;
    bool unsynced = !state.synced;
    bool syncedHere = false;
    int pos = kSequenceBits;
    do {
        if (pos >= kDataBits) {
            ++state.samplesSince;
            return;
        }
        const SCode code = ReadCode(record.data, pos);
        if (code.kind == ECode::End)
            return;
        pos += code.bits;
        if (code.kind == ECode::Timestamp) {
            constexpr std::int32_t kSyncBit = 0x800;
            const std::int32_t time = code.value & 0x7FF;
            if ((code.value & kSyncBit) != 0) {
                unsynced = false;
                state.synced = true;
                syncedHere = true;
            }
            state.lastTimestamp = time;
            if (syncedHere)
                state.blockCounter = time;
            else if (!expected || seq != *expected || state.blockCounter < time)
                return;
            continue;
        }
        if (pos > total)
            return;
        ApplyValueCode(code, calibration, state);
        if (!unsynced) {
            batch.Add(state);
            ++state.samplesSince;
        }
    } while (pos < total);
}

bool IsSwitchBitmap(const SCanRecord& record)
{
    return ((record.data[0] << 8 | record.data[1]) & 0x0FE0) == 0x0020;
}

} // namespace

CSampleCalibration::CSampleCalibration(const CS_CALIB* calibration)
    : m_bitmapValues{BitmapValueOf(calibration, 0), BitmapValueOf(calibration, 1)}
{
    if (calibration != nullptr)
        m_values.emplace(*calibration);
}

double CSampleCalibration::ValueOfPacked(std::int32_t word, std::int64_t raw) const
{
    if (m_packedValues.empty()) {
        m_packedValues.resize(kPackedWordMask + 1);
        m_packedKnown.resize(kPackedWordMask + 1);
    }
    const std::size_t index = static_cast<std::uint32_t>(word) & kPackedWordMask;
    if (!m_packedKnown[index]) {
        m_packedValues[index] = m_values->ValueOf(raw);
        m_packedKnown[index] = true;
    }
    return m_packedValues[index];
}

void DecodeSamplePacket(const SCanRecord& record, const CSampleCalibration& calibration, SSampleParseState& state,
                        CSampleSink& sink)
{
    const std::int32_t seq = record.data[0] >> kSequenceBits;
    CSampleBatch batch(sink);
    std::optional<std::int32_t> expected;
    if (state.lastSequence != -1) {
        expected = CheckSequence(seq, state, sink, batch);
        if (!expected)
            return;
    }
    state.lastSequence = seq;
    state.samplesSince = 0;
    if (IsSwitchBitmap(record))
        EmitBitmap(record, calibration, state, batch);
    else
        DecodeBitStream(record, expected, calibration, state, batch);
    batch.Flush();
}

ESwitchWord ClassifySwitchWord(std::string_view text)
{
    for (const std::string_view word : {"open", "stop", "off", "0"}) {
        if (EqualsNoCase(text, word))
            return ESwitchWord::Inactive;
    }
    for (const std::string_view word : {"closed", "record", "on", "1"}) {
        if (EqualsNoCase(text, word))
            return ESwitchWord::Active;
    }
    return ESwitchWord::Neither;
}

void OrderSwitchLabels(std::string& label0, std::string& label1)
{
    if (ClassifySwitchWord(label1) == ESwitchWord::Inactive || ClassifySwitchWord(label0) == ESwitchWord::Active)
        label0.swap(label1);
}

} // namespace rlx
