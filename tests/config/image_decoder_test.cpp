/*
 * Covers StoreMemoryPacket and DecodeImage. Packets are copied into the module's 1024-byte image,
 * and each whole 5-byte chunk is flagged. DecodeImage then reads the header and each sensor's
 * configuration and calibration records, creating or updating sensors in the configuration. It
 * also reads LCD pages, calibrations and items, and an SD card processor's status tail. Decoding
 * runs only on what arrived: lengths are clipped to the received bytes, a hole below the received
 * end stops the decode, and missing top chunks only shorten it. Re-decoding updates the sensors
 * already in the configuration.
 */
#include "config/image_decoder.h"
#include "config/runlogix_configuration.h"
#include "lcd_module_image.h"
#include "main_module_image.h"

#include <gtest/gtest.h>

#include <vector>

namespace rlx {
namespace {

using test::CImageBytes;

// A module of the configuration that received the bytes in 5-byte packets.
CModuleGeneric& Received(CRunlogixConfiguration& configuration, std::span<const std::uint8_t> bytes,
                         int busAddress = test::kMainModuleAddress)
{
    // Finds or creates the module at the bus address, then stores the bytes in packets without
    // decoding them.
    CModuleGeneric& module = configuration.FindOrCreateModule(busAddress);
    test::StoreInPackets(module, bytes);
    return module;
}

// Lists sensor IDs in the module's own order.
std::vector<int> SensorIdsOf(const CModuleGeneric& module)
{
    std::vector<int> ids;
    for (const CSensorGeneric* sensor : module.m_sensors)
        ids.push_back(sensor->m_sensorId);
    return ids;
}

TEST(StoreMemoryPacket, CopiesWithinTheImageAndFlagsWholePackets)
{
    CModuleGeneric module(4);
    const std::uint8_t bytes[] = {1, 2, 3, 4, 5};
    // At offset 10, five bytes set the received length to 10 + 5 = 15 and flag chunk 10 / 5 = 2.
    EXPECT_TRUE(module.StoreMemoryPacket(bytes, 10));
    EXPECT_EQ(module.m_receivedLength, 15u);
    EXPECT_TRUE(module.m_chunkReceived.test(2));
    EXPECT_EQ(module.m_image[14], 5);

    // the latest packet decides the received length, not the largest
    EXPECT_TRUE(module.StoreMemoryPacket(bytes, 0));
    EXPECT_EQ(module.m_receivedLength, 5u);

    // the last whole chunk
    EXPECT_TRUE(module.StoreMemoryPacket(std::span(bytes, 4), 1020));
    // The last chunk starts at 1020 and has only four bytes before 1024, so four bytes fill it and
    // set its flag.
    EXPECT_TRUE(module.m_chunkReceived.test(204));

    // cut short by the image end: stored up to it, no flag
    CModuleGeneric cut(4);
    // At 1022 only two bytes fit: they are stored, so m_image[1023] is the second byte, 2. The
    // call returns false and no chunk is flagged. A packet wholly past the end stores nothing and
    // leaves the length alone.
    EXPECT_FALSE(cut.StoreMemoryPacket(bytes, 1022));
    EXPECT_EQ(cut.m_receivedLength, 1024u);
    EXPECT_EQ(cut.m_image[1023], 2);
    EXPECT_TRUE(cut.m_chunkReceived.none());
    EXPECT_FALSE(cut.StoreMemoryPacket(bytes, 5000));
    EXPECT_EQ(cut.m_receivedLength, 1024u);
}

TEST(DecodeImage, MainModuleGivesItsSensors)
{
    CRunlogixConfiguration configuration;
    CModuleGeneric& module = Received(configuration, test::MainModuleImage().Bytes());
    ASSERT_TRUE(DecodeImage(configuration, module));

    EXPECT_TRUE(module.m_decoded);
    EXPECT_EQ(module.m_firmwareVersion, 5);
    EXPECT_EQ(module.m_moduleType, kModuleMain);
    EXPECT_EQ(module.m_frequencyNumerator, 600000.0f);
    EXPECT_EQ(module.m_directScale, 1.0f);
    EXPECT_EQ(SensorIdsOf(module), (std::vector<int>{11, 24}));

    const CSensorGeneric* engine = configuration.FindSensor(11);
    ASSERT_NE(engine, nullptr);
    // A decoded sensor is marked present and points back at the module that listed it.
    EXPECT_TRUE(engine->m_present);
    EXPECT_EQ(engine->m_module, &module);
    CS_CONFIG engineConfig;
    engineConfig.m_reserved = 0x1234;
    engineConfig.m_channelId = 11;
    engineConfig.m_sampleKind = 1;
    engineConfig.m_msPerSample = 5;
    engineConfig.m_forceFlushCount = 3;
    engineConfig.m_rideZeroCount = 7;
    engineConfig.m_optionBits = 0x0081;
    // Warning levels keep their sign and values above 16 bits.
    engineConfig.m_warnLevel1Raw = -2;
    engineConfig.m_warnLevel2Raw = 70000;
    engineConfig.m_hasRedline = true;
    engineConfig.m_redlineRaw = 8000;
    EXPECT_EQ(engine->m_config, engineConfig);
    EXPECT_EQ(engine->DisplayName(), "Engine");
    EXPECT_EQ(engine->m_calib.m_units, "RPM");
    EXPECT_EQ(engine->m_calib.m_flags, SCCF_FREQUENCY);
    EXPECT_EQ(engine->m_calib.m_frequencyNumerator, 600000.0f);
    const std::vector<CS_CALIB_ENTRY> engineTable{{0.0f, 0.0f, ""}, {500.0f, 30000.0f, ""}};
    EXPECT_EQ(engine->m_calib.m_entries, engineTable);

    const CSensorGeneric* battery = configuration.FindSensor(24);
    ASSERT_NE(battery, nullptr);
    EXPECT_TRUE(battery->m_config.m_hasAnalogType);
    EXPECT_FALSE(battery->m_config.m_hasRedline);
    EXPECT_EQ(battery->m_config.m_analogType, AST_BATT);
    EXPECT_EQ(battery->m_calib.m_decimals, 1);
    EXPECT_EQ(battery->DisplayName(), "Battery");
    // The configuration's smallest sample period comes from its fastest sensor, the engine at 5.
    EXPECT_EQ(configuration.SmallestMsPerSample(), 5);
}

TEST(DecodeImage, ZeroMillisecondsPerSampleBecomeTenAndTheFastestSensorSetsTheSmallest)
{
    CRunlogixConfiguration configuration;
    // MainModuleImage(0) gives the battery a period of 0. Decoding turns it into 10, and the
    // smallest period stays the engine's 5.
    CModuleGeneric& module = Received(configuration, test::MainModuleImage(0).Bytes());
    ASSERT_TRUE(DecodeImage(configuration, module));
    EXPECT_EQ(configuration.FindSensor(24)->m_config.m_msPerSample, 10);
    EXPECT_EQ(configuration.SmallestMsPerSample(), 5);
}

struct SHoleCase {
    const char* name;
    std::vector<std::size_t> chunks; // chunks of the main module image that arrive
    bool decoded;
};

class DecodeImageHolesTest : public ::testing::TestWithParam<SHoleCase> {};

TEST_P(DecodeImageHolesTest, AreLeftUndecoded)
{
    const std::vector<std::uint8_t> image = test::MainModuleImage().Bytes();
    CRunlogixConfiguration configuration;
    CModuleGeneric& module = configuration.FindOrCreateModule(1);
    // Only the listed chunks are stored, each at its own offset.
    for (const std::size_t chunk : GetParam().chunks) {
        const std::size_t offset = chunk * kChunkSize;
        (void)module.StoreMemoryPacket(std::span(image).subspan(offset, std::min(kChunkSize, image.size() - offset)),
                                       offset);
    }
    EXPECT_EQ(DecodeImage(configuration, module), GetParam().decoded);
    EXPECT_EQ(module.m_decoded, GetParam().decoded);
    EXPECT_EQ(configuration.FindSensor(11) != nullptr, GetParam().decoded);
}

// A missing first chunk or a gap in the middle stops decoding. Chunks 0–13 hold the first 70
// bytes, and decoding runs on those.
INSTANTIATE_TEST_SUITE_P(
    Chunks, DecodeImageHolesTest,
    ::testing::Values(SHoleCase{"FirstChunkMissing", {1, 2, 3, 4, 5, 6, 7, 8}, false},
                      SHoleCase{"MiddleChunkMissing", {0, 1, 2, 4, 5, 6}, false},
                      // the top chunks never arrived: decoded as far as received
                      SHoleCase{"TopChunksMissing", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, true}),
    [](const ::testing::TestParamInfo<SHoleCase>& testCase) { return testCase.param.name; });

TEST(DecodeImage, OneReceivedByteIsNotDecoded)
{
    CRunlogixConfiguration configuration;
    CModuleGeneric& module = Received(configuration, std::span(test::MainModuleImage().Bytes()).first(1));
    // A single byte is too short for any header, so the module stays undecoded.
    EXPECT_FALSE(DecodeImage(configuration, module));
    EXPECT_FALSE(module.m_decoded);
}

TEST(DecodeImage, ShortHeaderMeansTypeZeroAndNoTail)
{
    // Header length 10: the sensor count is byte 12, and byte 14 (an SD card processor's code) is no type,
    // so the status and retries laid out after it are not read.
    CImageBytes image;
    image.U16(10).U8(3).U8(9).U32(0).Raw(test::kPacked600000).U8(0).U8(0).U8(0).U8(1).U8(0).U8(0x42).U32(1234);
    CRunlogixConfiguration configuration;
    CModuleGeneric& module = Received(configuration, image.Bytes(), 9);
    ASSERT_TRUE(DecodeImage(configuration, module));
    // When the tail is not read, type 0, status 255 and retries −1 are left. The SD tail test
    // shows the same values when the tail never arrived.
    EXPECT_EQ(module.m_moduleType, 0);
    EXPECT_EQ(module.m_firmwareVersion, 3);
    EXPECT_EQ(module.m_sdStatus, 255);
    EXPECT_EQ(module.m_sdRetries, -1);
}

TEST(DecodeImage, CalibrationLengthAbove1024EndsTheSensorList)
{
    // Module type 11 with three sensor entries.
    CImageBytes image = test::Header(5, 1, 11, 3);
    image.Record(test::EngineConfigRecord()).Record(test::EngineCalibrationRecord());
    // The third entry's calibration length 1025 exceeds the 1024-byte image. Reading stops there,
    // so that entry is never reached.
    image.Record(test::BatteryConfigRecord(0)).U16(1025).Record(test::EngineCalibrationRecord());
    CRunlogixConfiguration configuration;
    CModuleGeneric& module = Received(configuration, image.Bytes());
    ASSERT_TRUE(DecodeImage(configuration, module));

    EXPECT_TRUE(configuration.FindSensor(11)->m_present);
    EXPECT_EQ(configuration.FindSensor(11)->m_calib.m_entries.size(), 2u);
    const CSensorGeneric* battery = configuration.FindSensor(24);
    ASSERT_NE(battery, nullptr); // its configuration record was read before the bad length
    EXPECT_FALSE(battery->m_present);
    // With no calibration name, DisplayName falls back to the ID.
    EXPECT_EQ(battery->DisplayName(), "ID: 24");
    EXPECT_EQ(battery->m_config.m_msPerSample, 10); // never left at 0, even without its calibration
    EXPECT_EQ(configuration.SmallestMsPerSample(), 5);
}

TEST(DecodeImage, ConfigurationRecordShorterThan20SkipsTheEntry)
{
    CImageBytes shortConfig;
    // The record is 16 bytes, under the 20 needed. The entry is skipped, calibration included, and
    // reading continues with the next entry.
    shortConfig.U16(0).U8(30).U8(1).U16(1).U16(0).U16(0).U16(0).U32(0); // 16 bytes
    CImageBytes image = test::Header(5, 1, 30, 2);
    image.Record(shortConfig).Record(test::EngineCalibrationRecord());
    image.Record(test::BatteryConfigRecord(10)).Record(test::BatteryCalibrationRecord());
    CRunlogixConfiguration configuration;
    CModuleGeneric& module = Received(configuration, image.Bytes());
    ASSERT_TRUE(DecodeImage(configuration, module));
    EXPECT_EQ(configuration.FindSensor(30), nullptr);
    // Sensor 30 is never created, so only the battery is listed.
    EXPECT_EQ(SensorIdsOf(module), (std::vector<int>{24}));
    EXPECT_TRUE(configuration.FindSensor(24)->m_present);
}

TEST(DecodeImage, LengthsAreClippedToTheReceivedBytes)
{
    const std::vector<std::uint8_t> image = test::MainModuleImage().Bytes();

    // The engine's 25-byte calibration record is cut after 20 bytes: texts and one row are there.
    CRunlogixConfiguration cutCalibration;
    CModuleGeneric& first = Received(cutCalibration, std::span(image).first(test::kEngineCalibOffset + 20));
    ASSERT_TRUE(DecodeImage(cutCalibration, first));
    const CSensorGeneric* engine = cutCalibration.FindSensor(11);
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->DisplayName(), "Engine");
    // Of the two rows, only the first fits in the 20 bytes that arrived.
    EXPECT_EQ(engine->m_calib.m_entries, (std::vector<CS_CALIB_ENTRY>{{0.0f, 0.0f, ""}}));

