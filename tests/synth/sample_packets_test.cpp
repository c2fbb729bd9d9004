#include "synth/sample_packets.h"
#include "synth/synth_noise.h"

#include <gtest/gtest.h>

#include <vector>

namespace rlx {
namespace {

using TBytes = std::vector<std::uint8_t>;

TBytes DataOf(const SCanRecord& record)
{
    return {record.data.begin(), record.data.begin() + record.length};
}

SEncodedSensor Encode(std::span<const std::uint16_t> words, int intervalMs = 1, int flushCount = 0,
                      SDeliveryFaults faults = {})
{
    CSynthNoise noise(1);
    return EncodeCodeStream({11, intervalMs, flushCount}, words, faults, noise);
}

TEST(CodeStream, FirstPacketSyncsThenSendsTheAbsoluteWordAndDeltas)
{
    // Sequence 0, sync timestamp of block 0, the absolute word 0x2123, then the 5-bit delta -3:
    // 0000 00000001 100000000000 0001 0010000100100011 1 11101, zero-padded to whole bytes.
    const std::vector<std::uint16_t> words{0x2123, 0x2120};
    const SEncodedSensor encoded = Encode(words);
    ASSERT_EQ(encoded.packets.size(), 1u);
    EXPECT_EQ(encoded.packets[0].record.identifier, 0x040B);
    EXPECT_EQ(DataOf(encoded.packets[0].record), (TBytes{0x00, 0x18, 0x00, 0x12, 0x12, 0x3F, 0x40}));
    EXPECT_EQ(encoded.packets[0].sentMs, 1);
    EXPECT_EQ(encoded.delivered, words);
}

struct SDeltaCase {
    const char* name;
    int delta;
    TBytes tail; // the bytes from byte 5 on
};

class DeltaCodeTest : public ::testing::TestWithParam<SDeltaCase> {};

TEST_P(DeltaCodeTest, ShortestCodeForTheDifference)
{
    // Before the code: sequence, sync timestamp and the absolute word 0x1000 take 44 bits.
    const std::vector<std::uint16_t> words{0x1000, static_cast<std::uint16_t>(0x1000 + GetParam().delta)};
    const SEncodedSensor encoded = Encode(words);
    ASSERT_EQ(encoded.packets.size(), 1u);
    TBytes expected{0x00, 0x18, 0x00, 0x11, 0x00};
    expected.insert(expected.end(), GetParam().tail.begin(), GetParam().tail.end());
    EXPECT_EQ(DataOf(encoded.packets[0].record), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeltaCodeTest,
    ::testing::Values(SDeltaCase{"Largest5Bit", 15, {0x0B, 0xC0}},              // 1 01111
                      SDeltaCase{"Smallest5Bit", -16, {0x0C, 0x00}},            // 1 10000
                      SDeltaCase{"Smallest9Bit", 16, {0x02, 0x10}},             // 001 000010000
                      SDeltaCase{"Lowest9Bit", -256, {0x03, 0x00}},             // 001 100000000
                      SDeltaCase{"Smallest13Bit", 256, {0x04, 0x20, 0x00}},     // 01 0000100000000
                      SDeltaCase{"Largest13Bit", 4095, {0x05, 0xFF, 0xE0}},     // 01 0111111111111
                      SDeltaCase{"Lowest13Bit", -4096, {0x06, 0x00, 0x00}},     // 01 1000000000000
                      SDeltaCase{"TooFarForADelta", 4096, {0x01, 0x20, 0x00}}), // 0001 0010000000000000
    [](const ::testing::TestParamInfo<SDeltaCase>& testCase) { return std::string(testCase.param.name); });

TEST(CodeStream, TimestampsEveryQuarterSecondWithSyncEverySecond)
{
    // One sample per packet every 50 ms: the packet at 250 ms carries a plain timestamp, the one at
    // 1000 ms a sync; the others only their sequence and a zero delta (1 00000).
    const std::vector<std::uint16_t> words(21, 0x0100);
    const SEncodedSensor encoded = Encode(words, 50, 1);
    ASSERT_EQ(encoded.packets.size(), 21u);
    EXPECT_EQ(DataOf(encoded.packets[1].record), (TBytes{0x18, 0x00}));
    EXPECT_EQ(DataOf(encoded.packets[4].record), (TBytes{0x48, 0x00}));
    // Sequence 5, timestamp of block 0 without sync, delta 0.
    EXPECT_EQ(DataOf(encoded.packets[5].record), (TBytes{0x50, 0x10, 0x00, 0x80}));
    // Sequence 4 (20 mod 16), sync timestamp of block 1, delta 0.
    EXPECT_EQ(DataOf(encoded.packets[20].record), (TBytes{0x40, 0x18, 0x01, 0x80}));
    EXPECT_EQ(encoded.packets[20].sentMs, 1000);
}

TEST(CodeStream, PacketsHoldWhatFitsInEightBytes)
{
    // After the first packet (44 bits of sync and absolute word, then three 6-bit deltas) each packet
    // holds its sequence and ten 6-bit deltas.
    const std::vector<std::uint16_t> words(24, 0x0200);
    const SEncodedSensor encoded = Encode(words);
    ASSERT_EQ(encoded.packets.size(), 3u);
    EXPECT_EQ(encoded.packets[0].sentMs, 3);
    EXPECT_EQ(encoded.packets[1].sentMs, 13);
    EXPECT_EQ(encoded.packets[1].record.data[0] >> 4, 4);
    EXPECT_EQ(encoded.packets[2].record.data[0] >> 4, 14);
    EXPECT_EQ(encoded.lostPackets + encoded.repeatedPackets, 0);
}

TEST(CodeStream, LostPacketsReadAsTheSampleBeforeThem)
{
    std::vector<std::uint16_t> words(20000);
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = static_cast<std::uint16_t>(1000 + i % 500);
    const SEncodedSensor encoded = Encode(words, 1, 0, {true, false});
    ASSERT_GT(encoded.lostPackets, 0);
    ASSERT_EQ(encoded.delivered.size(), words.size());
    std::size_t held = 0;
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (encoded.delivered[i] == words[i])
            continue;
        EXPECT_EQ(encoded.delivered[i], encoded.delivered[i - 1]) << i;
        ++held;
    }
    EXPECT_GT(held, 0u);
}

TEST(SwitchBitmaps, StatesMostSignificantFirstAfterTheMarker)
{
    // Sequence 0, zero nibble, marker 001, then 13 states: 5 in the second byte, 8 in the third.
    const std::vector<std::uint8_t> states{1, 0, 1, 0, 1, 1, 0, 1, 0, 0, 0, 0, 0};
    CSynthNoise noise(1);
    const SEncodedSensor encoded = EncodeSwitchBitmaps({13, 1, 0}, states, {}, noise);
    ASSERT_EQ(encoded.packets.size(), 1u);
    EXPECT_EQ(encoded.packets[0].record.identifier, 0x040D);
    EXPECT_EQ(DataOf(encoded.packets[0].record), (TBytes{0x00, 0x35, 0xA0}));
}

TEST(SwitchBitmaps, LastPacketPaddedWithTheLastState)
{
    // 53 states fill a packet; the 7 left need a packet of 13, so 6 more "on" states follow.
    std::vector<std::uint8_t> states(60, 0);
    states.back() = 1;
    CSynthNoise noise(1);
    const SEncodedSensor encoded = EncodeSwitchBitmaps({13, 5, 0}, states, {}, noise);
    ASSERT_EQ(encoded.packets.size(), 2u);
    EXPECT_EQ(encoded.packets[0].record.length, 8);
    EXPECT_EQ(encoded.packets[0].sentMs, 52 * 5);
    // Sequence 53 mod 16 = 5; states 53 to 65: 0 0 0 0 0 | 0 1 1 1 1 1 1 1.
    EXPECT_EQ(DataOf(encoded.packets[1].record), (TBytes{0x50, 0x20, 0x7F}));
    ASSERT_EQ(encoded.delivered.size(), 66u);
    EXPECT_EQ(encoded.delivered[65], 1);
}

} // namespace
} // namespace rlx
