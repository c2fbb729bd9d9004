/*
 * Builds small Drag edition logfiles in a CChronovaImage and checks how the logfile reader turns
 * them into channels and samples. CDragFile fills header bytes for the engine factor, the inputs
 * present, switch polarity, the analog names and the first analog's scale, then allocates the
 * session sector and stores where it is. Stream then writes its words into a sector of their own
 * and describes that sector in the session, so each stream fits one sector. The tests check the
 * channel list and its order, the scaled samples, a session with no streams, and streams whose
 * sectors cannot be reached, which must leave the session open and report one message each.
 */
#include "chronova_files.h"

#include "channels/channel_bool.h"
#include "channels/channel_frequency.h"
#include "core/byte_order.h"
#include "core/cid.h"
#include "synth/chronova_image.h"

#include <gtest/gtest.h>

namespace rlx {
namespace {

// A Drag/Sportsman logfile made word by word: one session whose streams each fit one sector.
class CDragFile {
public:
    CDragFile() : m_image({7, 7, 7, 7}, EBankLimit::Exclusive)
    {
        std::span<std::uint8_t> header = m_image.Header();
        header[3] = '2';
        header[11] = 10;    // k1 = 187510
        header[16] = 0xF8;  // engine, driveshaft and input shaft present
        header[18] = 0x80;  // switch 1 reads its bit as is, switch 2 inverted
        header[182] = 0x40; // analog inputs 5 to 8 not present
        // Names go in four-byte slots from offset 356, one per analog input; the channel list
        // below shows the reader mapping ACC  to Accel and TRQ  to Torque, keeping ACCX, and
        // dropping the space from OIL .
        for (const auto& [input, name] : {std::pair{0, "ACC "}, {1, "TRQ "}, {2, "ACCX"}, {3, "OIL "}})
            std::copy_n(name, 4, header.begin() + 356 + 4 * input);
        // Analog input 1 reads its reading as the value: b = 65536.
        WriteBE32(header, 22 + 6, 65536);
        // The first sector Allocate gives becomes the session; its location goes to header offset
        // 201, and the tests open it as session 1.
        m_session = *m_image.Allocate();
        WriteLocation(header, 201, m_session);
        Session()[2] = 1;
        // The channel test expects a zero offset of 30 from this time.
        const std::array<std::uint8_t, 4> zeroTime{0, 0, 1, 50}; // 1.5 s
        std::copy(zeroTime.begin(), zeroTime.end(), Session().begin() + 55);
    }

