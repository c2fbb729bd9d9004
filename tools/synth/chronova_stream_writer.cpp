/*
 * Codes a sample stream into 16-bit words by differences and lays the words into a chain of
 * sectors. EncodeStreamWords keeps the previous sample, starting at 0, and at each step takes the
 * first of four, three or two differences that fit, else one sample whole. WriteStream then stores
 * the words big-endian, 126 to a sector, links each full sector to the next and describes the
 * chain in the descriptor it returns.
 */
#include "synth/chronova_stream_writer.h"

#include "core/byte_order.h"

#include <cstdlib>

namespace rlx {

namespace {

// 126 words fill bytes 0 to 251, clear of the link at 254.
constexpr std::size_t kWordsPerSector = 126;
constexpr std::size_t kNextLinkOffset = 254;

// A difference as a sign bit and magnitude of width bits in all; none when it does not fit.
bool FitsDelta(std::int32_t difference, int width)
{
    // Sign and magnitude: width 4 leaves three magnitude bits, so -7 to 7 fits.
    return std::abs(difference) < (1 << (width - 1));
}

std::uint16_t Delta(std::int32_t difference, int width)
{
    // -5 at width 4 gives sign 8 | 5 = 13.
    const std::uint32_t sign = difference < 0 ? 1u << (width - 1) : 0u;
    return static_cast<std::uint16_t>(sign | static_cast<std::uint32_t>(std::abs(difference)));
}

// Whether the count samples from first are there and each differs from the one before by what widths allow.
bool Fits(std::span<const std::int32_t> samples, std::size_t first, std::int32_t previous,
          std::initializer_list<int> widths)
{
    // Too few samples are left for this shape.
    if (first + widths.size() > samples.size())
        return false;
    std::size_t index = first;
    for (const int width : widths) {
        if (!FitsDelta(samples[index] - previous, width))
            return false;
        previous = samples[index++];
    }
    return true;
}

} // namespace

std::vector<std::uint16_t> EncodeStreamWords(std::span<const std::int32_t> samples)
{
    std::vector<std::uint16_t> words;
    std::int32_t previous = 0;
    std::size_t index = 0;
    const auto difference = [&](int width) {
        const std::uint16_t delta = Delta(samples[index] - previous, width);
        previous = samples[index++];
        return delta;
    };
    while (index < samples.size()) {
        // Top bits 110, then differences of 4, 3, 3 and 3 bits.
        if (Fits(samples, index, previous, {4, 3, 3, 3})) {
            std::uint16_t word = 0xC000;
            word |= static_cast<std::uint16_t>(difference(4) << 9);
            word |= static_cast<std::uint16_t>(difference(3) << 6);
            word |= static_cast<std::uint16_t>(difference(3) << 3);
            word |= difference(3);
            words.push_back(word);
        } else if (Fits(samples, index, previous, {5, 5, 5})) {
            std::uint16_t word = 0;
            word |= static_cast<std::uint16_t>(difference(5) << 10);
            word |= static_cast<std::uint16_t>(difference(5) << 5);
            word |= difference(5);
            words.push_back(word);
        } else if (Fits(samples, index, previous, {7, 7})) {
            std::uint16_t word = 0x8000;
            word |= static_cast<std::uint16_t>(difference(7) << 7);
            word |= difference(7);
            words.push_back(word);
        } else {
            // Top bits 111 and the sample's low 13 bits, which also become the base for the next
            // difference.
            previous = samples[index++] & 0x1FFF;
            words.push_back(static_cast<std::uint16_t>(0xE000 | previous));
        }
    }
    return words;
}

std::array<std::uint8_t, 5> WriteStream(CChronovaImage& image, std::span<const std::uint16_t> words)
{
    std::array<std::uint8_t, 5> descriptor{};
    std::optional<SLocation> current;
    std::size_t inSector = 0;
    for (std::size_t index = 0; index < words.size(); ++index) {
        // A new sector is opened for the first word and for every 127th.
        if (!current || inSector == kWordsPerSector) {
            const std::optional<SLocation> next = image.Allocate();
            // When memory runs out the remaining words are dropped, and the descriptor describes
            // the sectors already written.
            if (!next)
                break;
            if (current)
                WriteLocation(image.Sector(*current), kNextLinkOffset, *next);
            else
                WriteLocation(descriptor, 3, *next);
            current = next;
            inSector = 0;
        }
        WriteBE16(image.Sector(*current), 2 * inSector, words[index]);
        ++inSector;
    }
    if (current) {
        // The last used byte: a full sector of 126 words gives 251, a single word gives 1.
        descriptor[0] = static_cast<std::uint8_t>(2 * inSector - 1);
        // Bytes 1 and 2 take the final sector; bytes 3 and 4 took the first.
        WriteLocation(descriptor, 1, *current);
    }
    return descriptor;
}

} // namespace rlx
