/*
 * Checks how the Veltrix decoder turns a session's packed frames into channels. Each test builds
 * an image with CVeltrixTestImage: it may set header bytes and calibrations, marks inputs recorded
 * on a session, writes each frame's values in order with CVeltrixBitWriter and places them at a
 * data location. The fixture's Open reads the header and OpenSession decodes the run. The test
 * then checks samples, time scale, run length, channel details and the texts told. The last tests
 * cover the warning texts that fault and stop codes raise.
 */
#include "channels/channel_time.h"
#include "channels/channel_var_rate.h"
#include "core/ini_file.h"
#include "formats/legacy/veltrix_format.h"
#include "veltrix_fixture.h"
#include "veltrix_test_image.h"

#include <gtest/gtest.h>

namespace rlx {
namespace {

using test::CVeltrixTestImage;
using test::kData;
using test::kSession;
using test::VeltrixFixture;

// The frames below give kRpm 13 bits and kSwitches 4 bits, one per switch.
const veltrix::SInput kRpm = veltrix::FrameInputs()[0];
const veltrix::SInput kSwitches = veltrix::FrameInputs()[37];

// A calibration that reads an input back unchanged: x shifted 16 bits, no decimals.
void IdentityCalibration(CVeltrixTestImage& image, std::int32_t cid)
{
    // Each calibration record takes 16 bytes, indexed from CID_A1: CID_A2 writes at
    // kAnalogCalibrations + 16, and CID_A1 + 16 writes at kAnalogCalibrations + 256. Only flags
    // and b are set.
    SLegacyCalibration record;
    record.flags = 0x8000;
    record.b = 65536;
    record.Write(image.Header(), veltrix::kAnalogCalibrations + 16 * static_cast<std::size_t>(cid - CID_A1));
}

class VeltrixFrames : public VeltrixFixture {};

TEST_F(VeltrixFrames, AlternateInputsAndSwitchesTakeTheirPlacesInTheFrames)
{
    CVeltrixTestImage image;
    image.Header()[veltrix::kSwitchPolarity] = 0b1000; // switch 4 reads 0 as on
    IdentityCalibration(image, CID_A1);
    IdentityCalibration(image, CID_A2);
    std::span<std::uint8_t> session = image.AddSession(kSession, {}, 1);
    CVeltrixTestImage::Record(session, kRpm);
    CVeltrixTestImage::Record(session, veltrix::AnalogInput(1));
    CVeltrixTestImage::Record(session, veltrix::AnalogInput(2));
    CVeltrixTestImage::Record(session, kSwitches);
    // Four frames, so the run's last position is 3.
    CVeltrixTestImage::SetFrames(session, 4);
    // Per frame: engine RPM, analog input 1 (even frames) or 2 (odd frames), switches 1 to 4.
    CVeltrixBitWriter bits;
    const std::uint32_t rpm[] = {100, 200, 300, 400};
    const std::uint32_t analog[] = {5, 7, 6, 8};
    // Switch 1 is the first of the four bits. So 0b1011 gives S1 1, S2 0, S3 1, and S4 a raw 1
    // that its polarity shows as 0.
    const std::uint32_t switches[] = {0b1011, 0b0000, 0b1111, 0b0100};
    for (int frame = 0; frame < 4; ++frame) {
        bits.Write(rpm[frame], 13);
        bits.Write(analog[frame], 10);
        bits.Write(switches[frame], 4);
    }
    image.WriteData(session, kData, bits);

    ASSERT_TRUE(Open(image.Bytes()));
    ASSERT_EQ(OpenSession(1), 1);

    // A frame is 60,000 ticks, and without a suspension input each frame is one position of the
    // run.
    EXPECT_EQ(logfile->GetTimeScale(), 60'000);
    EXPECT_EQ(logfile->GetRunLength(), 3);
    // 324,000 x r / 65536: 494.4, 988.8, 1483.2, 1977.5
    EXPECT_EQ(Samples(CID_RPM), (std::vector<std::int32_t>{4'940'000, 9'880'000, 14'830'000, 19'770'000}));
    // Input 1 is read in frames 0 and 2, input 2 in frames 1 and 3; each holds until its next reading.
    EXPECT_EQ(Samples(CID_A1), (std::vector<std::int32_t>{50'000, 50'000, 60'000, 60'000}));
    // Input 2 is first read in frame 1, yet frame 0 already shows that reading: the channel starts
    // with its first value.
    EXPECT_EQ(Samples(CID_A2), (std::vector<std::int32_t>{70'000, 70'000, 70'000, 80'000}));
    EXPECT_EQ(Samples(CID_S1), (std::vector<std::int32_t>{1, 0, 1, 0}));
    EXPECT_EQ(Samples(CID_S2), (std::vector<std::int32_t>{0, 0, 1, 1}));
    EXPECT_EQ(Samples(CID_S3), (std::vector<std::int32_t>{1, 0, 1, 0}));
    EXPECT_EQ(Samples(CID_S4), (std::vector<std::int32_t>{0, 1, 0, 1}));
    // Without a suspension input the time channel takes kTimePattern; with one it takes the
    // super-sampled pattern, as the next test shows.
    EXPECT_EQ(dynamic_cast<const CLgvChannelTime&>(*logfile->FindTimeChannel()).GetPattern(),
              CLgvVeltrixLogfile::kTimePattern);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{});
}

TEST_F(VeltrixFrames, ASuspensionInputMakesTheRunSuperSampled)
{
    CVeltrixTestImage image;
    IdentityCalibration(image, CID_A1);
    // Input 17 is read through the record at CID_A1 + 16, 256 bytes into the calibrations.
    IdentityCalibration(image, CID_A1 + 16);
    std::span<std::uint8_t> session = image.AddSession(kSession, {}, 1);
    CVeltrixTestImage::Record(session, kRpm);
    CVeltrixTestImage::Record(session, veltrix::AnalogInput(1));
    CVeltrixTestImage::Record(session, veltrix::AnalogInput(17));
    CVeltrixTestImage::SetFrames(session, 2);
    CVeltrixBitWriter bits;
    // Frame 0 holds RPM, input 1 (an even frame) and six 8-bit suspension samples. Frame 1 has no
    // input 2 recorded, so it holds only RPM and six samples.
    bits.Write(100, 13);
    bits.Write(5, 10);
    for (std::uint32_t sample = 1; sample <= 6; ++sample)
        bits.Write(sample, 8);
    bits.Write(200, 13);
    for (std::uint32_t sample = 7; sample <= 12; ++sample)
        bits.Write(sample, 8);
    image.WriteData(session, kData, bits);

    ASSERT_TRUE(Open(image.Bytes()));
    ASSERT_EQ(OpenSession(1), 1);

    // 60,000 ticks per frame, six positions per frame.
    EXPECT_EQ(logfile->GetTimeScale(), 10'000);
    // Two frames of six positions each end at position 11.
    EXPECT_EQ(logfile->GetRunLength(), 11);
    EXPECT_EQ(dynamic_cast<const CLgvChannelTime&>(*logfile->FindTimeChannel()).GetPattern(),
              CLgvVeltrixLogfile::kSuperSampledTimePattern);
    // A frame's RPM fills all six positions of that frame.
    std::vector<std::int32_t> rpm(6, 4'940'000);
    rpm.insert(rpm.end(), 6, 9'880'000);
    EXPECT_EQ(Samples(CID_RPM), rpm);
    EXPECT_EQ(Samples(CID_A1), std::vector<std::int32_t>(12, 50'000));
    std::vector<std::int32_t> suspension;
    for (std::int32_t sample = 1; sample <= 12; ++sample)
        suspension.push_back(sample * 4 * 10'000);
    EXPECT_EQ(Samples(CID_A1 + 16), suspension);
    // Divisors count positions per reading: RPM once a frame (6), input 1 every other frame (12),
    // and the suspension input at every position (1).
    EXPECT_EQ(Channel(CID_RPM).GetSampleDivisor(), 6);
    EXPECT_EQ(Channel(CID_A1).GetSampleDivisor(), 12);
    EXPECT_EQ(Channel(CID_A1 + 16).GetSampleDivisor(), 1);
    EXPECT_EQ(dynamic_cast<CLgvChannelFreqVarRate&>(Channel(CID_RPM)).GetRateCode(), 0);
}

TEST_F(VeltrixFrames, OddInputsFollowTheOddFramesWhenSuperSampled)
{
    CVeltrixTestImage image;
    IdentityCalibration(image, CID_A2);
    std::span<std::uint8_t> session = image.AddSession(kSession, {}, 1);
    CVeltrixTestImage::Record(session, veltrix::AnalogInput(2));
    // Input 18 adds six zero samples a frame and makes the run super-sampled. Input 2 is read only
    // in the odd frames.
    CVeltrixTestImage::Record(session, veltrix::AnalogInput(18));
    CVeltrixTestImage::SetFrames(session, 4);
    CVeltrixBitWriter bits;
    for (std::uint32_t frame = 0; frame < 4; ++frame) {
        if (frame % 2 == 1)
            bits.Write(frame, 10); // input 2: 1 in frame 1, 3 in frame 3
        for (int sample = 0; sample < 6; ++sample)
            bits.Write(0, 8);
    }
    image.WriteData(session, kData, bits);

    ASSERT_TRUE(Open(image.Bytes()));
    ASSERT_EQ(OpenSession(1), 1);

    const std::vector<std::int32_t> samples = Samples(CID_A2);
    ASSERT_EQ(samples.size(), 24u);
    // Frames 0 to 2 (positions 0 to 17) show the reading of frame 1, frame 3 its own.
    EXPECT_EQ(std::vector<std::int32_t>(samples.begin(), samples.begin() + 18), std::vector<std::int32_t>(18, 10'000));
    EXPECT_EQ(std::vector<std::int32_t>(samples.begin() + 18, samples.end()), std::vector<std::int32_t>(6, 30'000));
}

TEST_F(VeltrixFrames, AStreamEndingWithinAFrameKeepsTheValuesBeforeItsEnd)
{
    // Engine RPM, suspension input 17 and the switches take 13 + 48 + 4 = 65 bits a frame. The data lie
    // in the file's last sector, whose 508 bytes (4064 bits) hold 62 frames (4030 bits), then the engine
    // RPM and two suspension samples of frame 62 (29 bits), then 5 bits that make no sample.
    CVeltrixTestImage image;
    IdentityCalibration(image, CID_A1 + 16);
    // Marking the suspension notice as already asked keeps it out of the messages, so only the
    // read error is expected.
    ASSERT_TRUE(environment.settings.WriteInt("global", "askedsuper", 1));
    std::span<std::uint8_t> session = image.AddSession(kSession, {}, 1);
    CVeltrixTestImage::Record(session, kRpm);
    CVeltrixTestImage::Record(session, veltrix::AnalogInput(17));
    CVeltrixTestImage::Record(session, kSwitches);
    CVeltrixTestImage::SetFrames(session, 100);
    CVeltrixBitWriter bits;
    for (std::uint32_t frame = 0; frame < 100; ++frame) {
        bits.Write(frame, 13);
        for (std::uint32_t sample = 0; sample < 6; ++sample)
            bits.Write((6 * frame + sample) % 256, 8);
        bits.Write(0, 4);
    }
    // With the file cut to 16 sectors, sector 15 is the last, and the data run past the file's
    // end.
    image.WriteData(session, {0, 15}, bits);
    image.Bytes().resize(16 * CVeltrixTestImage::kSectorSize);

    ASSERT_TRUE(Open(image.Bytes()));
    ASSERT_EQ(OpenSession(1), 1);

    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"READBITS Error reading block 0:16"});
    // The run keeps its 100 recorded frames of six positions; those past the data hold no samples.
    EXPECT_EQ(logfile->GetRunLength(), 599);
    // Frame 62: 324,000 x 62 / 65536 = 306.5 RPM; suspension samples 372 and 373 read 116 and 117, times 4.
    ASSERT_EQ(Stored(CID_RPM).size(), 63u);
    // Only the whole RPM is kept: 306.5 gives 306, times 10,000.
    EXPECT_EQ(Stored(CID_RPM).back(), 3'060'000);
    const std::vector<std::int32_t> suspension = Stored(CID_A1 + 16);
    // 62 frames of six samples, plus the two of frame 62, make 374. The last three are samples 371
    // to 373, which read 115, 116 and 117, times 40,000.
    ASSERT_EQ(suspension.size(), 374u);
    EXPECT_EQ(std::vector<std::int32_t>(suspension.end() - 3, suspension.end()),
              (std::vector<std::int32_t>{4'600'000, 4'640'000, 4'680'000}));
    // Frame 62 ends before its switch bits, so the switches have values for frames 0 to 61 only.
    EXPECT_EQ(Stored(CID_S1).size(), 62u);
}

TEST_F(VeltrixFrames, TheSuspensionNoticeIsShownOnce)
{
    CVeltrixTestImage image;
    std::span<std::uint8_t> session = image.AddSession(kSession, {}, 1);
    CVeltrixTestImage::Record(session, veltrix::AnalogInput(20));

    ASSERT_TRUE(Open(image.Bytes()));
    ASSERT_EQ(OpenSession(1), 1);
    // The second open finds askedsuper set and shows no notice.
    ASSERT_EQ(OpenSession(1), 1);

    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].caption, "Veltrix Suspension Channel Alert");
    EXPECT_EQ(Messages()[0].icon, EIcon::Information);
    // The notice's answer is kept in the settings, so later opens skip it.
    EXPECT_EQ(environment.settings.GetInt("global", "askedsuper", 0), 1);
}

TEST_F(VeltrixFrames, AnEngineRpmTableByteOf2DoublesThePulsesPerRevolution)
{
    // A table byte of 0 gives 4 pulses per revolution; a byte of 2 gives 8.
    for (const auto& [table, pulses] : {std::pair<std::uint8_t, double>{0, 4.0}, {2, 8.0}}) {
        CVeltrixTestImage image;
        image.Header()[veltrix::kRpmTable] = table;
        CVeltrixTestImage::Record(image.AddSession(kSession, {}, 1), kRpm);
        ASSERT_TRUE(Open(image.Bytes()));
        ASSERT_EQ(OpenSession(1), 1);

        EXPECT_EQ(Channel(CID_RPM).GetFrequency()->GetPulsesPerRev(), pulses);
    }
}

TEST_F(VeltrixFrames, AFrameTimeThatIsNoMultipleOfTenIsTold)
{
    CVeltrixTestImage image;
    // All three dividers at 1 make a frame of 2 ticks, the value the message below names.
    WriteBE16(image.Header(), veltrix::kClockDividerA, 1);
    image.Header()[veltrix::kClockDividerB] = 1;
    image.Header()[veltrix::kClockDividerC] = 1;
    image.AddSession(kSession, {}, 1);

    ASSERT_TRUE(Open(image.Bytes()));
    ASSERT_EQ(OpenSession(1), 1);

    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text,
              "NORM Queerseconds Per Sample = 2.  Unexpected results may occur because this is not an acceptable "
              "multiple of 10!");
    EXPECT_EQ(Messages()[0].caption, "CreateChannel");
}

TEST_F(VeltrixFrames, ASuperSampledFrameTimeThatIsNoMultipleOfSixIsTold)
{
    CVeltrixTestImage image;
    WriteBE16(image.Header(), veltrix::kClockDividerA, 9); // 2400 frames per second: 5000 ticks
    ASSERT_TRUE(environment.settings.WriteInt("global", "askedsuper", 1));
    CVeltrixTestImage::Record(image.AddSession(kSession, {}, 1), veltrix::AnalogInput(17));

    ASSERT_TRUE(Open(image.Bytes()));
    ASSERT_EQ(OpenSession(1), 1);

    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{
                                  "NORM Queerseconds Per Sample = 5000.  Unexpected results may occur because this "
                                  "is not an acceptable multiple of 6 for Super-Sampling purposes!"}));
    // The super-sampled time scale is the frame's 5000 ticks over six positions, truncated to 833.
    EXPECT_EQ(logfile->GetTimeScale(), 833);
}

TEST_F(VeltrixFrames, TheChannelsComeInTheirOrderWithHeaderNames)
{
    CVeltrixTestImage image;
    // The name is ten bytes padded with spaces; the channel name drops the padding.
    const char name[] = "OIL PSI   ";
    // Each input's name takes ten bytes from kAnalogNames, so offset 10 holds input 2's name.
    std::copy_n(name, 10, image.Header().begin() + veltrix::kAnalogNames + 10);
    std::span<std::uint8_t> session = image.AddSession(kSession, {}, 1);
    CVeltrixTestImage::Record(session, kSwitches);
    CVeltrixTestImage::Record(session, veltrix::AnalogInput(2));
    CVeltrixTestImage::Record(session, kRpm);
    // VRT: 0x01B000 = 110,592 counts: 110,592 x 100 / 55,296 = 200.
    session[veltrix::kVrt] = 0x01;
    session[veltrix::kVrt + 1] = 0xB0;

    ASSERT_TRUE(Open(image.Bytes()));
    ASSERT_EQ(OpenSession(1), 1);

    // The decoder fixes the channel order, not the recording order: the switches, recorded first,
    // come after engine RPM, input 2 and time.
    std::vector<std::int32_t> cids;
    for (const auto& channel : logfile->GetChannels())
        cids.push_back(channel->GetCid());
    EXPECT_EQ(cids, (std::vector<std::int32_t>{CID_RPM, CID_A2, CID_TIME, CID_S1, CID_S2, CID_S3, CID_S4,
                                               CID_CONVERTERSLIP, CID_CLUTCHSLIP, CID_GEARRATIO, CID_VRT}));
    EXPECT_EQ(Channel(CID_A2).GetName(), "OIL PSI");
    EXPECT_EQ(Channel(CID_A2).GetKey(), "CID_A2");
    EXPECT_EQ(Samples(CID_VRT).front(), 200);
    EXPECT_EQ(dynamic_cast<CLgvChannelInt&>(Channel(CID_VRT)).GetDecimals(), 4);
    EXPECT_EQ(dynamic_cast<CLgvChannelInt&>(Channel(CID_GEARRATIO)).GetDecimals(), 2);
    // CID_GEARRATIO is listed among the channels though it is not recorded.
    EXPECT_FALSE(Channel(CID_GEARRATIO).IsRecorded());
}

// One session's fault and stop bytes, and the texts they must raise, with the fault text first.
struct SWarningCase {
    std::uint8_t fault;
    std::uint8_t stop;
    std::vector<std::string> messages;
};

class VeltrixWarnings : public VeltrixFixture, public ::testing::WithParamInterface<SWarningCase> {};

TEST_P(VeltrixWarnings, FaultAndStopCodesAreToldAndTheRunStaysOpen)
{
    CVeltrixTestImage image;
    std::span<std::uint8_t> session = image.AddSession(kSession, {}, 1);
    session[veltrix::kFaultCode] = GetParam().fault;
    session[veltrix::kStopReason] = GetParam().stop;

    ASSERT_TRUE(Open(image.Bytes()));
    EXPECT_EQ(OpenSession(1), 1);

    EXPECT_EQ(MessageTexts(), GetParam().messages);
}

// Fault 0 with stop 4 raises nothing. Any other fault or stop here adds one warning, fault before
// stop. Unknown codes such as stop 9 and fault 255 fall back to the Unrecognized texts.
INSTANTIATE_TEST_SUITE_P(
    Codes, VeltrixWarnings,
    ::testing::Values(SWarningCase{0, 4, {}},
                      SWarningCase{0,
                                   9,
                                   {"Warning: Abnormal stop indicator set in this session: 9\nUnrecognized "
                                    "Stop reason"}},
                      SWarningCase{0, 6, {"Warning: Abnormal stop indicator set in this session: 6\nMemory Full (1)"}},
                      SWarningCase{2,
                                   4,
                                   {"Warning: Fault indicator set in this session: 2\nA sample period was "
                                    "missed.  FL2 too fast."}},
                      SWarningCase{8,
                                   0,
                                   {"Warning: Fault indicator set in this session: 8\nConfusion in STORE_BITS - "
                                    "Contact Distributor",
                                    "Warning: Abnormal stop indicator set in this session: 0\nNever Stopped - Contact "
                                    "Distributor"}},
                      SWarningCase{255, 4, {"Warning: Fault indicator set in this session: 255\nUnrecognized Fault"}}));

TEST(VeltrixCodeTexts, EveryCodeHasAText)
{
    // The texts are static lookups. Fault 9 and stop -1 lie outside the known codes and get the
    // Unrecognized texts.
    EXPECT_EQ(CLgvVeltrixLogfile::FaultText(1), "COP - probably RFI");
    EXPECT_EQ(CLgvVeltrixLogfile::FaultText(6), "Invalid session number (STORE_ssA) - Contact Distributor");
    EXPECT_EQ(CLgvVeltrixLogfile::FaultText(7), "Confusion in STORE_BITS - Contact Distributor");
    EXPECT_EQ(CLgvVeltrixLogfile::FaultText(9), "Unrecognized Fault");
    EXPECT_EQ(CLgvVeltrixLogfile::StopText(5), "The power went off, woke up w/ record switch off");
    EXPECT_EQ(CLgvVeltrixLogfile::StopText(7), "Memory Full (2)");
    EXPECT_EQ(CLgvVeltrixLogfile::StopText(-1), "Unrecognized Stop reason");
}

} // namespace
} // namespace rlx