    // A span over the session sector, so writes through it change the image's bytes.
    std::span<std::uint8_t> Session() { return m_image.Sector(m_session); }
    // A stream of words in a sector of its own, described at offset of the session.
    void Stream(std::size_t offset, std::initializer_list<std::uint16_t> words)
    {
        const SLocation sector = *m_image.Allocate();
        std::size_t at = 0;
        for (const std::uint16_t word : words) {
            WriteBE16(m_image.Sector(sector), at, word);
            at += 2;
        }
        // The last byte is the index of the final byte written, so two words give 3; the final
        // location at offset + 1 and the first at offset + 3 both name the one sector.
        Session()[offset] = static_cast<std::uint8_t>(at - 1);
        WriteLocation(Session(), offset + 1, sector);
        WriteLocation(Session(), offset + 3, sector);
    }
    const std::vector<std::uint8_t>& Bytes() const { return m_image.Bytes(); }

private:
    CChronovaImage m_image;
    SLocation m_session;
};

// Turns whole engineering units into sample values, times 10000, as the scale functions store
// them.
std::vector<std::int32_t> Values(std::initializer_list<std::int32_t> engineering)
{
    std::vector<std::int32_t> values;
    for (const std::int32_t value : engineering)
        values.push_back(value * 10000);
    return values;
}

TEST(DragLogfileTest, ChannelsInTheirOrderWithTheirStreams)
{
    CDragFile drag;
    drag.Stream(9, {0xE123, 0x0421});   // engine: 291, then 292, 293, 294
    drag.Stream(41, {0xF805});          // driveshaft 5 with both switch bits set
    drag.Stream(115, {0xE00A, 0x7C51}); // analog input 1: 10, then -15 (stops at 0), +2, -1
    test::CChronovaRun run;
    ASSERT_TRUE(run.Load(EChronovaEdition::Drag, drag.Bytes()));
    // Open returns the session it opened; 1 is the only session.
    ASSERT_EQ(run.Open(1), 1);

    struct SExpected {
        std::int32_t cid;
        const char* name;
        bool present;
    };
    // The full channel list in the reader's order: inputs the header marks absent stay in it with
    // present false, A5 to A8 with empty names, and the three slip and ratio channels are listed
    // but not present.
    const SExpected expected[] = {
        {CID_RPM, "Engine RPM", true},
        {CID_DRV, "Drvshf RPM", true},
        {CID_S1, "Switch 1", true},
        {CID_S2, "Switch 2", true},
        {CID_INP, "Inpshf RPM", true},
        {CID_A1, "Accel", true},
        {CID_A2, "Torque", true},
        {CID_A3, "ACCX", true},
        {CID_A4, "OIL", true},
        {CID_A5, "", false},
        {CID_A6, "", false},
        {CID_A7, "", false},
        {CID_A8, "", false},
        {CID_TIME, "TIME", true},
        {CID_CONVERTERSLIP, "Convrtr Slip", false},
        {CID_CLUTCHSLIP, "Clutch Slip", false},
        {CID_GEARRATIO, "Gear Ratio", false},
    };
    const auto& channels = run.logfile->GetChannels();
    ASSERT_EQ(channels.size(), std::size(expected));
    for (std::size_t i = 0; i < channels.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(channels[i]->GetCid(), expected[i].cid);
        EXPECT_EQ(channels[i]->GetName(), expected[i].name);
        EXPECT_EQ(channels[i]->IsPresent(), expected[i].present);
    }
    // Input shaft is a frequency channel and switch 2 a boolean one; engine pulses per revolution
    // come from k1 = 187510, which truncates to 4.
    EXPECT_NE(dynamic_cast<CLgvChannelFreq*>(run.logfile->FindChannel(CID_INP)), nullptr);
    EXPECT_NE(dynamic_cast<CLgvChannelBool*>(run.logfile->FindChannel(CID_S2)), nullptr);
    EXPECT_EQ(dynamic_cast<CLgvChannelFreq&>(*run.logfile->FindChannel(CID_RPM)).GetPulsesPerRev(), 4.0);

    // 291 x 187510 / 65536 = 832.6, 292: 835.5, 293: 838.3, 294: 841.2
    EXPECT_EQ(run.Samples(CID_RPM), Values({832, 835, 838, 841}));
    // 5 x 58593 x 16 / 65536 = 71.5 (no driveshaft pulses in the header count as 1)
    EXPECT_EQ(run.Samples(CID_DRV), Values({71}));
    // 0xF805 is an absolute word of 0x1805 with both switch bits set: switch 1 reads 1 as is, and
    // switch 2, inverted by header byte 18, reads 0.
    EXPECT_EQ(run.Samples(CID_S1), std::vector<std::int32_t>{1});
    EXPECT_EQ(run.Samples(CID_S2), std::vector<std::int32_t>{0});
    // With b = 65536 the stream's values pass through unchanged, only multiplied by 10000.
    EXPECT_EQ(run.Samples(CID_A1), Values({10, 0, 2, 1}));
    // Input shaft and torque are present but have no stream described, so their sample lists are
    // empty.
    EXPECT_TRUE(run.Samples(CID_INP).empty());
    EXPECT_TRUE(run.Samples(CID_A2).empty());
    EXPECT_EQ(run.logfile->GetRunLength(), 3);
    EXPECT_EQ(run.logfile->GetTimeScale(), 600'000);
    EXPECT_EQ(run.logfile->GetZeroOffset(), 30);
    EXPECT_EQ(run.MessageTexts(), std::vector<std::string>{});
}

TEST(DragLogfileTest, SessionOfEmptyStreamsIsARunOfLengthZero)
{
    CDragFile drag;
    test::CChronovaRun run;
    ASSERT_TRUE(run.Load(EChronovaEdition::Drag, drag.Bytes()));
    ASSERT_EQ(run.Open(1), 1);
    // With no stream described the run has length 0 and the channels are empty, yet they can still
    // be found.
    EXPECT_EQ(run.logfile->GetRunLength(), 0);
    EXPECT_TRUE(run.Samples(CID_RPM).empty());
    EXPECT_NE(run.logfile->FindChannel(CID_S1), nullptr);
}

TEST(DragLogfileTest, StreamOutsideTheFileKeepsTheSessionOpen)
{
    CDragFile drag;
    drag.Stream(9, {0xE123});
    std::vector<std::uint8_t> bytes = drag.Bytes();
    // The driveshaft stream starts in bank 3, beyond the end of the file, and in a sector the header
    // does not have.
    bytes[0x200 + 41] = 1;
    bytes[0x200 + 42] = 3;
    bytes[0x200 + 43] = 2;
    bytes[0x200 + 44] = 3;
    bytes[0x200 + 45] = 2;
    // The descriptor at offset 25 likewise points at block 0, sector 7, which fails at the seek
    // rather than at the read.
    bytes[0x200 + 25] = 1;
    bytes[0x200 + 26] = 0;
    bytes[0x200 + 27] = 7;
    bytes[0x200 + 28] = 0;
    bytes[0x200 + 29] = 7;
    test::CChronovaRun run;
    ASSERT_TRUE(run.Load(EChronovaEdition::Drag, bytes));
    // Both failures leave Open returning 1; the untouched engine stream still decodes its one
    // sample.
    ASSERT_EQ(run.Open(1), 1);
    EXPECT_EQ(run.Samples(CID_RPM), Values({832}));
    EXPECT_TRUE(run.Samples(CID_DRV).empty());
    EXPECT_EQ(run.MessageTexts(), (std::vector<std::string>{
                                      "Seek and Read: ERROR READING block 3:2. 256 bytes requested, 0 bytes returned.",
                                      "Seek to block: ERROR SEEKING block 0:7\nInvalid block number!"}));
}

} // namespace
} // namespace rlx
