/*
 * Tests the Chronova stream word coding and synthesis: a hand-worked packing of ten samples, a
 * noisy walk of 5000 samples that must decode back exactly while using all four word codings, and,
 * for each edition, that the synthesised file depends only on the options and changes with the
 * seed.
 */
#include "synth/chronova_stream_writer.h"
#include "synth/chronova_synth.h"

#include "formats/legacy/chronova_stream.h"
#include "synth/synth_noise.h"

#include <gtest/gtest.h>

#include <set>

namespace rlx {
namespace {

TEST(ChronovaSynthTest, WordsPackAsManySamplesAsTheirDifferencesAllow)
{
    // 10 (too far from 0 for four small differences), 11, 12 in three; 13..16 in four small ones;
    // 56 and 0 in two; 8191 whole.
    const std::vector<std::int32_t> samples{10, 11, 12, 13, 14, 15, 16, 56, 0, 8191};
    // From 16, 56 is a rise of 40 and 0 a fall of 56, the two differences of the third word; the
    // second word's four three-bit fields each hold a difference of 1 for 13..16.
    const std::vector<std::uint16_t> words = EncodeStreamWords(samples);
    EXPECT_EQ(words, (std::vector<std::uint16_t>{0x2821, 0xC000 | (1 << 9) | (1 << 6) | (1 << 3) | 1,
                                                 0x8000 | (40 << 7) | 0x40 | 56, 0xFFFF}));
}

TEST(ChronovaSynthTest, WordsDecodeToTheSamples)
{
    CSynthNoise noise(5);
    std::vector<std::int32_t> samples;
    std::int32_t value = 4000;
    for (int i = 0; i < 5000; ++i) {
        // About one step in twenty is a large jump, the rest small, so the encoder meets both
        // close and far differences; the codings set below checks that every coding was chosen.
        const double step = noise.Unit() < 0.05 ? noise.Jitter(3000.0) : noise.Jitter(40.0);
        // Clamping to 0..8191 keeps every sample within the range whose top, 8191, is the
        // whole-value word 0xFFFF in the first test.
        value = std::clamp(value + static_cast<std::int32_t>(step), 0, 8191);
        samples.push_back(value);
    }
    std::vector<std::int32_t> decoded;
    // Decoding starts from 0, as encoding does; the first test's 10 is "too far from 0" for the
    // small-difference word.
    std::int32_t previous = 0;
    std::set<int> codings;
    for (const std::uint16_t word : EncodeStreamWords(samples)) {
        // The leading bits that name the coding: 0, 10, 110, 111.
        codings.insert(word < 0x8000 ? 0 : word < 0xC000 ? 0b10 : word < 0xE000 ? 0b110 : 0b111);
        // previous is carried from word to word, and each word appends the samples it holds to
        // decoded, so the whole list rebuilds in order.
        DecodeStreamWord(word, previous, decoded);
    }
    EXPECT_EQ(decoded, samples);
    EXPECT_EQ(codings, (std::set<int>{0, 0b10, 0b110, 0b111}));
}

TEST(ChronovaSynthTest, SameOptionsGiveTheSameFile)
{
    for (const EChronovaEdition edition :
         {EChronovaEdition::DragPro, EChronovaEdition::Drag, EChronovaEdition::Standard}) {
        const SChronovaSynthOptions options{edition, 5.0, 3, 2, 4};
        // Two calls with equal options are compared byte for byte; changing only the seed must
        // change the bytes.
        EXPECT_EQ(SynthesizeChronova(options).bytes, SynthesizeChronova(options).bytes);
        SChronovaSynthOptions other = options;
        other.seed = 4;
        EXPECT_NE(SynthesizeChronova(options).bytes, SynthesizeChronova(other).bytes);
    }
}

} // namespace
} // namespace rlx
