#include "formats/runlogix/sample_decoder.h"

#include "can_record_files.h"
#include "core/sample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace rlx {
namespace {

// What the decoder emitted, sample by sample, and the gaps it reported.
class CRecordingSink final : public CSampleSink {
public:
    struct SSample {
        std::int32_t raw;
        std::int32_t sample;
        bool isSwitch;
        bool operator==(const SSample&) const = default;
    };
    struct SGap {
        std::int32_t sequence;
        std::int32_t expected;
        bool operator==(const SGap&) const = default;
    };

    void AddSensorSamples(const SDecodedRun& run) override
    {
        ASSERT_EQ(run.raws.size(), run.samples.size());
        for (std::size_t i = 0; i < run.samples.size(); ++i)
            samples.push_back({run.raws[i], run.samples[i], run.isSwitch});
    }
    void ReportSequenceGap(std::int32_t sequence, std::int32_t expected) override
    {
        gaps.push_back({sequence, expected});
    }

    std::vector<std::int32_t> Raws() const
    {
        std::vector<std::int32_t> raws;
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

    EXPECT_EQ(sink.Raws(), (std::vector<std::int32_t>{1, 0, 1, 0, 1, 1, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(state.samplesSince, 13);
    EXPECT_EQ(state.lastSequence, 1);
    EXPECT_FALSE(state.synced);
    for (const auto& sample : sink.samples) {
        EXPECT_TRUE(sample.isSwitch);
        EXPECT_EQ(sample.sample, 0); // without a calibration a switch reads 0
    }
}

TEST(DecodeSamplePacket, BitmapOfEveryLengthEmitsItsBitsInOrder)
{
    constexpr std::array<std::uint8_t, SCanRecord::kDataSize> kData = {0x30, 0x2B, 0xC5, 0x0F, 0x96, 0xE1, 0x7A, 0x5D};
    const CS_CALIB calib = LabelCalibration("Off", "On");
    const CSampleCalibration calibration(&calib);
    // Lengths past the 8 data bytes keep those 8.
    for (const int length : {0, 1, 2, 3, 5, 7, 8, 12}) {
        SCanRecord record;
        record.identifier = 0x0410;
        record.length = static_cast<std::uint8_t>(length);
        const auto kept = static_cast<std::size_t>(std::min(length, 8));
        std::copy_n(kData.begin(), kept, record.data.begin());
        // The bitmap mark, set at any length.
        record.data[1] = static_cast<std::uint8_t>((record.data[1] & 0x1F) | 0x20);

        std::vector<std::int32_t> expected;
        for (int bit = 4; bit >= 0; --bit)
            expected.push_back((record.data[1] >> bit) & 1);
        for (std::size_t i = 2; i < kept; ++i) {
            for (int bit = 7; bit >= 0; --bit)
                expected.push_back((record.data[i] >> bit) & 1);
        }
        SSampleParseState state;
        CRecordingSink sink;
        DecodeSamplePacket(record, calibration, state, sink);
        EXPECT_EQ(sink.Raws(), expected) << "length " << length;
        for (const auto& sample : sink.samples)
            EXPECT_EQ(sample.sample, sample.raw == 1 ? 10000 : 0) << "length " << length;
        EXPECT_EQ(state.samplesSince, static_cast<std::int32_t>(expected.size())) << "length " << length;
        EXPECT_EQ(state.raw, expected.back()) << "length " << length;
        EXPECT_TRUE(state.isSwitch);
    }
}

TEST(DecodeSamplePacket, GapRepeatsComeBeforeAFullBitmap)
{
    // A synced switch last read 1 at sequence 0 with 3 samples since; sequence 9 skips 3..8 (6 repeats).
    SSampleParseState state;
    state.synced = true;
    state.lastSequence = 0;
    state.samplesSince = 3;
    state.isSwitch = true;
    state.raw = 1;
    state.sample = 10000;
    const CS_CALIB calib = LabelCalibration("Off", "On");
    CRecordingSink sink;
    DecodeSamplePacket(Packet({0x90, 0x3F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}), CSampleCalibration(&calib), state,
                       sink);

    std::vector<std::int32_t> expected(6, 1);
    expected.resize(6 + 52, 1);
    expected.push_back(0);
    EXPECT_EQ(sink.Raws(), expected);
    EXPECT_EQ(sink.gaps, (std::vector<CRecordingSink::SGap>{{9, 3}}));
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
            // The count the calibration reads: the mantissa shifted in 32 bits, unsigned.
            const std::uint32_t raw = (word & 0xFFF) << (word >> 12);
            ASSERT_EQ(calibration.SampleOfPacked(static_cast<std::int32_t>(word | 0xABC00000u)),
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
    EXPECT_EQ(sink.Raws(), (std::vector<std::int32_t>{-2, 5}));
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
    EXPECT_EQ(sink.Raws(), std::vector<std::int32_t>{0}); // mantissa 0
}

TEST(DecodeSamplePacket, PackedCountIsThirtyTwoBitsReadUnsigned)
{
    // A frequency calibration whose numerator is 1000 x 2^31 and whose table reads the quotient unchanged.
    CS_CALIB calib;
    calib.m_flags = SCCF_FREQUENCY;
    calib.m_frequencyNumerator = 1000.0f * 2147483648.0f;
    calib.m_entries = {{0.0f, 0.0f, {}}, {10000.0f, 10000.0f, {}}};
    const CSampleCalibration calibration(&calib);
    // The count is the mantissa shifted left by the exponent within 32 bits; the calibration reads it
    // unsigned.
    struct SCase {
        const char* name;
        std::int32_t word;
        std::int32_t raw;
        std::int32_t sample;
    };
    const SCase cases[] = {
        // exponent 19, mantissa 0x800: 2^30, which reads 2000
        {"FitsBelowTheTopBit", 0x13800, 0x40000000, 20'000'000},
        // exponent 20, mantissa 0xA00: 0xA0000000, negative as a signed number; unsigned it is 5 x 2^29,
        // which reads 800
        {"TopBitSet", 0x14A00, static_cast<std::int32_t>(0xA0000000u), 8'000'000},
        // the word -421: exponent 31, mantissa 0xE5B, of which only the lowest bit stays, in bit 31: 2^31
        // reads 1000
        {"HighBitsShiftedOut", -421, static_cast<std::int32_t>(0x80000000u), 10'000'000},
        // exponent 31, mantissa 0xE5A: no bit stays, and a count of 0 reads 0
        {"EveryBitShiftedOut", 0x1FE5A, 0, 0},
    };
    for (const SCase& testCase : cases) {
        SSampleParseState state;
        state.synced = true;
        state.packedMode = true;
        state.accumulator = testCase.word - 1;
        CRecordingSink sink;
        DecodeSamplePacket(Packet({0x08, 0x40}), calibration, state, sink); // the 5-bit delta +1
        EXPECT_EQ(sink.samples, (std::vector<CRecordingSink::SSample>{{testCase.raw, testCase.sample, false}}))
            << testCase.name;
    }
}

TEST(DecodeSamplePacket, LongCodeLateInAByteLosesTheBitsPastItsWindow)
{
    SSampleParseState state;
    state.synced = true;
    CRecordingSink sink;
    // Sequence 0; the 5-bit delta +1 (bits 4-9); the 9-bit delta +2 (bits 10-21); at bit 22 the absolute code
    // with payload 0xFFFF, whose last two bits (40 and 41) lie past the three bytes read from bit 16 on and
    // count as 0: the word is 0xFFFC, mantissa 4092, exponent 15.
    DecodeSamplePacket(Packet({0x08, 0x48, 0x08, 0x7F, 0xFF, 0xC0, 0x00, 0x00}), CSampleCalibration(nullptr), state,
                       sink);
    EXPECT_EQ(sink.Raws(), (std::vector<std::int32_t>{1, 2, 4092 << 15}));
    EXPECT_EQ(state.accumulator, 0xFFFC);
}

// A value code of a packet's bit stream read the long way, one bit at a time through the three-byte window
// from the byte that holds pos; length 0 ends the stream.
struct SReferenceCode {
    int length = 0;
    bool absolute = false;
    bool isSwitch = false;
    bool timestamp = false;
    std::int32_t value = 0;
};

SReferenceCode ReferenceCode(const std::array<std::uint8_t, SCanRecord::kDataSize>& data, int pos)
{
    const auto index = static_cast<std::size_t>(pos / 8);
    std::uint32_t window = std::uint32_t{data[index]} << 16;
    if (index < 7)
        window |= std::uint32_t{data[index + 1]} << 8;
    if (index < 6)
        window |= data[index + 2];
    window = (window << (pos % 8)) & 0xFFFFFF;
    const auto field = [window](int high, int low) {
        std::int32_t value = 0;
        for (int bit = high; bit >= low; --bit)
            value = value * 2 + static_cast<std::int32_t>((window >> bit) & 1);
        return value;
    };
    const auto signedField = [&field](int high, int low) {
        const std::int32_t value = field(high, low);
        const std::int32_t range = std::int32_t{1} << (high - low + 1);
        return value >= range / 2 ? value - range : value;
    };
    int zeros = 0;
    while (zeros < 24 && ((window >> (23 - zeros)) & 1) == 0)
        ++zeros;
    switch (zeros) {
    case 0:
        return {6, false, false, false, signedField(22, 18)};
    case 1:
        return {15, false, false, false, signedField(21, 9)};
    case 2:
        return {12, false, false, false, signedField(20, 12)};
    case 3:
        return {20, true, false, false, field(19, 4)};
    case 4:
        return {60, false, true, false, field(18, 18)};
    case 7:
        return {20, false, false, true, field(15, 4)};
    default:
        return {};
    }
}

// One reading of the reference: a switch state, or a packed word and the raw count it stands for.
struct SReferenceReading {
    std::int32_t raw;
    std::uint32_t word;
    bool isSwitch;
};

// The readings of one packet of a synced sensor in packed mode, from the reference codes, up to the end
// code, a timestamp (which ends these first packets) or a code that runs past the length.
std::vector<SReferenceReading> ReferenceReadings(const std::array<std::uint8_t, SCanRecord::kDataSize>& data,
                                                 int length, std::uint32_t word)
{
    std::vector<SReferenceReading> readings;
    bool isSwitch = false;
    for (int pos = 4; pos < 8 * length;) {
        const SReferenceCode code = ReferenceCode(data, pos);
        pos += code.length;
        if (code.length == 0 || code.timestamp || pos > 8 * length)
            break;
        isSwitch = isSwitch || code.isSwitch;
        if (isSwitch) {
            readings.push_back({code.value, 0, true});
            continue;
        }
        word = (code.absolute ? 0 : word) + static_cast<std::uint32_t>(code.value);
        // The mantissa shifted in 32 bits: a large exponent pushes its high bits out.
        readings.push_back({static_cast<std::int32_t>((word & 0xFFF) << ((word >> 12) & 31)), word, false});
    }
    return readings;
}

TEST(DecodeSamplePacket, EveryLengthDecodesAsTheBitByBitReading)
{
    // Codes of every kind and length, some running past a shorter length or past the last data byte;
    // the third and the last are ten 6-bit deltas at full length.
    const std::vector<std::array<std::uint8_t, SCanRecord::kDataSize>> packets = {
        {0x01, 0x21, 0x23, 0xF4, 0x9C, 0x4A, 0xBE, 0xEF}, {0x07, 0xFF, 0xC4, 0x0A, 0x84, 0x21, 0x08, 0x42},
        {0x0F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0x03, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0xFF},
        {0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, {0x0A, 0x2B, 0x3C, 0x4D, 0x5E, 0x6F, 0x70, 0x8A},
        {0x04, 0x00, 0x7F, 0xF0, 0x08, 0x3F, 0xC1, 0x05}, {0x08, 0x48, 0x08, 0x7F, 0xFF, 0xC0, 0x91, 0x11},
        {0x3B, 0xF0, 0x9F, 0xF8, 0x23, 0xE2, 0xCE, 0xE1},
    };
    constexpr std::uint32_t kWordBefore = 0x3800;
    const CS_CALIB identity = IdentityCalibration();
    for (const CS_CALIB* calib : {static_cast<const CS_CALIB*>(nullptr), &identity}) {
        const CSampleCalibration calibration(calib);
        for (const auto& data : packets) {
            for (int length = 1; length <= 8; ++length) {
                SSampleParseState state;
                state.synced = true;
                state.packedMode = true;
                state.accumulator = kWordBefore;
                // As the reader delivers it: the bytes past the length are zero.
                SCanRecord record;
                record.identifier = 0x0410;
                record.length = static_cast<std::uint8_t>(length);
                std::copy_n(data.begin(), length, record.data.begin());
                CRecordingSink sink;
                DecodeSamplePacket(record, calibration, state, sink);

                std::vector<CRecordingSink::SSample> expected;
                for (const SReferenceReading& reading : ReferenceReadings(record.data, length, kWordBefore)) {
                    std::int32_t sample = 0;
                    if (calib != nullptr)
                        sample =
                            reading.isSwitch
                                ? ToSampInt(static_cast<double>(reading.raw))
                                : CSampleCalibration(calib).SampleOfPacked(static_cast<std::int32_t>(reading.word));
                    expected.push_back({reading.raw, sample, reading.isSwitch});
                }
                EXPECT_EQ(sink.samples, expected) << "calibrated " << (calib != nullptr) << ", length " << length
                                                  << ", data " << testing::PrintToString(data);
            }
        }
    }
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
