#include "formats/runlogix/sample_decoder.h"

#include "config/calibration_conversion.h"
#include "core/byte_order.h"
#include "core/sample.h"
#include "core/text.h"

#include <algorithm>
#include <array>
#include <bit>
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

// The packet's data bytes as one number, data[0] in the top byte, so that codes are read by shifting.
std::uint64_t PacketBits(const SCanRecord& record)
{
    return ReadBE64(record.data, 0);
}

// The code whose first bit is at bit position pos (most significant bit of data[0] first), read through a
// 24-bit window of the three bytes from the one holding pos, shifted so that pos comes first: bits past
// those bytes (and past the data) read as zero. pos / 8 must be below 8.
SCode ReadCode(std::uint64_t packetBits, int pos)
{
    const auto threeBytes = static_cast<std::uint32_t>((packetBits << (pos & ~7)) >> 40);
    const std::uint32_t window = (threeBytes << (pos & 7)) & 0xFFFFFF;
    // The prefix is the run of zeros before the first one.
    switch (std::countl_zero(window << 8)) {
    case 0:
        return {ECode::Delta, 6, SignExtend((window >> 18) & 0x1F, 5)};
    case 1:
        return {ECode::Delta, 15, SignExtend((window >> 9) & 0x1FFF, 13)};
    case 2:
        return {ECode::Delta, 12, SignExtend((window >> 12) & 0x1FF, 9)};
    case 3:
        return {ECode::Absolute, 20, static_cast<std::int32_t>((window >> 4) & 0xFFFF)};
    case 4:
        // The switch code stands for a whole 60-bit field, so only a full packet can hold one.
        return {ECode::Switch, 60, static_cast<std::int32_t>((window >> 18) & 1)};
    case 7:
        return {ECode::Timestamp, 20, static_cast<std::int32_t>((window >> 4) & 0xFFF)};
    default:
        return {};
    }
}

// The raw count of a packed value word: the 12-bit mantissa shifted left by the exponent above it, in the
// logger's 32 bits, so that a large exponent pushes the mantissa's high bits out.
std::int32_t PackedRaw(std::int32_t word)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(word & 0xFFF) << ((word >> 12) & 31));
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
        Open(state.isSwitch, 1);
        Put(state.raw, state.sample);
    }

    // Makes room for count more samples of one kind (at most kMaxSampleRun), handing the samples held
    // over first when they are of the other kind or the new ones would not fit. Put then sets them.
    void Open(bool isSwitch, std::size_t count)
    {
        if (m_count > 0 && (isSwitch != m_isSwitch || m_count + count > kMaxSampleRun))
            Flush();
        m_isSwitch = isSwitch;
    }
    void Put(std::int32_t raw, std::int32_t sample)
    {
        m_samples[m_count] = sample;
        m_raws[m_count] = raw;
        ++m_count;
    }

    void Flush()
    {
        if (m_count > 0)
            m_sink.AddSensorSamples(
                {std::span(m_samples.data(), m_count), std::span(m_raws.data(), m_count), m_isSwitch});
        m_count = 0;
    }

private:
    CSampleSink& m_sink;
    // A packet yields at most 53 samples (a full switch bitmap) after at most 15 repeats. Left without
    // initialisers so that setting them aside costs nothing.
    std::array<std::int32_t, kMaxSampleRun> m_samples;
    std::array<std::int32_t, kMaxSampleRun> m_raws;
    std::size_t m_count = 0;
    bool m_isSwitch = false;
};

void EmitBitmap(const SCanRecord& record, const CSampleCalibration& calibration, SSampleParseState& state,
                CSampleBatch& batch)
{
    // The low 5 bits of data[1], then every bit of the data bytes after it, first bit highest.
    constexpr int kFirstByteBits = 5;
    const int length = std::clamp(static_cast<int>(record.length), 2, static_cast<int>(SCanRecord::kDataSize));
    const int count = kFirstByteBits + 8 * (length - 2);
    // Shifted down to the end of the last data byte, the last bit is the lowest.
    const std::uint64_t bits = PacketBits(record) >> (kDataBits - 8 * length);
    batch.Open(true, static_cast<std::size_t>(count));
    for (int i = count - 1; i >= 0; --i) {
        const int bit = static_cast<int>((bits >> i) & 1);
        batch.Put(bit, calibration.BitmapSample(bit));
    }
    const int last = static_cast<int>(bits & 1);
    state.isSwitch = true;
    state.raw = last;
    state.sample = calibration.BitmapSample(last);
    state.samplesSince += count;
}

