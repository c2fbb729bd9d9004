#include "formats/legacy/chronova_stream.h"

#include "core/byte_order.h"

#include <algorithm>
#include <array>

namespace rlx {

namespace {

// Bytes 0 to 251 of a data sector hold words; 254 and 255 link to the next sector.
constexpr std::size_t kWordsPerSector = 126;
constexpr std::size_t kNextLinkOffset = 254;

// Adds one difference of the given width (a sign bit, then the magnitude) to the previous sample.
void AppendDelta(std::uint32_t bits, int width, std::int32_t& previous, std::vector<std::int32_t>& samples)
{
    const std::uint32_t signBit = 1u << (width - 1);
    const auto magnitude = static_cast<std::int32_t>(bits & (signBit - 1));
    previous = (bits & signBit) ? std::max(previous - magnitude, 0) : previous + magnitude;
    samples.push_back(previous);
}

std::uint32_t BitField(std::uint16_t word, int highBit, int width)
{
    return (static_cast<std::uint32_t>(word) >> (highBit - width + 1)) & ((1u << width) - 1);
}

} // namespace

SStreamDescriptor ReadStreamDescriptor(std::span<const std::uint8_t> session, std::size_t offset)
{
    return {session[offset], ReadLocation(session, offset + 1), ReadLocation(session, offset + 3)};
}

void DecodeStreamWord(std::uint16_t word, std::int32_t& previous, std::vector<std::int32_t>& samples)
{
    if ((word & 0x8000) == 0) { // 0: three 5-bit differences
        for (const int highBit : {14, 9, 4})
            AppendDelta(BitField(word, highBit, 5), 5, previous, samples);
    } else if ((word & 0x4000) == 0) { // 10: two 7-bit differences
        for (const int highBit : {13, 6})
            AppendDelta(BitField(word, highBit, 7), 7, previous, samples);
    } else if ((word & 0x2000) == 0) { // 110: one 4-bit, then three 3-bit differences
        AppendDelta(BitField(word, 12, 4), 4, previous, samples);
        for (const int highBit : {8, 5, 2})
            AppendDelta(BitField(word, highBit, 3), 3, previous, samples);
    } else { // 111: the sample itself
        previous = word & 0x1FFF;
        samples.push_back(previous);
    }
}

SStreamResult ReadStream(const SStreamDescriptor& descriptor, std::int64_t sectorBound,
                         const ChronovaSectorReader& readSector)
{
    SStreamResult result;
    if (descriptor.IsEmpty())
        return result;
    std::array<std::uint8_t, kChronovaSectorSize> sector{};
    std::int32_t previous = 0;
    SLocation location = descriptor.first;
    for (std::int64_t visited = 0;; ++visited) {
        // A chain of distinct sectors ends within the image, and the header is never a data sector.
        if (visited >= sectorBound || (visited > 0 && location.IsNone())) {
            result.end = EStreamEnd::BrokenChain;
            return result;
        }
        if (!readSector(location, sector)) {
            result.end = EStreamEnd::ReadFailed;
            return result;
        }
        const bool isFinal = location == descriptor.final;
        const std::size_t words =
            isFinal ? std::min<std::size_t>((descriptor.lastByte + 1u) / 2, kWordsPerSector) : kWordsPerSector;
        for (std::size_t word = 0; word < words; ++word)
            DecodeStreamWord(ReadBE16(sector, 2 * word), previous, result.samples);
        if (isFinal)
            return result;
        location = ReadLocation(sector, kNextLinkOffset);
    }
}

} // namespace rlx
