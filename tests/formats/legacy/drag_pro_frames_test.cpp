/*
 * Tests DecodeDragProFrames, which reads a DragPro session as frames of bit-packed readings over
 * linked sectors and hands each reading to a callback with its row and frame. A cleared bit in the
 * source's two recorded bytes marks an input as recorded, and the RPM group and two analog groups
 * are active when any input in them is. Helpers put a CBitString into one sector and collect the
 * callback's readings, and the tests cover absolute and difference frames, per-group flags, the
 * demonstration layout, frames split between sectors, and each way a chain or the data ends. The
 * result reports why decoding stopped, where, and how many frames completed.
 */
#include "formats/legacy/drag_pro_frames.h"

#include "chronova_sector_image.h"

#include <gtest/gtest.h>

#include <vector>

namespace rlx {
namespace {

// Row indexes in frame order.
constexpr std::size_t kSwitch1 = 0;
constexpr std::size_t kSwitch2 = 1;
constexpr std::size_t kEngine = 2;
constexpr std::size_t kDriveshaft = 3;
constexpr std::size_t kInputShaft = 4;
// Analog input n is row kAnalog1 + n - 1, so rows 5 to 17 carry inputs 1 to 13, cids 6 to 18.
constexpr std::size_t kAnalog1 = 5;

// kElsewhere is never given sector bytes, so any read of it fails.
constexpr SLocation kFirst{0, 2};
constexpr SLocation kSecond{1, 0};
constexpr SLocation kElsewhere{3, 7};

// One callback call; the defaulted == lets whole sequences of readings be compared.
struct SReading {
    std::size_t row;
    std::int32_t reading;
    std::int32_t frame;
    bool operator==(const SReading&) const = default;
};

// gtest finds PrintTo by argument lookup in this namespace and uses it to show readings in failure
// messages.
void PrintTo(const SReading& reading, std::ostream* out)
{
    *out << "{row " << reading.row << ", " << reading.reading << ", frame " << reading.frame << "}";
}

struct SDecoded {
    SDragProDecodeResult result;
    std::vector<SReading> readings;

