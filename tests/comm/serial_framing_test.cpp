/*
 * Tests the serial link's byte-level pieces: escaping of single bytes, framing a 256-byte block,
 * the receiver that rebuilds blocks from a byte stream, parsing of the anthem header, and building
 * the speed and write-byte commands. Frames come from FrameBlock and go back through a
 * CBlockReceiver fed one byte at a time, so framing and receiving are checked against each other.
 * FeedAll drops None events, so each expected list holds only the events that end a block or
 * report a prompt. Each case uses a fresh receiver, so no partial block carries over from one line
 * to the next.
 */
#include "comm/serial_framing.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace rlx {
namespace {

using TBytes = std::vector<std::uint8_t>;
using EEvent = CBlockReceiver::EEvent;

// Copies the text byte for byte, so ParseAnthem can be fed the same kind of vector that comes off
// the line.
TBytes Bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

TEST(SerialFramingTest, BytesTravelEscaped)
{
    struct SCase {
        std::uint8_t byte;
        TBytes line;
    };
    // Each byte goes out in one of three ways: as itself, as a single substitute byte, or as 1
    // followed by itself. The expected line is what AppendEscaped appends to an empty vector.
    const SCase cases[] = {
        {0, {6}},  {1, {1, 1}}, {3, {1, 3}}, {6, {1, 6}},  {7, {7}},     {17, {2}},
        {19, {3}}, {62, {4}},   {190, {5}},  {'Y', {'Y'}}, {189, {189}}, {255, {255}},
    };
    for (const SCase& c : cases) {
        TBytes line;
        AppendEscaped(line, c.byte);
        EXPECT_EQ(line, c.line) << int(c.byte);
    }
}

// A block of 256 data bytes: every byte value once, so that every escape is exercised.
std::array<std::uint8_t, kSerialBlockSize> EveryByteValue()
{
    std::array<std::uint8_t, kSerialBlockSize> data{};
    std::iota(data.begin(), data.end(), std::uint8_t{0});
    return data;
}

// Feeds line to a fresh receiver; the events it gave, None left out.
std::vector<EEvent> FeedAll(CBlockReceiver& receiver, const TBytes& line)
{
    std::vector<EEvent> events;
    for (const std::uint8_t byte : line)
        if (const EEvent event = receiver.Feed(byte); event != EEvent::None)
            events.push_back(event);
    return events;
}

TEST(SerialFramingTest, AFramedBlockComesBackWhole)
{
    const auto data = EveryByteValue();
    const TBytes line = FrameBlock(data);
    // Neither flow-control byte, nor the prompt, nor the end marker appear before the end marker.
    const auto marker = std::find(line.begin(), line.end(), kBlockEndMarker);
    // find returns the first end marker, and that one sits second to last. So no earlier marker
    // exists, and the only byte after it is the checksum.
    ASSERT_NE(marker, line.end());
    EXPECT_EQ(line.end() - marker, 2);
    for (const std::uint8_t special : {kXon, kXoff, kHardwarePrompt})
        EXPECT_EQ(std::find(line.begin(), line.end(), special), line.end()) << int(special);

    CBlockReceiver receiver;
    // A good line gives exactly one GoodBlock. Block() then holds all 256 decoded bytes, and
    // IsEmpty shows that no partial state is left behind.
    EXPECT_EQ(FeedAll(receiver, line), std::vector<EEvent>{EEvent::GoodBlock});
    EXPECT_TRUE(std::equal(data.begin(), data.end(), receiver.Block().begin()));
    EXPECT_TRUE(receiver.IsEmpty());
}

TEST(SerialFramingTest, DamagedBlocksAreToldApart)
{
    const auto data = EveryByteValue();
    const TBytes good = FrameBlock(data);
    // The last two bytes are the end marker and the checksum, so the marker sits at size - 2.
    const std::size_t markerAt = good.size() - 2;
    // Each case is the good line with one edit, so any BadBlock is due to that edit alone.
    auto edited = [&](auto edit) {
        TBytes line = good;
        edit(line);
        return line;
    };
    struct SCase {
        const char* name;
        TBytes line;
        std::vector<EEvent> events;
    };
    // An early end marker gives two BadBlocks: one for the short block it ends, and one at the
    // real marker. A prompt inside the data is reported at once, and the block it broke still ends
    // in a BadBlock.
    const SCase cases[] = {
        {"255 bytes before the end marker", edited([](TBytes& l) { l.erase(l.begin() + 200); }), {EEvent::BadBlock}},
        {"257 bytes before the end marker",
         edited([](TBytes& l) { l.insert(l.begin() + 200, 'a'); }),
         {EEvent::BadBlock}},
        {"wrong checksum",
         edited([&](TBytes& l) { l.back() = static_cast<std::uint8_t>(l.back() + 1); }),
         {EEvent::BadBlock}},
        {"end marker too early",
         edited([](TBytes& l) { l[100] = kBlockEndMarker; }),
         {EEvent::BadBlock, EEvent::BadBlock}},
        {"prompt in the data", edited([](TBytes& l) { l[100] = kHardwarePrompt; }), {EEvent::Prompt, EEvent::BadBlock}},
        {"prompt instead of the checksum", edited([](TBytes& l) { l.back() = kHardwarePrompt; }), {EEvent::Prompt}},
        {"escaped end marker is data",
         edited([&](TBytes& l) {
             // The pair goes in just before the real marker. Taken as one escaped data byte, it
             // makes the block 257 bytes long.
             l.insert(l.begin() + markerAt, {1, 190});
         }),
         {EEvent::BadBlock}},
        {"a thousand bytes without end marker",
         edited([&](TBytes& l) { l.insert(l.begin(), 1000, 'a'); }),
         {EEvent::BadBlock}},
    };
    for (const SCase& c : cases) {
        CBlockReceiver receiver;
        EXPECT_EQ(FeedAll(receiver, c.line), c.events) << c.name;
    }
}

// A block is overdue once it can no longer be a block still arriving: the hardware is waiting for an
// answer to it.
TEST(SerialFramingTest, ABlockIsOverdueOnceItsEndHasCome)
{
    const TBytes line = FrameBlock(EveryByteValue());
    struct SCase {
        std::size_t fed;
        bool empty;
        bool overdue;
    };
    // Ten bytes are still a block arriving. Once every data byte is in, the block is overdue, with
    // or without its end marker.
    const SCase cases[] = {
        {0, true, false},
        {10, false, false},
        {line.size() - 2, false, true}, // all data, no end marker
        {line.size() - 1, false, true}, // end marker, no checksum
    };
    for (const SCase& c : cases) {
        CBlockReceiver receiver;
        // No prefix of a good line completes a block, so every Feed must answer None.
        for (std::size_t i = 0; i < c.fed; ++i)
            ASSERT_EQ(receiver.Feed(line[i]), EEvent::None);
        EXPECT_EQ(receiver.IsEmpty(), c.empty) << c.fed;
        EXPECT_EQ(receiver.IsOverdue(), c.overdue) << c.fed;
    }
}

TEST(SerialFramingTest, TheAnthemNamesSchemaSamplesAndBlocks)
{
    // The arguments are the schema, the sample count and the block count, in the order they appear
    // in the text.
    const std::string anthem = AnthemText(70, 123456, 4096);
    EXPECT_EQ(anthem, "!d Schema: 70\r\nNo. Samples: 123456\r\nNo. Blocks: 4096\r\n");

    struct SCase {
        const char* name;
        std::string received;
        std::optional<std::int64_t> blocks;
        std::size_t trailing; // bytes after the anthem: the data
    };
    // dataStart is the index just past the anthem's last line end. A leading echo byte is skipped,
    // and a block count too large for int64 saturates to its maximum instead of failing.
    const SCase cases[] = {
        {"followed by data", anthem + "\x06\x06", 4096, 2},
        {"after an echo", "B" + anthem, 4096, 0},
        {"line end missing", anthem.substr(0, anthem.size() - 2), std::nullopt, 0},
        {"block count missing", "!d Schema: 70\r\nNo. Samples: 12\r\nNo. Blocks: \r\n", std::nullopt, 0},
        {"something else", std::string(70, 'x'), std::nullopt, 0},
        {"absurd count", "!d Schema: 70\r\nNo. Samples: 1\r\nNo. Blocks: 99999999999999999999999\r\n",
         std::numeric_limits<std::int64_t>::max(), 0},
    };
    for (const SCase& c : cases) {
        const std::optional<SAnthem> parsed = ParseAnthem(Bytes(c.received));
        ASSERT_EQ(parsed.has_value(), c.blocks.has_value()) << c.name;
        if (!parsed)
            continue;
        EXPECT_EQ(parsed->schema, 70) << c.name;
        EXPECT_EQ(parsed->blocks, *c.blocks) << c.name;
        // Bytes after the anthem are the data, so the data starts trailing bytes before the end of
        // what was received.
        EXPECT_EQ(parsed->dataStart, c.received.size() - c.trailing) << c.name;
    }
}

TEST(SerialFramingTest, CommandsCarryEscapedArguments)
{
    // 57600 baud's code 17 is XON, so it travels as the single byte 2.
    EXPECT_EQ(SpeedCommand(*SpeedCode(57600)), (TBytes{'B', 2}));
    // Code 49 is not a special byte, so it goes out unescaped.
    EXPECT_EQ(SpeedCommand(*SpeedCode(9600)), (TBytes{'B', 49}));
    // No code exists for 38400 baud.
    EXPECT_EQ(SpeedCode(38400), std::nullopt);
    // SpeedOfCode must undo SpeedCode for every supported speed.
    for (const int baud : {9600, 14400, 28800, 57600, 115200})
        EXPECT_EQ(SpeedOfCode(*SpeedCode(baud)), baud);

    // Byte 0x102 set to 0: page 1 (high 0, low 1), 0, offset 2, value 0.
    EXPECT_EQ(WriteByteCommand(0x102, 0), (TBytes{'D', 6, 1, 1, 6, 1, 2, 6}));
    // 1023 is 0x3FF: page high 0 goes out as 6, page low 3 as 1 3, then the zero as 6, offset 255
    // as itself, and 'F' unchanged.
    EXPECT_EQ(WriteByteCommand(1023, 'F'), (TBytes{'D', 6, 1, 3, 6, 255, 'F'}));
}

} // namespace
} // namespace rlx