// Takes a value code into the state: a switch reading, or a delta or absolute value of the packed word.
void ApplyValueCode(const SCode& code, const CSampleCalibration& calibration, SSampleParseState& state)
{
    state.valid = true;
    if (code.kind == ECode::Switch)
        state.isSwitch = true;
    if (state.isSwitch) {
        state.raw = code.value;
        state.sample = calibration.IsPresent() ? ToSampInt(static_cast<std::uint32_t>(code.value)) : 0;
        return;
    }
    if (code.kind == ECode::Absolute) {
        state.accumulator = 0;
        state.packedMode = true;
    }
    if (!state.packedMode) {
        state.raw = code.value;
        state.sample = 0;
        return;
    }
    // The word only means its low 17 bits; wrapping keeps a long run of deltas defined.
    if (code.value != 0)
        state.accumulator = static_cast<std::int32_t>(static_cast<std::uint32_t>(state.accumulator) +
                                                      static_cast<std::uint32_t>(code.value));
    state.raw = PackedRaw(state.accumulator);
    state.sample = calibration.IsPresent() ? calibration.SampleOfPacked(state.accumulator) : 0;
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

// A full packet of ten 6-bit delta codes, the shape nearly every packet of a fast sensor has: the leading
// bit of each code (positions 4, 10, ..., 58) is set.
constexpr int kShortDeltaBits = 6;
constexpr int kShortDeltasPerPacket = (kDataBits - kSequenceBits) / kShortDeltaBits;
constexpr std::uint64_t kShortDeltaPrefixes = [] {
    std::uint64_t prefixes = 0;
    for (int code = 0; code < kShortDeltasPerPacket; ++code)
        prefixes |= std::uint64_t{1} << (kDataBits - 1 - kSequenceBits - code * kShortDeltaBits);
    return prefixes;
}();

bool IsShortDeltaPacket(const SCanRecord& record, std::uint64_t packetBits)
{
    return record.length == SCanRecord::kDataSize && (packetBits & kShortDeltaPrefixes) == kShortDeltaPrefixes;
}

// The ten deltas of a short-delta packet, taken into the packed word of a synced sensor in packed mode:
// what the general reading does for such a packet, in a loop of its own.
void ApplyShortDeltas(std::uint64_t packetBits, const CSampleCalibration& calibration, SSampleParseState& state,
                      CSampleBatch& batch)
{
    state.valid = true;
    batch.Open(false, kShortDeltasPerPacket);
    std::uint32_t accumulator = static_cast<std::uint32_t>(state.accumulator);
    for (int code = 0; code < kShortDeltasPerPacket; ++code) {
        const int valueShift = kDataBits - kSequenceBits - (code + 1) * kShortDeltaBits;
        accumulator += static_cast<std::uint32_t>(
            SignExtend(static_cast<std::uint32_t>(packetBits >> valueShift) & 0x1F, kShortDeltaBits - 1));
        const auto word = static_cast<std::int32_t>(accumulator);
        state.raw = PackedRaw(word);
        state.sample = calibration.SampleOfPacked(word);
        batch.Put(state.raw, state.sample);
    }
    state.accumulator = static_cast<std::int32_t>(accumulator);
    state.samplesSince += kShortDeltasPerPacket;
}

void DecodeBitStream(const SCanRecord& record, std::optional<std::int32_t> expected,
                     const CSampleCalibration& calibration, SSampleParseState& state, CSampleBatch& batch)
{
    const std::int32_t seq = record.data[0] >> kSequenceBits;
    const std::uint64_t packetBits = PacketBits(record);
    const int total = 8 * record.length;
    state.isSwitch = false;
    if (total <= kSequenceBits)
        return;
    if (state.synced && state.packedMode && calibration.IsPresent() && IsShortDeltaPacket(record, packetBits)) {
        ApplyShortDeltas(packetBits, calibration, state, batch);
        return;
    }
    bool unsynced = !state.synced;
    bool syncedHere = false;
    int pos = kSequenceBits;
    do {
        if (pos >= kDataBits) {
            ++state.samplesSince;
            return;
        }
        const SCode code = ReadCode(packetBits, pos);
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
    : m_bitmapSamples{ToSampInt(BitmapValueOf(calibration, 0)), ToSampInt(BitmapValueOf(calibration, 1))}
{
    if (calibration != nullptr)
        m_values.emplace(*calibration);
}

std::int32_t CSampleCalibration::WorkOutPacked(std::uint32_t index) const
{
    std::unique_ptr<std::int32_t[]>& known = m_packedSamples[index / kMantissaCount];
    if (known == nullptr) {
        known = std::make_unique_for_overwrite<std::int32_t[]>(kMantissaCount);
        std::fill_n(known.get(), kMantissaCount, kUnknownSample);
    }
    // The calibration reads the count as unsigned, as the hardware's counts are.
    const auto raw = static_cast<std::uint32_t>(PackedRaw(static_cast<std::int32_t>(index)));
    const std::int32_t sample = ToSampInt(m_values->ValueOf(raw));
    known[index % kMantissaCount] = sample;
    return sample;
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
    // The samples are decoded in a copy of the state that can live in registers. The sink, which the batch
    // may call meanwhile, moves only the sensor's time cursor, which is therefore not copied back.
    SSampleParseState decoding = state;
    if (IsSwitchBitmap(record))
        EmitBitmap(record, calibration, decoding, batch);
    else
        DecodeBitStream(record, expected, calibration, decoding, batch);
    decoding.cursorMs = state.cursorMs;
    state = decoding;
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