    // The readings of one row, in order.
    std::vector<std::int32_t> Of(std::size_t row) const
    {
        std::vector<std::int32_t> values;
        for (const SReading& reading : readings) {
            if (reading.row == row)
                values.push_back(reading.reading);
        }
        return values;
    }
};

// Records every reading in callback order and passes the read bound, 100 unless a test gives its
// own.
SDecoded Decode(const SDragProFrameSource& source, test::CChronovaSectorImage& image, std::int64_t bound = 100)
{
    SDecoded decoded;
    decoded.result = DecodeDragProFrames(source, bound, image.Reader(),
                                         [&decoded](std::size_t row, std::int32_t reading, std::int32_t frame) {
                                             decoded.readings.push_back({row, reading, frame});
                                         });
    return decoded;
}

// A session in one sector whose data bytes are bits.
SDragProFrameSource OneSector(test::CChronovaSectorImage& image, const test::CBitString& bits, std::uint8_t inputs,
                              std::uint8_t analogs, std::int32_t frames)
{
    const std::vector<std::uint8_t> bytes = bits.Bytes();
    image.Put(kFirst, 0, bytes);
    // kFirst is both first and final sector, and the last data byte is the last byte the bits
    // fill: 36 bits take five bytes, so it is 4.
    return {{inputs, analogs}, kFirst, kFirst, static_cast<std::uint8_t>(bytes.size() - 1), frames, false};
}

TEST(DragProFramesTest, RowsFollowTheChannelTable)
{
    // Rows come in frame order: the two switches, engine, driveshaft, input shaft, then analog
    // inputs 1 to 13.
    const std::span<const SDragProRow> rows = DragProRows();
    std::vector<std::int32_t> cids;
    for (const SDragProRow& row : rows)
        cids.push_back(row.cid);
    EXPECT_EQ(cids, (std::vector<std::int32_t>{38, 39, 1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}));
    // Inputs 9 to 13 each have their own enable bit, 4 down to 0.
    const SDragProRecorded onlyInput11{0xFF, 0xFB};
    for (const SDragProRow& row : rows)
        EXPECT_EQ(onlyInput11.IsRecorded(row), row.cid == 16) << row.cid;
}

TEST(DragProFramesTest, GroupsAreActiveWhenOneOfTheirInputsIsRecorded)
{
    struct SCase {
        std::uint8_t inputs, analogs;
        bool rpm, analogA, analogB;
    };
    // Clearing bit 2 of the first byte activates the RPM group, bit 6 of the second analog group
    // A, and any of bits 0 to 4 (inputs 9 to 13) group B; bit 5 alone activates none.
    for (const SCase& test : {SCase{0xFF, 0xFF, false, false, false}, SCase{0xFB, 0xFF, true, false, false},
                              SCase{0xFF, 0xBF, false, true, false}, SCase{0xFF, 0xDF, false, false, false},
                              SCase{0xFF, 0xFE, false, false, true}, SCase{0xFF, 0x80, false, true, true},
                              SCase{0xFF, 0xC0, false, false, true}}) {
        const SDragProRecorded recorded{test.inputs, test.analogs};
        // Bytes are printed in hex through int, not as characters.
        SCOPED_TRACE(testing::Message() << std::hex << int{test.inputs} << " " << int{test.analogs});
        EXPECT_EQ(recorded.IsGroupActive(EDragProGroup::Rpm), test.rpm);
        EXPECT_EQ(recorded.IsGroupActive(EDragProGroup::AnalogA), test.analogA);
        EXPECT_EQ(recorded.IsGroupActive(EDragProGroup::AnalogB), test.analogB);
    }
}

TEST(DragProFramesTest, SwitchesAndDriveshaftWithDeltaFramesUntilTheDataEnds)
{
    test::CBitString bits;
    // A frame is switch 1, switch 2, a flag, then the driveshaft: flag 0 means a 13-bit absolute
    // value, flag 1 a 7-bit two's-complement difference, so 0x7D is -3 and 0x3F is +63.
    bits.Add({{1, 1}, {0, 1}, {0, 1}, {100, 13}}); // frame 0: absolute
    bits.Add({{0, 1}, {1, 1}, {1, 1}, {0x7D, 7}}); // frame 1: -3
    bits.Add({{1, 1}, {1, 1}, {1, 1}, {0x3F, 7}}); // frame 2: +63
    // 16 bits for frame 0, then 10 for each difference frame: 36 bits, five bytes, the last four
    // bits padding.
    ASSERT_EQ(bits.Size(), 36u);
    test::CChronovaSectorImage image;
    // Four frames asked for; the fourth finds only padding bits for its switches, then no room.
    const SDecoded decoded = Decode(OneSector(image, bits, 0xFE, 0xFF, 4), image);

    // The fourth frame's switches still reach the callback, but the frame does not count: frames
    // holds only the three completed.
    EXPECT_EQ(decoded.result.stop, EDragProStop::DataEnd);
    EXPECT_EQ(decoded.result.frames, 3);
    EXPECT_EQ(decoded.readings, (std::vector<SReading>{{kSwitch1, 1, 0},
                                                       {kSwitch2, 0, 0},
                                                       {kDriveshaft, 100, 0},
                                                       {kSwitch1, 0, 1},
                                                       {kSwitch2, 1, 1},
                                                       {kDriveshaft, 97, 1},
                                                       {kSwitch1, 1, 2},
                                                       {kSwitch2, 1, 2},
                                                       {kDriveshaft, 160, 2},
                                                       {kSwitch1, 0, 3},
                                                       {kSwitch2, 0, 3}}));
}

// Every input recorded: frame 0 absolute, frame 1 with differences in the RPM group and group B.
test::CBitString EveryInputTwoFrames(bool groupBFlag)
{
    test::CBitString bits;
    // Frame 0: both switches, RPM flag 0 and three 13-bit absolutes for engine, driveshaft and
    // input shaft, then group A's flag 0 ahead of inputs 1 to 8 as 10-bit values.
    bits.Add({{1, 1}, {1, 1}, {0, 1}, {5000, 13}, {2000, 13}, {4000, 13}, {0, 1}});
    for (std::uint32_t input = 1; input <= 8; ++input)
        bits.Add({{100 * input, 10}});
    // Group B's flag, written only when groupBFlag is set, precedes inputs 9 to 13.
    if (groupBFlag)
        bits.Add({{0, 1}});
    bits.Add({{900, 10}, {1000, 10}, {1023, 10}, {0, 10}, {512, 10}});

    // Frame 1: RPM flag 1 with 7-bit differences 0x40 (-64), 0x01 (+1) and 0x00, then group A's
    // flag 0 with absolutes 1 to 8.
    bits.Add({{0, 1}, {0, 1}, {1, 1}, {0x40, 7}, {0x01, 7}, {0x00, 7}, {0, 1}});
    for (std::uint32_t input = 1; input <= 8; ++input)
        bits.Add({{input, 10}});
    // With the flag set, 4-bit two's-complement differences, 0x8 being -8 and 0xF -1; without a
    // flag, absolute values 7 to 11.
    if (groupBFlag)
        bits.Add({{1, 1}, {0x8, 4}, {0x7, 4}, {0xF, 4}, {0x3, 4}, {0x0, 4}});
    else
        bits.Add({{7, 10}, {8, 10}, {9, 10}, {10, 10}, {11, 10}});
    return bits;
}

TEST(DragProFramesTest, EveryGroupReadsItsOwnFlag)
{
    test::CChronovaSectorImage image;
    // 0xF8 and 0x00 record every input, so all groups are active and each reads its own flag.
    const SDecoded decoded = Decode(OneSector(image, EveryInputTwoFrames(true), 0xF8, 0x00, 2), image);

    EXPECT_EQ(decoded.result.stop, EDragProStop::FrameCount);
    EXPECT_EQ(decoded.result.frames, 2);
    EXPECT_EQ(decoded.Of(kSwitch1), (std::vector<std::int32_t>{1, 0}));
    // 5000 - 64 = 4936 and 2000 + 1 = 2001, while input 8 is absolute in both frames, 800 then 8.
    EXPECT_EQ(decoded.Of(kEngine), (std::vector<std::int32_t>{5000, 4936}));
    EXPECT_EQ(decoded.Of(kDriveshaft), (std::vector<std::int32_t>{2000, 2001}));
    EXPECT_EQ(decoded.Of(kInputShaft), (std::vector<std::int32_t>{4000, 4000}));
    EXPECT_EQ(decoded.Of(kAnalog1 + 7), (std::vector<std::int32_t>{800, 8}));
    // Group B: 900 - 8 = 892, 1000 + 7, 1023 - 1, 0 + 3 and 512 + 0.
    EXPECT_EQ(decoded.Of(kAnalog1 + 8), (std::vector<std::int32_t>{900, 892}));
    EXPECT_EQ(decoded.Of(kAnalog1 + 9), (std::vector<std::int32_t>{1000, 1007}));
    EXPECT_EQ(decoded.Of(kAnalog1 + 10), (std::vector<std::int32_t>{1023, 1022}));
    EXPECT_EQ(decoded.Of(kAnalog1 + 11), (std::vector<std::int32_t>{0, 3}));
    EXPECT_EQ(decoded.Of(kAnalog1 + 12), (std::vector<std::int32_t>{512, 512}));
}

TEST(DragProFramesTest, DemonstrationFilesHaveNoFlagForInputsNineToThirteen)
{
    test::CChronovaSectorImage image;
    SDragProFrameSource source = OneSector(image, EveryInputTwoFrames(false), 0xF8, 0x00, 2);
    // A demonstration file has no group B flag, so inputs 9 to 13 are read as 10-bit absolutes,
    // here 7 to 11.
    source.demonstration = true;
    const SDecoded decoded = Decode(source, image);

    EXPECT_EQ(decoded.result.stop, EDragProStop::FrameCount);
    // The RPM group still reads its flag, so the engine gives the same values as in the file with
    // the flag.
    EXPECT_EQ(decoded.Of(kEngine), (std::vector<std::int32_t>{5000, 4936}));
    EXPECT_EQ(decoded.Of(kAnalog1 + 8), (std::vector<std::int32_t>{900, 7}));
    EXPECT_EQ(decoded.Of(kAnalog1 + 12), (std::vector<std::int32_t>{512, 11}));
}

// Switches and driveshaft only: 125 absolute frames of 16 bits fill 2000 of the first sector's 2008
// data bits; frame 125 flags a difference whose 7 bits no longer fit, so its driveshaft reading is in
// the second sector, which says that it continues input 3 of the frame (switch 1, the two switch bits
// sharing one position, then the engine, not recorded but counted).
struct SSectorBreak {
    test::CChronovaSectorImage image;
    SDragProFrameSource source{{0xFE, 0xFF}, kFirst, kSecond, 0, 127, false};

