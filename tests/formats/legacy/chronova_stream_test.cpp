/*
 * Tests the Chronova sample stream: DecodeStreamWord turns one 16-bit word into one to four
 * samples by its prefix coding, ReadStreamDescriptor reads a stream's last byte and its final and
 * first sectors from a session, and ReadStream follows linked sectors from the first to the final
 * one. Sectors live in a CChronovaSectorImage whose reader counts every read, so tests can check
 * how many sectors were read and how a stream ends when it is empty, broken or unreadable.
 * ReadStream's second argument is a bound that the broken-chain test expects the reads not to
 * exceed.
 */
#include "formats/legacy/chronova_stream.h"

#include "chronova_sector_image.h"

#include <gtest/gtest.h>

#include <vector>

namespace rlx {
namespace {

// One coded word, the running previous value it starts from, and the samples it must append in
// order.
struct SWordCase {
    const char* name;
    std::uint16_t word;
    std::int32_t previous;
    std::vector<std::int32_t> samples;
};

class StreamWordTest : public ::testing::TestWithParam<SWordCase> {};

TEST_P(StreamWordTest, DecodesEveryCoding)
{
    const SWordCase& test = GetParam();
    std::vector<std::int32_t> samples{-7}; // a sample already there stays
    std::int32_t previous = test.previous;
    DecodeStreamWord(test.word, previous, samples);
    std::vector<std::int32_t> expected{-7};
    expected.insert(expected.end(), test.samples.begin(), test.samples.end());
    EXPECT_EQ(samples, expected);
    // previous must be left at the last sample appended, so that the next word continues from it.
    EXPECT_EQ(previous, test.samples.back());
}

// Deltas are sign and magnitude, the top bit of each field being the sign, so 100 is -0 and
// 1000010 is -2; a sum below zero is held at 0, and every word fills all 16 bits, as 110 plus one
// 4-bit and three 3-bit fields.
INSTANTIATE_TEST_SUITE_P(
    Codings, StreamWordTest,
    ::testing::Values(
        // 111: the 13-bit value itself, whatever came before.
        SWordCase{"Absolute", 0xE123, 4000, {291}},
        // 0: 00001 00001 00001.
        SWordCase{"ThreeFiveBitDeltas", 0x0421, 10, {11, 12, 13}},
        // 10: 0000011 (+3), 1000010 (-2).
        SWordCase{"TwoSevenBitDeltas", 0x8000 | (0x03 << 7) | 0x42, 5, {8, 6}},
        // 110: 0101 (+5), 110 (-2), 011 (+3), 100 (-0).
        SWordCase{"FourDeltas", 0xC000 | (0x5 << 9) | (0x6 << 6) | (0x3 << 3) | 0x4, 1, {6, 4, 7, 7}},
        // 0: 11111 (-15 from 3 stops at 0), 00010 (+2), 10001 (-1).
        SWordCase{"NegativeDeltaStopsAtZero", 0x7C51, 3, {0, 2, 1}},
        // 10: 1111111 (-63) from 10, then 0111111 (+63).
        SWordCase{"LargestSevenBitDeltas", 0x8000 | (0x7F << 7) | 0x3F, 10, {0, 63}}),
    [](const ::testing::TestParamInfo<SWordCase>& testCase) { return std::string(testCase.param.name); });

// kThird is never given sector bytes; it serves only as a link target or as a final sector the
// chain never reaches.
constexpr SLocation kFirst{1, 4};
constexpr SLocation kSecond{2, 0};
constexpr SLocation kThird{0, 9};

// Puts big-endian words at the start of a sector.
void PutWords(test::CChronovaSectorImage& image, SLocation location, const std::vector<std::uint16_t>& words)
{
    // High byte first, so 0xE123 lands as 0xE1 then 0x23.
    std::vector<std::uint8_t> bytes;
    for (const std::uint16_t word : words) {
        bytes.push_back(static_cast<std::uint8_t>(word >> 8));
        bytes.push_back(static_cast<std::uint8_t>(word));
    }
    // Two bytes per word from offset 0: 126 words fill bytes 0 to 251 and leave 252 to 255, the
    // link included, untouched.
    image.Put(location, 0, bytes);
}

TEST(ChronovaStreamTest, DescriptorNamesLastByteFinalAndFirstSector)
{
    // At offset 2 the descriptor reads the last byte 7, then the final location as block 2, sector
    // 9, then the first as block 1, sector 4: each location is a block byte followed by a sector
    // byte.
    const std::vector<std::uint8_t> session{0, 0, 7, 2, 9, 1, 4};
    const SStreamDescriptor descriptor = ReadStreamDescriptor(session, 2);
    EXPECT_EQ(descriptor.lastByte, 7);
    EXPECT_EQ(descriptor.final, (SLocation{2, 9}));
    EXPECT_EQ(descriptor.first, (SLocation{1, 4}));
    EXPECT_FALSE(descriptor.IsEmpty());
}

TEST(ChronovaStreamTest, FollowsLinksAndStopsAtTheFinalSectorsLastByte)
{
    test::CChronovaSectorImage image;
    // The first sector is full: 125 words of +1 +1 +1 after an absolute 100, its last bytes unused.
    std::vector<std::uint16_t> full(126, 0x0421);
    full[0] = 0xE000 | 100;
    PutWords(image, kFirst, full);
    // 0xFFFF in bytes 252 and 253 must not decode: the sample count below takes only 126 words
    // from a sector that is not the final one.
    image.Put(kFirst, 252, {0xFF, 0xFF});
    image.Link(kFirst, kSecond);
    // The final sector: two words used (bytes 0 to 3), a third one written but beyond the last byte.
    PutWords(image, kSecond, {0x8000 | (0x41 << 7) | 0x02, 0xE005, 0xE777});
    image.Link(kSecond, kThird);

    // Last byte 3 in the final sector kSecond covers bytes 0 to 3, the first two words, so 0xE777
    // is not decoded.
    const SStreamResult result = ReadStream({3, kSecond, kFirst}, 100, image.Reader());

    EXPECT_EQ(result.end, EStreamEnd::Complete);
    // One absolute sample, 125 words of three, then -1 and +2 from the two-delta word and 5 from
    // the absolute word: 379 in all.
    ASSERT_EQ(result.samples.size(), 1u + 125u * 3u + 2u + 1u);
    EXPECT_EQ(result.samples[0], 100);
    // Sample 375 is 100 plus 375 steps of +1.
    EXPECT_EQ(result.samples[375], 475);
    // -1 and +2 carry on from the first sector's last sample.
    EXPECT_EQ(result.samples[376], 474);
    EXPECT_EQ(result.samples[377], 476);
    EXPECT_EQ(result.samples[378], 5);
    // Only the two sectors of the chain are read; kSecond's link to kThird is not followed once
    // the final sector is done.
    EXPECT_EQ(image.reads, 2);
}

TEST(ChronovaStreamTest, EmptyStreamReadsNothing)
{
    test::CChronovaSectorImage image;
    PutWords(image, kFirst, {0xE001});
    // Last byte 0 with the same first and final sector counts as empty, so the 0xE001 at kFirst is
    // never read.
    const SStreamResult result = ReadStream({0, kFirst, kFirst}, 100, image.Reader());
    EXPECT_EQ(result.end, EStreamEnd::Complete);
    EXPECT_TRUE(result.samples.empty());
    EXPECT_EQ(image.reads, 0);
}

TEST(ChronovaStreamTest, LastByteBeyondTheWordsReadsTheWholeSector)
{
    test::CChronovaSectorImage image;
    std::vector<std::uint16_t> words(126, 0x0000);
    words[0] = 0xE00A;
    PutWords(image, kFirst, words);
    image.Put(kFirst, 252, {0xE0, 0x01}); // not words
    // A last byte of 255 lies past byte 251, yet decoding still stops after 126 words, so the
    // 0xE001 at 252 never becomes a sample.
    const SStreamResult result = ReadStream({255, kFirst, kFirst}, 100, image.Reader());
    EXPECT_EQ(result.samples.size(), 1u + 125u * 3u);
    // Zero words are three +0 deltas, so every sample after the absolute 10 stays 10.
    EXPECT_EQ(result.samples.back(), 10);
}

TEST(ChronovaStreamTest, BrokenChainsEndWithWhatWasRead)
{
    struct SCase {
        const char* name;
        SLocation linkOfSecond;
    };
    // Two ways a chain goes wrong: the second sector links back to the first, or links to (0, 0).
    for (const SCase& test : {SCase{"loop back to the first sector", kFirst}, SCase{"link to (0, 0)", SLocation{}}}) {
        SCOPED_TRACE(test.name);
        test::CChronovaSectorImage image;
        PutWords(image, kFirst, std::vector<std::uint16_t>(126, 0xE001));
        image.Link(kFirst, kSecond);
        PutWords(image, kSecond, std::vector<std::uint16_t>(126, 0xE002));
        image.Link(kSecond, test.linkOfSecond);
        // Sector (0, 0) exists and can be read, so a link to it must end the chain as broken
        // rather than as a failed read.
        image.Sector(SLocation{}).fill(0xE0);

        // The final sector kThird is never reached, and 40 bounds how many reads a loop can take.
        const SStreamResult result = ReadStream({9, kThird, kFirst}, 40, image.Reader());

        EXPECT_EQ(result.end, EStreamEnd::BrokenChain);
        EXPECT_LE(image.reads, 40);
        // Both sectors' 126 absolute words must be kept: 1 from the first sector, and 2 from index
        // 126 on.
        ASSERT_GE(result.samples.size(), 252u);
        EXPECT_EQ(result.samples[0], 1);
        EXPECT_EQ(result.samples[126], 2);
    }
}

TEST(ChronovaStreamTest, UnreadableSectorEndsTheStream)
{
    test::CChronovaSectorImage image;
    PutWords(image, kFirst, std::vector<std::uint16_t>(126, 0xE003));
    image.Link(kFirst, kSecond); // never written
    const SStreamResult result = ReadStream({9, kThird, kFirst}, 100, image.Reader());
    // kSecond holds no sector, so its read fails, yet the first sector's 126 samples of 3 are
    // still returned.
    EXPECT_EQ(result.end, EStreamEnd::ReadFailed);
    EXPECT_EQ(result.samples, std::vector<std::int32_t>(126, 3));
}

} // namespace
} // namespace rlx