    // The battery's 21-byte configuration record is cut to 10 bytes: too short to name a sensor.
    CRunlogixConfiguration cutConfig;
    CModuleGeneric& second = Received(cutConfig, std::span(image).first(test::kBatteryConfigOffset + 10));
    ASSERT_TRUE(DecodeImage(cutConfig, second));
    EXPECT_EQ(SensorIdsOf(second), (std::vector<int>{11}));

    // The battery's record arrived whole but its calibration length did not: no table.
    CRunlogixConfiguration noCalibLength;
    CModuleGeneric& third = Received(noCalibLength, std::span(image).first(test::kBatteryConfigOffset + 22));
    ASSERT_TRUE(DecodeImage(noCalibLength, third));
    // The analog type still comes from the whole configuration record, though no calibration table
    // is read.
    EXPECT_EQ(noCalibLength.FindSensor(24)->m_config.m_analogType, AST_BATT);
    EXPECT_TRUE(noCalibLength.FindSensor(24)->m_calib.m_entries.empty());
}

TEST(DecodeImage, LaterDecodeUpdatesTheSameSensors)
{
    CRunlogixConfiguration configuration;
    CModuleGeneric& module = Received(configuration, test::MainModuleImage().Bytes());
    ASSERT_TRUE(DecodeImage(configuration, module));
    const CSensorGeneric* engine = configuration.FindSensor(11);

    CImageBytes onlyEngine = test::Header(6, 1, 11, 1);
    CImageBytes renamed;
    renamed.U8(0x80).U8(0).Text("RPM").Text("Motor").Raw(test::kPackedZero).Raw(test::kPackedZero);
    onlyEngine.Record(test::EngineConfigRecord()).Record(renamed);
    test::StoreInPackets(module, onlyEngine.Bytes());
    ASSERT_TRUE(DecodeImage(configuration, module));

    // The same sensor object is updated in place, so existing pointers stay valid.
    EXPECT_EQ(configuration.FindSensor(11), engine);
    EXPECT_EQ(engine->DisplayName(), "Motor");
    EXPECT_EQ(module.m_firmwareVersion, 6);
    EXPECT_EQ(configuration.Sensors().size(), 2u);
    // Sensor 24 is not in the new image, yet it stays in the configuration and in the module's
    // list.
    EXPECT_EQ(SensorIdsOf(module), (std::vector<int>{11, 24}));
}

TEST(DecodeImage, LcdModuleGivesPagesCalibrationsAndItems)
{
    CRunlogixConfiguration configuration;
    CModuleGeneric& module = Received(configuration, test::LcdModuleImage().Bytes(), test::kLcdModuleAddress);
    ASSERT_TRUE(DecodeImage(configuration, module));

    // Decoding an LCD module registers it as the configuration's LCD module.
    EXPECT_EQ(configuration.LcdModule(), &module);
    EXPECT_EQ(module.m_lcdSettings, CModuleGeneric::kDefaultLcdSettings);
    EXPECT_EQ(module.m_lcdRawBlock[14], 0xAA);
    EXPECT_EQ(module.m_lcdRawBlock[15], 0xBB);
    EXPECT_EQ(module.m_lcdPageCount, 1);
    ASSERT_EQ(module.m_pages.size(), 1u);
    EXPECT_EQ(module.m_pages[0].m_slots, (std::array<int, kLcdSlotCount>{11, 24, 0, 0, 0, 0, 0, 0, 11, 0}));

    ASSERT_EQ(module.m_lcdCalibrations.size(), 2u);
    // The second LCD calibration sits at position 1, and items refer to calibrations by that
    // position.
    const CLCDUSC& batteryCalibration = module.m_lcdCalibrations.back();
    EXPECT_EQ(batteryCalibration.m_position, 1);
    EXPECT_EQ(batteryCalibration.m_calib.m_decimals, 1);
    EXPECT_EQ(batteryCalibration.m_calib.m_directScale, 1.0f); // the LCD module's own constants
    EXPECT_EQ(batteryCalibration.m_calib.m_entries,
              (std::vector<CS_CALIB_ENTRY>{{0.0f, 0.0f, ""}, {30000.0f, 30.0f, ""}}));

    ASSERT_EQ(module.m_lcdItems.size(), 3u);
    EXPECT_EQ(module.m_lcdItems[0].m_sensorId, 11);
    EXPECT_EQ(module.m_lcdItems[0].m_name, "Engine");
    EXPECT_EQ(module.m_lcdItems[0].m_calibration, &module.m_lcdCalibrations.front());
    EXPECT_EQ(module.m_lcdItems[1].m_name, "Battery");
    EXPECT_EQ(module.m_lcdItems[1].m_calibration, &batteryCalibration);
    // A blank item keeps its ten spaces.
    EXPECT_EQ(module.m_lcdItems[2].m_name, "          ");
}

TEST(DecodeImage, LcdPagesBeyondTheReceivedBytesAreNotAdded)
{
    CImageBytes image = test::Header(2, 5, 2, 0);
    image.Raw({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    image.U8(3).U16(10).Raw({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // The page count announces 3. The first page's 10-byte record is whole; the second announces
    // 40 bytes but holds 3; the third page never starts.
    image.U16(40).Raw({21, 22, 23}); // announces 40 bytes, holds 3
    CRunlogixConfiguration configuration;
    CModuleGeneric& module = Received(configuration, image.Bytes(), 5);
    ASSERT_TRUE(DecodeImage(configuration, module));
    // The 16 bytes after the header fill the LCD settings, so index 13 holds 14.
    EXPECT_EQ(module.m_lcdSettings[13], 14);
    // The count keeps the announced 3 even though only two pages are listed.
    EXPECT_EQ(module.m_lcdPageCount, 3);
    ASSERT_EQ(module.m_pages.size(), 2u);
    EXPECT_EQ(module.m_pages[0].m_slots[9], 10);
    EXPECT_EQ(module.m_pages[1].m_slots, CLCDPage{}.m_slots); // too short to hold the slots
    // No bytes remain after the pages, so no items are read.
    EXPECT_TRUE(module.m_lcdItems.empty());
}

TEST(DecodeImage, LcdItemWithUnknownCalibrationPositionHasNone)
{
    CImageBytes image = test::Header(2, 5, 2, 0);
    image.Raw({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    image.U8(0).U8(0);                                    // no pages, no calibrations
    // Item count 2, then a record length, sensor ID 12, calibration position 3 and a name.
    image.U8(2).U16(6).U8(12).U8(3).Text("Dri");          // position 3 does not exist
    image.U16(40).U8(14).U8(0).Chars("MagnetoSparkPlug"); // overruns the image: name cut to 10
    CRunlogixConfiguration configuration;
    CModuleGeneric& module = Received(configuration, image.Bytes(), 5);
    ASSERT_TRUE(DecodeImage(configuration, module));
    ASSERT_EQ(module.m_lcdItems.size(), 2u);
    EXPECT_EQ(module.m_lcdItems[0].m_name, "Dri");
    // No calibration has position 3, so the item gets no calibration pointer rather than a
    // refusal.
    EXPECT_EQ(module.m_lcdItems[0].m_calibration, nullptr);
    EXPECT_EQ(module.m_lcdItems[1].m_sensorId, 14);
    // The 40-byte record runs past the received bytes; the name is cut to 10 characters.
    EXPECT_EQ(module.m_lcdItems[1].m_name, "MagnetoSpa");
}

struct SSdTailCase {
    std::size_t received;
    int status;
    std::int32_t retries;
};

class DecodeSdCardProcessorTest : public ::testing::TestWithParam<SSdTailCase> {};

TEST_P(DecodeSdCardProcessorTest, ReadsStatusAndRetriesThatArrived)
{
    CImageBytes image = test::Header(4, 2, kModuleMainSdCardProcessor, 0);
    // Status 0x42 at offset 16, then the 4-byte retry count at 17 to 20, then four more bytes.
    image.U8(0x42).U32(1234).U32(0xFFFFFFFF);
    CRunlogixConfiguration configuration;
    CModuleGeneric& module = Received(configuration, std::span(image.Bytes()).first(GetParam().received), 2);
    ASSERT_TRUE(DecodeImage(configuration, module));
    EXPECT_EQ(module.m_sdStatus, GetParam().status);
    EXPECT_EQ(module.m_sdRetries, GetParam().retries);
}

// The status appears once 17 bytes have arrived, and the retries once 21 have. Otherwise they stay
// at 255 and −1.
INSTANTIATE_TEST_SUITE_P(ReceivedLengths, DecodeSdCardProcessorTest,
                         ::testing::Values(SSdTailCase{16, 255, -1}, SSdTailCase{17, 0x42, -1},
                                           SSdTailCase{20, 0x42, -1}, SSdTailCase{21, 0x42, 1234},
                                           SSdTailCase{25, 0x42, 1234}));

} // namespace
} // namespace rlx