    SSectorBreak()
    {
        test::CBitString first;
        // Each absolute frame takes 16 bits; switch 1 alternates with the frame number and the
        // driveshaft reads 1000 + frame.
        for (std::uint32_t frame = 0; frame < 125; ++frame)
            first.Add({{frame % 2, 1}, {0, 1}, {0, 1}, {1000 + frame, 13}});
        // Frame 125 starts at bit 2000: switch 1 set, switch 2 clear, flag 1 for a difference,
        // leaving 5 of the 2008 data bits, too few for 7.
        first.Add({{1, 1}, {0, 1}, {1, 1}});
        image.Put(kFirst, 0, first.Bytes());
        // Byte 251, after the 251 data bytes, names the input a sector continues; the first sector
        // gives 1.
        image.Sector(kFirst)[251] = 1;
        image.Link(kFirst, kSecond);

        test::CBitString second;
        // The second sector opens with the driveshaft stored whole as the 13-bit 0x0123, though
        // frame 125's flag called for a difference, then frame 126: switches 0 and 0, flag 1, +5.
        second.Add({{0x0123, 13}, {0, 1}, {0, 1}, {1, 1}, {5, 7}});
        image.Put(kSecond, 0, second.Bytes());
        // 3 says this sector continues input 3; the damaged case that writes 2 here must stop with
        // InvalidPhase.
        image.Sector(kSecond)[251] = 3;
        image.Link(kSecond, kElsewhere);
        // The second sector's 23 bits fill three bytes, so its last data byte is 2.
        source.lastDataByte = 2;
    }
};

TEST(DragProFramesTest, DifferenceThatStartsASectorIsStoredWhole)
{
    SSectorBreak file;
    const SDecoded decoded = Decode(file.source, file.image);

    EXPECT_EQ(decoded.result.stop, EDragProStop::FrameCount);
    EXPECT_EQ(decoded.result.frames, 127);
    const std::vector<std::int32_t> driveshaft = decoded.Of(kDriveshaft);
    ASSERT_EQ(driveshaft.size(), 127u);
    EXPECT_EQ(driveshaft[124], 1124);
    EXPECT_EQ(driveshaft[125], 0x0123);
    EXPECT_EQ(driveshaft[126], 0x0123 + 5);
    // Frame 125's switch 1 was read from the first sector, before the break.
    EXPECT_EQ(decoded.Of(kSwitch1)[125], 1);
}

TEST(DragProFramesTest, BrokenSectorChainsStopTheDecodingWithWhatWasDecoded)
{
    struct SCase {
        const char* name;
        std::function<void(SSectorBreak&)> damage;
        EDragProStop stop;
        SLocation location;
    };
    // Each damage keeps the first sector's 125 frames and stops within frame 125, naming where:
    // the wrong continuation byte at kSecond, the (0, 0) link at kFirst, the failed read at the
    // missing sector, and the data ending at kFirst.
    const SCase cases[] = {
        {"second sector continues another input", [](SSectorBreak& file) { file.image.Sector(kSecond)[251] = 2; },
         EDragProStop::InvalidPhase, kSecond},
        {"first sector links to (0, 0)", [](SSectorBreak& file) { file.image.Link(kFirst, SLocation{}); },
         EDragProStop::ZeroLink, kFirst},
        {"first sector links to a sector the file lacks",
         [](SSectorBreak& file) {
             file.image.Link(kFirst, SLocation{2, 2});
         },
         EDragProStop::ReadFailed, SLocation{2, 2}},
        {"the first sector is the final one",
         [](SSectorBreak& file) {
             file.source.final = kFirst;
             // Byte 250 is the last of the 251 data bytes, so the data ends within frame 125's
             // difference.
             file.source.lastDataByte = 250;
         },
         EDragProStop::DataEnd, kFirst},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.name);
        SSectorBreak file;
        test.damage(file);
        const SDecoded decoded = Decode(file.source, file.image);
        EXPECT_EQ(decoded.result.stop, test.stop);
        EXPECT_EQ(decoded.result.location, test.location);
        EXPECT_EQ(decoded.result.frames, 125);
        EXPECT_EQ(decoded.Of(kDriveshaft).size(), 125u);
    }
    SSectorBreak file;
    file.image.Sector(kSecond)[251] = 2;
    const SDecoded decoded = Decode(file.source, file.image);
    // The InvalidPhase result also reports the continuation byte found, 2, and the one expected,
    // 3.
    EXPECT_EQ(decoded.result.gotPhase, 2);
    EXPECT_EQ(decoded.result.expectedPhase, 3);
}

TEST(DragProFramesTest, LoopingSectorChainEndsAfterAsManySectorsAsTheFileHolds)
{
    // One sector of zero bits (absolute frames of switches and driveshaft) that links to itself and
    // continues the driveshaft, input 3, each time it is entered again.
    test::CChronovaSectorImage image;
    image.Sector(kFirst)[251] = 3;
    image.Link(kFirst, kFirst);
    // 180000 frames are asked for, so only the read bound of 7 can end the decoding.
    const SDragProFrameSource source{{0xFE, 0xFF}, kFirst, kElsewhere, 0, 180000, false};

    const SDecoded decoded = Decode(source, image, 7);

    EXPECT_EQ(decoded.result.stop, EDragProStop::ChainLoop);
    // The sector is read exactly as many times as the bound given to Decode before ChainLoop is
    // reported.
    EXPECT_EQ(image.reads, 7);
    // 125 frames fit the first time; each of the six entries again completes the frame that moved on
    // and 124 more.
    EXPECT_EQ(decoded.result.frames, 125 + 6 * 125);
}

TEST(DragProFramesTest, FramesOfASessionThatRecordsNothingCountWithoutAnyRead)
{
    // No group is active and the switches are not recorded: a frame holds no bits, so none is read,
    // not even from a first data sector that does not exist.
    test::CChronovaSectorImage image;
    // Both first and final sector are kElsewhere, so any read would fail; FrameCount shows none
    // was attempted.
    const SDragProFrameSource source{{0xFF, 0xFF}, kElsewhere, kElsewhere, 0, 150, false};

    const SDecoded decoded = Decode(source, image);

    EXPECT_EQ(decoded.result.stop, EDragProStop::FrameCount);
    EXPECT_EQ(decoded.result.frames, 150);
    EXPECT_TRUE(decoded.readings.empty());
    EXPECT_EQ(image.reads, 0);
}

TEST(DragProFramesTest, InactiveGroupsTakeNoPositionInTheFrame)
{
    // Analog inputs 1 to 4 recorded, 5 to 8 not (they still hold positions 5 to 8), nothing else. A
    // first frame of differences (17 bits), then 48 absolute frames (41 bits) reach bit 1985; frame 49
    // fits its flag, inputs 1 and 2, and continues with input 3 in the next sector.
    test::CBitString first;
    // Frame 0 is a difference frame: flag 1 and four 4-bit differences from 0, so inputs 1 to 4
    // start at 1, 2, 3 and 4.
    first.Add({{1, 1}, {1, 4}, {2, 4}, {3, 4}, {4, 4}});
    for (std::uint32_t frame = 1; frame < 49; ++frame)
        first.Add({{0, 1}, {frame, 10}, {frame, 10}, {frame, 10}, {frame, 10}});
    // Frame 49's flag and inputs 1 and 2 take 21 bits to bit 2006, leaving 2 of the 2008 data
    // bits, too few for input 3.
    first.Add({{0, 1}, {600, 10}, {601, 10}});
    test::CChronovaSectorImage image;
    image.Put(kFirst, 0, first.Bytes());
    image.Link(kFirst, kSecond);
    test::CBitString second;
    // Inputs 3 and 4 of frame 49 take 20 bits, three bytes, so the last data byte is 2; byte 251
    // says the sector continues input 3.
    second.Add({{602, 10}, {603, 10}});
    image.Put(kSecond, 0, second.Bytes());
    image.Sector(kSecond)[251] = 3;
    // 0x7F clears only bit 7 of the second byte, and 50 frames make frame 49 the last, completed
    // in kSecond.
    const SDragProFrameSource source{{0xFF, 0x7F}, kFirst, kSecond, 2, 50, false};

    const SDecoded decoded = Decode(source, image);

    EXPECT_EQ(decoded.result.stop, EDragProStop::FrameCount);
    EXPECT_EQ(decoded.Of(kAnalog1 + 2).size(), 50u);
    EXPECT_EQ(decoded.Of(kAnalog1 + 2).back(), 602);
    EXPECT_EQ(decoded.Of(kAnalog1 + 3).back(), 603);
    EXPECT_EQ(decoded.Of(kAnalog1).front(), 1);
    EXPECT_EQ(decoded.Of(kAnalog1 + 3).front(), 4);
    // Input 5 gets no readings though it holds a position, and with the first byte 0xFF the
    // switches get none.
    EXPECT_TRUE(decoded.Of(kAnalog1 + 4).empty());
    EXPECT_TRUE(decoded.Of(kSwitch1).empty());
}

} // namespace
} // namespace rlx
