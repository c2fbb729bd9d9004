#include "synth/sample_packets.h"

#include "synth/synth_noise.h"

#include <algorithm>
#include <cassert>
#include <optional>

namespace rlx {
namespace {

constexpr int kPacketBits = 8 * static_cast<int>(SCanRecord::kDataSize);
constexpr int kSequenceModulo = 16;
constexpr double kLossChance = 1.0 / 150.0;
constexpr double kRepeatChance = 1.0 / 150.0;

// Timestamps count blocks of 16 samples in 11 bits; bit 11 marks a sync.
constexpr std::uint32_t kTimestampBlockMask = 0x7FF;
constexpr std::uint32_t kTimestampSync = 0x800;
constexpr std::int64_t kSyncEveryMs = 1000;
constexpr std::int64_t kTimestampEveryMs = 250;

// Bitmap packets: after the sequence nibble a zero nibble and the marker 001, then the states.
constexpr std::uint32_t kBitmapMarker = 0x001;
constexpr int kBitmapHeaderBits = 11;
constexpr std::size_t kMaxBitmapStates = kPacketBits - kBitmapHeaderBits;

// A code as it goes into the packet: the prefix and payload together, most significant bit first.
struct SCode {
    std::uint32_t bits = 0;
    int length = 0;
};

SCode TimestampCode(std::size_t firstSample, bool sync)
{
    const auto block = static_cast<std::uint32_t>(firstSample / kSequenceModulo) & kTimestampBlockMask;
    return {(0x01u << 12) | block | (sync ? kTimestampSync : 0u), 20};
}

SCode AbsoluteCode(std::uint16_t word)
{
    return {(0x1u << 16) | word, 20};
}

// The shortest delta code that carries the difference, or none when it needs the absolute word.
std::optional<SCode> DeltaCode(int delta)
{
    const auto twosComplement = [delta](int bits) { return static_cast<std::uint32_t>(delta) & ((1u << bits) - 1); };
    if (delta >= -16 && delta <= 15)
        return SCode{(0x1u << 5) | twosComplement(5), 6};
    if (delta >= -256 && delta <= 255)
        return SCode{(0x1u << 9) | twosComplement(9), 12};
    if (delta >= -4096 && delta <= 4095)
        return SCode{(0x1u << 13) | twosComplement(13), 15};
    return std::nullopt;
}

// The data bytes of one packet, filled most significant bit first.
class CPacketBits {
public:
    [[nodiscard]] bool Fits(int length) const { return m_used + length <= kPacketBits; }
    void Put(std::uint32_t bits, int length)
    {
        assert(Fits(length));
        for (int i = length - 1; i >= 0; --i) {
            if (((bits >> i) & 1u) != 0)
                m_data[static_cast<std::size_t>(m_used / 8)] |= static_cast<std::uint8_t>(0x80u >> (m_used % 8));
            ++m_used;
        }
    }
    void Put(const SCode& code) { Put(code.bits, code.length); }
    // Bits after the last code stay zero, which no code starts with: the decoder stops there.
    [[nodiscard]] SCanRecord Record(int sensorId) const
    {
        SCanRecord record;
        record.identifier = kSamplePacketBase | sensorId;
        record.length = static_cast<std::uint8_t>((m_used + 7) / 8);
        record.data = m_data;
        return record;
    }

private:
    std::array<std::uint8_t, SCanRecord::kDataSize> m_data{};
    int m_used = 0;
};

// Where the packets of one sensor go, and the faults on the way.
class CPacketSink {
public:
    CPacketSink(const SSensorStream& stream, const SDeliveryFaults& faults, CSynthNoise& noise, SEncodedSensor& out)
        : m_stream(stream), m_faults(faults), m_noise(noise), m_out(out)
    {
    }

    // Whether the packet with count samples after the previous one gets lost. The decoder sees a gap
    // only through the sequence nibble: the packet after a lost one must not carry the nibble of the
    // one before it, and a lost packet of 16 samples or more would not show at all. The first packet
    // (it carries the sync) is never lost, nor two in a row.
    [[nodiscard]] bool Loses(std::size_t count, bool anotherFollows)
    {
        const bool detectable = count < kSequenceModulo && (m_previousCount + count) % kSequenceModulo != 0;
        const bool lost = m_faults.gaps && anotherFollows && m_previousCount > 0 && !m_previousLost && detectable &&
                          m_noise.Unit() < kLossChance;
        m_previousLost = lost;
        if (lost)
            ++m_out.lostPackets;
        return lost;
    }

