#include "formats/runlogix/sample_decoder.h"

#include "can_record_files.h"
#include "core/sample.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace rlx {
namespace {

// What the decoder emitted, sample by sample, and the gaps it reported.
class CRecordingSink final : public CSampleSink {
public:
    struct SSample {
        std::int64_t raw;
        std::int32_t sample;
        bool isSwitch;
        bool operator==(const SSample&) const = default;
    };
    struct SGap {
        std::int32_t sequence;
        std::int32_t expected;
        bool operator==(const SGap&) const = default;
    };

    void AddSensorSamples(std::span<const SDecodedSample> decoded, bool isSwitch) override
    {
        for (const SDecodedSample& sample : decoded)
            samples.push_back({sample.raw, sample.sample, isSwitch});
    }
    void ReportSequenceGap(std::int32_t sequence, std::int32_t expected) override
    {
        gaps.push_back({sequence, expected});
    }

    std::vector<std::int64_t> Raws() const
    {
        std::vector<std::int64_t> raws;
        for (const SSample& sample : samples)
            raws.push_back(sample.raw);
        return raws;
    }

    std::vector<SSample> samples;
    std::vector<SGap> gaps;
};

SCanRecord Packet(std::initializer_list<int> data)
{
    return test::Record(0x0410, static_cast<int>(data.size()), data);
}

// A calibration that reads raw 0 and 1 as the given label texts.
CS_CALIB LabelCalibration(const std::string& text0, const std::string& text1)
{
    CS_CALIB calib;
    calib.m_directScale = 1.0f;
    calib.m_entries = {{0.0f, kLabelValue, text0}, {1.0f, kLabelValue, text1}};
    return calib;
}

// A calibration whose value is the raw count.
CS_CALIB IdentityCalibration()
{
    CS_CALIB calib;
    calib.m_directScale = 1.0f;
    return calib;
}

TEST(DecodeSamplePacket, BitmapEmitsSwitchSamplesBeforeAnySync)
{
    SSampleParseState state;
    CRecordingSink sink;
    DecodeSamplePacket(Packet({0x10, 0x35, 0xA0}), CSampleCalibration(nullptr), state, sink);

    EXPECT_EQ(sink.Raws(), (std::vector<std::int64_t>{1, 0, 1, 0, 1, 1, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(state.samplesSince, 13);
    EXPECT_EQ(state.lastSequence, 1);
    EXPECT_FALSE(state.synced);
    for (const auto& sample : sink.samples) {
        EXPECT_TRUE(sample.isSwitch);
        EXPECT_EQ(sample.sample, 0); // without a calibration a switch reads 0
    }
}

TEST(DecodeSamplePacket, BitmapStateFollowsTheCalibratedText)
{
    struct SCase {
        const char* text0;
        const char* text1;
        std::int32_t sample0;
        std::int32_t sample1;
    };
    // The texts name the state whatever count they belong to; other texts keep the count.
    for (const SCase& testCase : {SCase{"Off", "On", 0, 10000}, SCase{"CLOSED", "open", 10000, 0},
                                  SCase{"Record", "Stop", 10000, 0}, SCase{"Low", "High", 0, 10000}}) {
        const CS_CALIB calib = LabelCalibration(testCase.text0, testCase.text1);
        SSampleParseState state;
        CRecordingSink sink;
        DecodeSamplePacket(Packet({0x00, 0x22}), CSampleCalibration(&calib), state, sink); // bits 0 0 0 1 0
        ASSERT_EQ(sink.samples.size(), 5u);
        EXPECT_EQ(sink.samples[0].sample, testCase.sample0) << testCase.text0;
        EXPECT_EQ(sink.samples[3].sample, testCase.sample1) << testCase.text1;
    }
}

TEST(DecodeSamplePacket, PackedValueAndDeltaAfterASync)
{
    const CS_CALIB calib = IdentityCalibration();
    SSampleParseState state;
    CRecordingSink sink;
    DecodeSamplePacket(Packet({0x30, 0x18, 0x05}), CSampleCalibration(&calib), state,
                       sink); // sequence 3, sync at block 5
    EXPECT_TRUE(state.synced);
    EXPECT_EQ(state.blockCounter, 5);
    EXPECT_EQ(state.lastTimestamp, 5);
    EXPECT_TRUE(sink.samples.empty());

    DecodeSamplePacket(Packet({0x31, 0x21, 0x23, 0xF4}), CSampleCalibration(&calib), state, sink);
    EXPECT_EQ(sink.samples,
              (std::vector<CRecordingSink::SSample>{{1164, 11'640'000, false}, {1152, 11'520'000, false}}));
    EXPECT_EQ(state.samplesSince, 2);
    EXPECT_TRUE(state.packedMode);
    EXPECT_EQ(state.accumulator, 0x2120);
    EXPECT_TRUE(sink.gaps.empty());
}

TEST(DecodeSamplePacket, PackedReadingsTakeTheirCalibratedValueEveryTime)
{
    CS_CALIB calib = IdentityCalibration();
    calib.m_entries = {{0.0f, 0.0f, {}}, {4000.0f, 100.0f, {}}};
    const CSampleCalibration calibration(&calib);
    // The second time round the readings' values are already worked out.
    for (int round = 0; round < 2; ++round) {
        SSampleParseState state;
        CRecordingSink sink;
        DecodeSamplePacket(Packet({0x30, 0x18, 0x05}), calibration, state, sink);
        DecodeSamplePacket(Packet({0x31, 0x21, 0x23, 0xF4}), calibration, state, sink);
        // 1164 x 100 / 4000 and 1152 x 100 / 4000 as calibrations give them, in single precision: 29.1 is
        // 29.1000003..., 28.8 is 28.7999992..., and four decimals are kept, truncated.
        EXPECT_EQ(sink.samples, (std::vector<CRecordingSink::SSample>{{1164, 291'000, false}, {1152, 287'999, false}}));
    }
}

TEST(SampleCalibration, PackedWordsGiveTheSampleOfTheirCalibratedReading)
{
    // Rows with a label, a step and a slope, so that every kind of lookup is met.
    CS_CALIB calib = IdentityCalibration();
    calib.m_directScale = 0.5f;
    calib.m_entries = {{0.0f, kLabelValue, "Low"}, {10.0f, -3.25f, {}}, {900.0f, 1234.5678f, {}}, {1e9f, 20000.0f, {}}};
    const CSampleCalibration calibration(&calib);
    // Each word is looked up twice: once worked out, once remembered.
    for (int round = 0; round < 2; ++round) {
        for (std::uint32_t word = 0; word <= CSampleCalibration::kPackedWordMask; ++word) {
            const std::int64_t raw = std::int64_t{word & 0xFFF} << (word >> 12);
            ASSERT_EQ(calibration.SampleOfPacked(static_cast<std::int32_t>(word | 0xABC00000u), raw),
                      ToSampInt(ValueOfRaw(calib, raw)))
                << "word " << word << ", round " << round;
        }
    }
}

TEST(DecodeSamplePacket, ValuesOfAnUnsyncedSensorAreNotEmitted)
{
    SSampleParseState state;
    CRecordingSink sink;
    DecodeSamplePacket(Packet({0x31, 0x21, 0x23, 0xF4}), CSampleCalibration(nullptr), state, sink);
    EXPECT_TRUE(sink.samples.empty());
    EXPECT_EQ(state.samplesSince, 0);
    EXPECT_EQ(state.raw, 1152); // decoded all the same
}

struct SSequenceCase {
    const char* name;
    std::int32_t lastSequence;
    std::int32_t samplesSince;
    std::int32_t seq;
    bool accepted;
    std::int32_t blockCounter; // from 0
    std::size_t filled;        // repeats that fill a gap
};

class SequenceCheck : public testing::TestWithParam<SSequenceCase> {};

TEST_P(SequenceCheck, AdvancesTheBlockCounterAndFillsGaps)
{
    const SSequenceCase& testCase = GetParam();
    SSampleParseState state;
    state.synced = true;
    state.lastSequence = testCase.lastSequence;
    state.samplesSince = testCase.samplesSince;
    state.sample = 25'000;
    CRecordingSink sink;
    // A packet without codes: only the sequence check acts.
    DecodeSamplePacket(Packet({testCase.seq << 4}), CSampleCalibration(nullptr), state, sink);

    EXPECT_EQ(state.blockCounter, testCase.blockCounter);
    EXPECT_EQ(sink.samples.size(), testCase.filled);
    for (const auto& sample : sink.samples)
        EXPECT_EQ(sample.sample, 25'000); // the last value, repeated
    EXPECT_EQ(state.missing, testCase.filled > 0);
    EXPECT_EQ(sink.gaps.size(), testCase.filled > 0 ? 1u : 0u);
    EXPECT_EQ(state.lastSequence, testCase.accepted ? testCase.seq : testCase.lastSequence);
    EXPECT_EQ(state.samplesSince, testCase.accepted ? 0 : testCase.samplesSince);
}

INSTANTIATE_TEST_SUITE_P(Cases, SequenceCheck,
                         testing::Values(SSequenceCase{"WrapsWithoutGap", 14, 3, 1, true, 1, 0},
                                         SSequenceCase{"WrapThenGapOfTwo", 14, 3, 3, true, 1, 2},
                                         SSequenceCase{"GapAcrossTheWrap", 13, 1, 1, true, 1, 3},
                                         SSequenceCase{"RepeatIsDropped", 5, 3, 5, false, 0, 0},
                                         SSequenceCase{"SameNumberAfterSixteen", 5, 16, 5, true, 1, 0},
                                         SSequenceCase{"SameNumberAfterThirtyTwoCountsOnce", 5, 32, 5, true, 1, 0},
                                         SSequenceCase{"RepeatAfterAWrapAddsNothing", 5, 20, 5, false, 0, 0},
                                         SSequenceCase{"OtherNumberAddsEveryWrap", 5, 27, 0, true, 2, 0}),
                         [](const testing::TestParamInfo<SSequenceCase>& testCase) {
                             return std::string(testCase.param.name);
                         });

TEST(DecodeSamplePacket, GapOfAnUnsyncedSensorIsNotFilled)
{
    SSampleParseState state;
    state.lastSequence = 14;
    state.samplesSince = 3;
    CRecordingSink sink;
    DecodeSamplePacket(Packet({0x30}), CSampleCalibration(nullptr), state, sink);
    EXPECT_TRUE(sink.samples.empty());
    EXPECT_TRUE(sink.gaps.empty());
    EXPECT_FALSE(state.missing);
    EXPECT_EQ(state.lastSequence, 3);
}

TEST(DecodeSamplePacket, SwitchCodeNeedsAFullPacket)
{
    const CS_CALIB calib = IdentityCalibration();
    struct SCase {
        int length;
        std::size_t emitted;
    };
    for (const SCase testCase : {SCase{8, 1}, SCase{7, 0}}) {
        SSampleParseState state;
        state.synced = true;
        CRecordingSink sink;
        SCanRecord record = Packet({0x00, 0xC0}); // 00001, then the switch bit 1
        record.length = static_cast<std::uint8_t>(testCase.length);
        DecodeSamplePacket(record, CSampleCalibration(&calib), state, sink);
        ASSERT_EQ(sink.samples.size(), testCase.emitted) << testCase.length;
        if (testCase.emitted > 0) {
            EXPECT_EQ(sink.samples[0], (CRecordingSink::SSample{1, 10'000, true}));
        }
    }
}

TEST(DecodeSamplePacket, PlainTimestampLetsThePacketGoOnOnlyWhenInStep)
{
    // Sequence 3, a timestamp of block 3 without sync, then the delta +1.
    const SCanRecord record = Packet({0x30, 0x10, 0x03, 0x84});
    struct SCase {
        const char* name;
        std::int32_t lastSequence;
        std::int32_t blockCounter;
        std::size_t emitted;
    };
    for (const SCase& testCase :
         {SCase{"in step", 3, 5, 1}, SCase{"block counter behind", 3, 2, 0}, SCase{"first packet", -1, 5, 0}}) {
        SSampleParseState state;
        state.synced = true;
        state.lastSequence = testCase.lastSequence;
        state.blockCounter = testCase.blockCounter;
        CRecordingSink sink;
        DecodeSamplePacket(record, CSampleCalibration(nullptr), state, sink);
        EXPECT_EQ(sink.samples.size(), testCase.emitted) << testCase.name;
        EXPECT_EQ(state.lastTimestamp, 3) << testCase.name;
        EXPECT_EQ(state.blockCounter, testCase.blockCounter) << testCase.name;
    }
}

TEST(DecodeSamplePacket, DeltaBeforeAnyPackedValueIsTheRawCount)
{
    SSampleParseState state;
    state.synced = true;
    CRecordingSink sink;
    // Sequence 0: the 13-bit delta -2 (01 1111111111110), then the 9-bit delta +5 (001 000000101).
    DecodeSamplePacket(Packet({0x07, 0xFF, 0xC4, 0x0A}), CSampleCalibration(nullptr), state, sink);
    EXPECT_EQ(sink.Raws(), (std::vector<std::int64_t>{-2, 5}));
    EXPECT_FALSE(state.packedMode);
}

TEST(DecodeSamplePacket, PackedWordWrapsInsteadOfOverflowing)
{
    SSampleParseState state;
    state.synced = true;
    state.packedMode = true;
    state.accumulator = std::numeric_limits<std::int32_t>::max();
    CRecordingSink sink;
    DecodeSamplePacket(Packet({0x08, 0x40}), CSampleCalibration(nullptr), state, sink); // the 5-bit delta +1
    EXPECT_EQ(state.accumulator, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(sink.Raws(), std::vector<std::int64_t>{0}); // mantissa 0
}

TEST(OrderSwitchLabels, PutsTheInactiveStateFirst)
{
    struct SCase {
        const char* label0;
        const char* label1;
        const char* ordered0;
        const char* ordered1;
    };
    for (const SCase& testCase :
         {SCase{"Off", "On", "Off", "On"}, SCase{"ON", "off", "off", "ON"}, SCase{"Closed", "Up", "Up", "Closed"},
          SCase{"Down", "Open", "Open", "Down"}, SCase{"Low", "High", "Low", "High"}}) {
        std::string label0 = testCase.label0;
        std::string label1 = testCase.label1;
        OrderSwitchLabels(label0, label1);
        EXPECT_EQ(label0, testCase.ordered0);
        EXPECT_EQ(label1, testCase.ordered1);
    }
}

} // namespace
} // namespace rlx
