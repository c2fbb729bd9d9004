/*
 * Covers BuildImage, which turns a module model back into the byte image the hardware stores.
 * Reference images are decoded and rebuilt to check a byte-for-byte match. A hand-made model is
 * built and decoded again to check the round trip. Other tests cover image size, LCD item naming
 * and shared calibrations, a page-count correction reported through the prompter, and refusal of
 * an oversized configuration. The helpers route images through packet storage, since decoding
 * reads only chunks flagged as received.
 */
#include "config/image_builder.h"
#include "config/image_decoder.h"
#include "config/runlogix_configuration.h"
#include "lcd_module_image.h"
#include "main_module_image.h"
#include "platform/recording_prompter.h"

#include <gtest/gtest.h>

namespace rlx {
namespace {

using test::CImageBytes;

// Feeds the image in 5-byte packets at the bus address, then requires decoding to succeed.
CModuleGeneric& Decoded(CRunlogixConfiguration& configuration, const std::vector<std::uint8_t>& image, int busAddress)
{
    CModuleGeneric& module = configuration.FindOrCreateModule(busAddress);
    test::StoreInPackets(module, image);
    EXPECT_TRUE(DecodeImage(configuration, module));
    return module;
}

std::optional<std::vector<std::uint8_t>> Built(const CRunlogixConfiguration& configuration, CModuleGeneric& module)
{
    CRecordingPrompter prompter;
    auto image = BuildImage(configuration, module, prompter);
    // The helper expects a silent build; tests that expect a message call BuildImage directly.
    EXPECT_TRUE(prompter.Messages().empty());
    return image;
}

TEST(BuildImage, MainModuleImageComesBackByteForByte)
{
    const std::vector<std::uint8_t> image = test::MainModuleImage().Bytes();
    CRunlogixConfiguration configuration;
    CModuleGeneric& module = Decoded(configuration, image, test::kMainModuleAddress);
    // Decoding then building must reproduce the reference image exactly.
    EXPECT_EQ(Built(configuration, module), image);
}

TEST(BuildImage, LcdModuleImageComesBackByteForByte)
{
    // The LCD items take their names and calibrations from the sensors the other module describes.
    const std::vector<std::uint8_t> image = test::LcdModuleImage().Bytes();
    CRunlogixConfiguration configuration;
    (void)Decoded(configuration, test::MainModuleImage().Bytes(), test::kMainModuleAddress);
    CModuleGeneric& lcd = Decoded(configuration, image, test::kLcdModuleAddress);
    EXPECT_EQ(Built(configuration, lcd), image);
}

// A model written by hand, the way the dialogs leave it.
CModuleGeneric& AnalogModuleModel(CRunlogixConfiguration& configuration)
{
    // The model sits at bus address 8 while its module ID is edited to 12.
    CModuleGeneric& module = configuration.FindOrCreateModule(8);
    module.m_moduleId = 12; // edited: the module learns its new ID through its old address
    module.m_firmwareVersion = 7;
    module.m_moduleType = kModuleAnalog;
    module.m_frequencyNumerator = 1000.0f;
    module.m_directScale = 0.5f;
    CSensorGeneric& oil = configuration.FindOrCreateSensor(30, &module);
    oil.m_config.m_channelId = 30;
    oil.m_config.m_msPerSample = 20;
    oil.m_config.m_optionBits = kOptionEnabled | kOptionLcdRedAboveWarn2;
    oil.m_config.m_warnLevel2Raw = 4000;
    oil.m_config.m_hasAnalogType = true;
    oil.m_config.m_analogType = AST_DIRECT;
    // The numerator and scale match the module's own values, so the decoded sensor compares equal
    // to this calibration.
    oil.m_calib = {SCCF_DIRECT, 1, 1000.0f, 0.5f, "PSI", "Oil Pressure", {{0, 0, ""}, {4500, 100, ""}}};
    CSensorGeneric& nitrous = configuration.FindOrCreateSensor(31, &module);
    nitrous.m_config.m_channelId = 31;
    nitrous.m_config.m_sampleKind = kSampleKindBoolean;
    nitrous.m_config.m_msPerSample = 10;
    // A level sensor: its states are labeled rows, and the last one sits at kAboveRangeRaw.
    nitrous.m_calib = {SCCF_LEVEL,
                       0,
                       1000.0f,
                       0.5f,
                       "",
                       "Nitrous",
                       {{0, kLabelValue, "Off"}, {1, kLabelValue, "On"}, {kAboveRangeRaw, kLabelValue, "?"}}};
    // m_sensors decides which sensors the image lists, and in what order.
    module.m_sensors = {&oil, &nitrous};
    return module;
}

TEST(BuildImage, DecodingTheBuiltImageGivesTheModelBack)
{
    CRunlogixConfiguration edited;
    CModuleGeneric& model = AnalogModuleModel(edited);
    const auto image = Built(edited, model);
    ASSERT_TRUE(image);

    CRunlogixConfiguration reread;
    // The rebuilt image is decoded at address 12, the edited ID.
    CModuleGeneric& module = Decoded(reread, *image, 12);
    EXPECT_EQ(module.m_firmwareVersion, 7);
    EXPECT_EQ(module.m_moduleType, kModuleAnalog);
    EXPECT_EQ(module.m_frequencyNumerator, 1000.0f);
    EXPECT_EQ(module.m_directScale, 0.5f);
    // Per the header layout, a 2-byte header length and the firmware byte come before the module
    // ID at index 3.
    EXPECT_EQ(module.m_image[3], 12); // the edited module ID
    ASSERT_EQ(module.m_sensors.size(), 2u);
    for (const CSensorGeneric* sensor : module.m_sensors) {
        // Each decoded sensor is matched to the edited one by ID; configuration and calibration
        // must match field for field.
        const CSensorGeneric* original = edited.FindSensor(sensor->m_sensorId);
        ASSERT_NE(original, nullptr);
        EXPECT_EQ(sensor->m_config, original->m_config);
        EXPECT_EQ(sensor->m_calib, original->m_calib);
    }
}

TEST(BuildImage, FixedPointSensorIsCountedButNotWritten)
{
    CRunlogixConfiguration configuration;
    CModuleGeneric& module = AnalogModuleModel(configuration);
    const auto both = Built(configuration, module);
    ASSERT_TRUE(both);
    // Marking sensor 31 with SCCF_TRACE makes it the sensor that is counted but not written.
    configuration.FindSensor(31)->m_calib.m_flags |= SCCF_TRACE;
    const auto withTrace = Built(configuration, module);
    ASSERT_TRUE(withTrace);

    // Index 15 is the last header byte, the sensor count; it still says 2.
    EXPECT_EQ((*withTrace)[15], 2);
    // the image ends after the first sensor's entry: 16 + 2 + 21 + 2 + (2 + 4 + 13 + 12)
    EXPECT_EQ(withTrace->size(), 72u);
    // The shorter image must equal the start of the full one.
    EXPECT_TRUE(std::equal(withTrace->begin(), withTrace->end(), both->begin()));
}

// Names are cut to 10 characters, or to 8 when the item is first placed in the Center slot.
// Sensors converting alike share one LCD calibration.
TEST(BuildImage, LcdItemNamesAreCutToTenOrToEightInTheCenter)
{
    CRunlogixConfiguration configuration;
    CModuleGeneric& main = configuration.FindOrCreateModule(1);
    for (const auto& [id, name] : {std::pair{11, "EngineSpeed1"}, std::pair{12, "Driveshaft12"}}) {
        CSensorGeneric& sensor = configuration.FindOrCreateSensor(id, &main);
        sensor.m_calib.m_name = name;
        sensor.m_calib.m_entries = {{0, 0, ""}, {500, 30000, ""}};
    }
    CModuleGeneric& lcd = configuration.FindOrCreateModule(5);
    lcd.m_moduleType = kModuleLcd;
    lcd.m_lcdPageCount = 2;
    lcd.m_pages.resize(2);
    // Page 0 places sensor 11 in the first slot and sensor 12 in slot index 8. Page 1 holds 12 and
    // then 11.
    lcd.m_pages[0].m_slots = {11, 0, 0, 0, 0, 0, 0, 0, 12, 0};
    lcd.m_pages[1].m_slots = {12, 11, 0, 0, 0, 0, 0, 0, 0, 0};
    const auto image = Built(configuration, lcd);
    ASSERT_TRUE(image);

    ASSERT_EQ(lcd.m_lcdItems.size(), 3u);
    EXPECT_EQ(lcd.m_lcdItems[0].m_name, "EngineSpee"); // placed in L1, later met in L2
    EXPECT_EQ(lcd.m_lcdItems[2].m_name, "Drivesha");   // placed in the Center, later met in L1
    // both sensors convert alike: one shared LCD calibration
    ASSERT_EQ(lcd.m_lcdCalibrations.size(), 1u);
    // Both items point at the same stored calibration object, not at two equal copies.
    EXPECT_EQ(lcd.m_lcdItems[0].m_calibration, &lcd.m_lcdCalibrations.front());
    EXPECT_EQ(lcd.m_lcdItems[2].m_calibration, &lcd.m_lcdCalibrations.front());
}

TEST(BuildImage, PageCountBeyondThePageListIsReportedAndCorrected)
{
    CRunlogixConfiguration configuration;
    CModuleGeneric& lcd = configuration.FindOrCreateModule(5);
    lcd.m_moduleType = kModuleLcd;
    lcd.m_lcdPageCount = 3;
    lcd.m_pages.resize(1);
    CRecordingPrompter prompter;
    // A page count of 3 with a one-page list is reported through the prompter, and the build still
    // succeeds.
    const auto image = BuildImage(configuration, lcd, prompter);
    ASSERT_TRUE(image);
    ASSERT_EQ(prompter.Messages().size(), 1u);
    EXPECT_EQ(prompter.Messages()[0].text,
              "Internal Program Error. LCD Page count mismatch.  Changing page count and continuing");
    EXPECT_EQ(prompter.Messages()[0].caption, "CModuleGeneric::WriteConfig");

    // byte 32 says one page, and the calibration and item lists follow that page
    CImageBytes expected = test::Header(0, 5, 2, 0);
    expected.Raw({193, 51, 20, 20, 20, 0, 0, 15, 0, 153, 41, 10, 10, 4, 0, 0});
    // The corrected page count 1, then that page's 10-byte record of empty slots.
    expected.U8(1).U16(10).Raw({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // one blank item; it is met in the Center slot, so its ten spaces are cut to eight
    expected.U8(0).U8(1).U16(11).U8(0).U8(0).Text("        ");
    // the header of a module that never received an image: numerator and scale 0
    std::vector<std::uint8_t> bytes = expected.Bytes();
    // By the header layout (2 + 1 + 1 + 4 bytes), offsets 8 to 13 hold the packed numerator and
    // scale.
    std::fill(bytes.begin() + 8, bytes.begin() + 14, 0);
    EXPECT_EQ(image, bytes);
}

TEST(BuildImage, ConfigurationTooLargeForTheMemoryIsRefused)
{
    CRunlogixConfiguration configuration;
    CModuleGeneric& module = configuration.FindOrCreateModule(3);
    // Thirty sensors, each with a long name and four rows, outgrow the 1024-byte module image, so
    // BuildImage returns nullopt.
    for (int id = 30; id < 60; ++id) {
        CSensorGeneric& sensor = configuration.FindOrCreateSensor(id, &module);
        sensor.m_calib.m_name = "A rather long channel name";
        sensor.m_calib.m_entries.assign(4, {1, 1, ""});
        module.m_sensors.push_back(&sensor);
    }
    CRecordingPrompter prompter;
    EXPECT_FALSE(BuildImage(configuration, module, prompter));
}

} // namespace
} // namespace rlx