    void Deliver(const SCanRecord& record, std::size_t firstSample, std::size_t count)
    {
        const auto sentMs = static_cast<std::int64_t>(firstSample + count - 1) * m_stream.intervalMs;
        m_out.packets.push_back({record, sentMs});
        // A repeat that carries a multiple of 16 samples looks like new data to the decoder.
        if (m_faults.repeats && count % kSequenceModulo != 0 && m_noise.Unit() < kRepeatChance) {
            m_out.packets.push_back({record, sentMs});
            ++m_out.repeatedPackets;
        }
        m_previousCount = count;
    }

private:
    const SSensorStream& m_stream;
    const SDeliveryFaults& m_faults;
    CSynthNoise& m_noise;
    SEncodedSensor& m_out;
    std::size_t m_previousCount = 0;
    bool m_previousLost = false;
};

// The timestamp a code packet starting at firstSample carries, if any.
std::optional<SCode> DueTimestamp(const SSensorStream& stream, std::size_t firstSample,
                                  std::optional<std::size_t> previousFirst)
{
    const auto msOf = [&stream](std::size_t sample) { return static_cast<std::int64_t>(sample) * stream.intervalMs; };
    if (!previousFirst || msOf(firstSample) / kSyncEveryMs != msOf(*previousFirst) / kSyncEveryMs)
        return TimestampCode(firstSample, true);
    if (msOf(firstSample) / kTimestampEveryMs != msOf(*previousFirst) / kTimestampEveryMs)
        return TimestampCode(firstSample, false);
    return std::nullopt;
}

} // namespace

SEncodedSensor EncodeCodeStream(const SSensorStream& stream, std::span<const std::uint16_t> words,
                                const SDeliveryFaults& faults, CSynthNoise& noise)
{
    SEncodedSensor out;
    out.delivered.reserve(words.size());
    CPacketSink sink(stream, faults, noise, out);
    const auto perPacketLimit =
        stream.forceFlushCount > 0 ? static_cast<std::size_t>(stream.forceFlushCount) : words.size();
    std::optional<std::size_t> previousFirst;
    bool needAbsolute = true;
    std::size_t next = 0;
    while (next < words.size()) {
        const std::size_t first = next;
        CPacketBits bits;
        bits.Put(static_cast<std::uint32_t>(first % kSequenceModulo), 4);
        if (const std::optional<SCode> timestamp = DueTimestamp(stream, first, previousFirst))
            bits.Put(*timestamp);
        const bool startsAbsolute = needAbsolute;
        while (next < words.size() && next - first < perPacketLimit) {
            const std::optional<SCode> delta =
                next == first && startsAbsolute
                    ? std::nullopt
                    : DeltaCode(static_cast<int>(words[next]) - static_cast<int>(words[next - 1]));
            const SCode code = delta.value_or(AbsoluteCode(words[next]));
            if (!bits.Fits(code.length))
                break;
            bits.Put(code);
            ++next;
        }
        const std::size_t count = next - first;
        previousFirst = first;
        // Only a packet that another follows can be lost: the gap shows in the next one's sequence.
        if (sink.Loses(count, next < words.size())) {
            out.delivered.insert(out.delivered.end(), count, out.delivered.back());
            needAbsolute = true;
            continue;
        }
        out.delivered.insert(out.delivered.end(), words.begin() + static_cast<std::ptrdiff_t>(first),
                             words.begin() + static_cast<std::ptrdiff_t>(next));
        sink.Deliver(bits.Record(stream.sensorId), first, count);
        needAbsolute = false;
    }
    return out;
}

SEncodedSensor EncodeSwitchBitmaps(const SSensorStream& stream, std::span<const std::uint8_t> states,
                                   const SDeliveryFaults& faults, CSynthNoise& noise)
{
    SEncodedSensor out;
    out.delivered.assign(states.begin(), states.end());
    CPacketSink sink(stream, faults, noise, out);
    std::size_t next = 0;
    while (next < states.size()) {
        // A packet holds 5 states in its second byte and 8 in each further byte: the last one is padded
        // with the last state up to its whole bytes.
        const std::size_t remaining = states.size() - next;
        const std::size_t extraBytes = remaining <= 5 ? 0 : (std::min(remaining, kMaxBitmapStates) - 5 + 7) / 8;
        const std::size_t count = 5 + 8 * extraBytes;
        out.delivered.resize(std::max(out.delivered.size(), next + count), out.delivered.back());

        CPacketBits bits;
        bits.Put(static_cast<std::uint32_t>(next % kSequenceModulo), 4);
        bits.Put(0, 4);
        bits.Put(kBitmapMarker, 3);
        for (std::size_t i = next; i < next + count; ++i)
            bits.Put(out.delivered[i] != 0 ? 1u : 0u, 1);
        sink.Deliver(bits.Record(stream.sensorId), next, count);
        next += count;
    }
    return out;
}

} // namespace rlx
