/*
 * Checks how a Runlogix configuration becomes the CAN records of a card file, and how that file
 * reaches the SD card. Each module image is cut into 0x0321 memory packets and closed by a 0x0322
 * completion that carries the length and checksum; the clock becomes an optional 0x0376 record.
 * Most tests start from ConfigFileTest, which opens a synthesised logfile and writes its
 * configuration with WriteNewConfigurationFile. The file is then read back either record by record
 * through ScanCanRecords or as a whole new logfile through MakeLegacyCompatible. SendToCardTest
 * adds the card folder setting and scripted prompter answers, which are used up in the order the
 * code asks its questions.
 */
#include "formats/runlogix/config_file.h"

#include "config/image_builder.h"
#include "config/lcd_pages.h"
#include "config/sensor_change.h"
#include "core/ini_file.h"
#include "formats/runlogix/can_scan.h"
#include "formats/runlogix/runlogix_files.h"
#include "platform/clock.h"
#include "synth/runlogix_synth.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>

namespace rlx {
namespace {

// Hands the code under test a fixed local time, so the clock record's bytes and the before-2000
// check do not depend on when the tests run.
class CFixedClock final : public CClock {
public:
    explicit CFixedClock(SLocalTime time) : m_time(time) {}
    SLocalTime LocalTime() const override { return m_time; }

private:
    SLocalTime m_time;
};

// Gives the clock record {24, 6, 14, 14, 32, 5}: the year counted from 2000, then month, day,
// hour, minute and second.
const CFixedClock kJune2024{{2024, 6, 14, 14, 32, 5}};

TEST(ConfigFileRecords, ASixteenByteImageTakesFourMemoryPacketsAndItsCompletion)
{
    // The image holds the bytes 1 to 16. Each memory packet carries the bus address, a two-byte
    // little-endian offset and five image bytes, so 16 bytes need four packets (5 + 5 + 5 + 1),
    // and the last one is padded with zeros.
    std::vector<std::uint8_t> image(16);
    std::iota(image.begin(), image.end(), std::uint8_t{1});

    const std::vector<SCanRecord> records = ModuleImageRecords(7, image);

    ASSERT_EQ(records.size(), 5u);
    // The completion carries the address, the image length 16 as {16, 0} and the byte sum 136 as
    // {136, 0}, both little-endian.
    const std::vector<SCanRecord> expected{
        test::Record(0x0321, 8, {7, 0, 0, 1, 2, 3, 4, 5}),
        test::Record(0x0321, 8, {7, 5, 0, 6, 7, 8, 9, 10}),
        test::Record(0x0321, 8, {7, 10, 0, 11, 12, 13, 14, 15}),
        test::Record(0x0321, 8, {7, 15, 0, 16, 0, 0, 0, 0}),
        test::Record(0x0322, 5, {7, 16, 0, 136, 0}), // 1 + 2 + ... + 16
    };
    EXPECT_EQ(records, expected);
}

TEST(ConfigFileRecords, AnEmptyImageIsOnlyCompleted)
{
    // With no bytes there is no memory packet, but the completion still goes out, with length and
    // checksum both zero.
    EXPECT_EQ(ModuleImageRecords(3, {}), std::vector<SCanRecord>{test::Record(0x0322, 5, {3, 0, 0, 0, 0})});
}

TEST(ConfigFileRecords, TheChecksumKeepsSixteenBits)
{
    // For 300 bytes of 0xFF, the length 300 = 0x012C becomes {0x2C, 0x01}, and the sum 76500 =
    // 0x12AD4 loses its top bits to 0x2AD4, sent as {0xD4, 0x2A}.
    const std::vector<std::uint8_t> image(300, 0xFF); // 76500 = 0x12AD4
    const SCanRecord complete = ModuleImageRecords(1, image).back();
    EXPECT_EQ(complete, test::Record(0x0322, 5, {1, 0x2C, 0x01, 0xD4, 0x2A}));
}

// One clock case: a local time and the record expected for it, or nullopt for a year before 2000,
// for which no record is made.
struct SClockCase {
    SLocalTime time;
    std::optional<SCanRecord> record;
};

class ClockRecordTest : public ::testing::TestWithParam<SClockCase> {};

TEST_P(ClockRecordTest, CountsYearsFrom2000)
{
    EXPECT_EQ(ClockRecord(GetParam().time), GetParam().record);
}

INSTANTIATE_TEST_SUITE_P(
    Years, ClockRecordTest,
    ::testing::Values(SClockCase{{2024, 6, 14, 14, 32, 5}, test::Record(0x0376, 6, {24, 6, 14, 14, 32, 5})},
                      SClockCase{{2000, 1, 1, 0, 0, 0}, test::Record(0x0376, 6, {0, 1, 1, 0, 0, 0})},
                      SClockCase{{1999, 12, 31, 23, 59, 59}, std::nullopt},
                      SClockCase{{1998, 6, 1, 12, 0, 0}, std::nullopt}));

// The configuration of a synthesised pass: an SD card processor (type 1), the Main Module, an Analog
// Module, an EGT Module and an LCD Module, as the logfile's configuration pass decoded them.
class ConfigFileTest : public ::testing::Test {
protected:
    // Synthesises half a second of logfile, whose configuration pass defines the modules described
    // above, and expects OpenBytes to report 1. It then clears the prompter so that each test sees
    // only its own questions and messages.
    ConfigFileTest()
    {
        SSynthOptions options;
        options.seconds = 0.5;
        const SSynthResult synth = SynthesizeRunlogix(options);
        EXPECT_EQ(run.OpenBytes(std::string(synth.bytes.begin(), synth.bytes.end())), 1);
        run.environment.prompter.Clear();
    }

    CRunlogixConfiguration& Configuration() { return run.logfile->Configuration(); }
    CRecordingPrompter& Prompter() { return run.environment.prompter; }
    // This is the "Runlogix.cfg" file in the run's folder, which is also where the SendToCardTest
    // sends write when that folder is set as the card.
    std::string CardFile() const { return run.environment.folder.File("Runlogix.cfg"); }
    // The questions asked and messages shown, caption first.
    std::vector<std::string> Told()
    {
        // Drops the "GetChannelProperties" messages and keeps the first line of each text; find
        // returns npos for a one-line text, and substr then keeps all of it.
        std::vector<std::string> told;
        for (const auto& message : Prompter().Messages()) {
            if (message.caption != "GetChannelProperties")
                told.push_back(message.caption + ": " + message.text.substr(0, message.text.find('\n')));
        }
        return told;
    }

    test::CRunlogixRun run;
};

// The records of a configuration file, read back as the logfile reader frames them.
std::vector<SCanRecord> RecordsIn(const std::string& path)
{
    // Uses a separate run, so anything the scan reports lands in that run's prompter and not in
    // the fixture's Told() list.
    test::CRunlogixRun reader;
    CFile file;
    EXPECT_TRUE(file.Open(path, CFile::EMode::Read));
    std::vector<SCanRecord> records;
    (void)ScanCanRecords(file, reader.environment.prompter, [&records](const SCanRecord& record) {
        records.push_back(record);
        return EScanStep::Continue;
    });
    return records;
}

TEST_F(ConfigFileTest, EveryModuleIsWrittenBetweenVersionAndTheRecordingPackets)
{
    // The single scripted answer goes to the one clock question, so no 0x0376 record enters the
    // file.
    Prompter().ScriptAnswer(EAnswer::No); // no clock

    ASSERT_TRUE(WriteNewConfigurationFile(Configuration(), CardFile(), false, Prompter(), kJune2024));

    const std::vector<SCanRecord> records = RecordsIn(CardFile());
    std::vector<int> versions;
    std::size_t expectedCount = 0;
    // Rebuilds each module's image on its own and walks the file in step with it: a 0x0380 record
    // {1}, then the module's memory packets and completion, then the 0x0310 and 0x034C "Cfg Only"
    // pair. expectedCount is the index where the next module's block must start.
    for (CModuleGeneric& module : Configuration().Modules()) {
        const auto image = BuildImage(Configuration(), module, Prompter());
        ASSERT_TRUE(image.has_value());
        const std::vector<SCanRecord> imageRecords = ModuleImageRecords(module.m_busAddress, *image);
        // Makes sure the file has room for the 0x0380 record, the image records and the two
        // trailing records before indexing into them.
        ASSERT_LE(expectedCount + imageRecords.size() + 3, records.size());
        EXPECT_EQ(records[expectedCount], test::Record(0x0380, 1, {1}));
        EXPECT_TRUE(std::equal(imageRecords.begin(), imageRecords.end(), records.begin() + expectedCount + 1));
        expectedCount += 1 + imageRecords.size();
        EXPECT_EQ(records[expectedCount], test::Record(0x0310, 8, {'C', 'f', 'g', ' ', 'O', 'n', 'l', 'y'}));
        EXPECT_EQ(records[expectedCount + 1], test::Record(0x034C, 8, {'C', 'f', 'g', ' ', 'O', 'n', 'l', 'y'}));
        expectedCount += 2;
    }
    // No record may follow the last module's block, so every record in the file is accounted for
    // by the five modules.
    EXPECT_EQ(records.size(), expectedCount);
    EXPECT_EQ(Configuration().Modules().size(), 5u);
    // The clock question is the only thing asked while writing.
    EXPECT_EQ(Told(), std::vector<std::string>{"All Channel: Set Runlogix Hardware Clock?"});
}

TEST_F(ConfigFileTest, TheClockFollowsTheCardProcessorsCompletionWhenWanted)
{
    Prompter().ScriptAnswer(EAnswer::Yes);
    ASSERT_TRUE(WriteNewConfigurationFile(Configuration(), CardFile(), false, Prompter(), kJune2024));

    const std::vector<SCanRecord> records = RecordsIn(CardFile());
    const auto clock = std::find_if(records.begin(), records.end(),
                                    [](const SCanRecord& record) { return record.identifier == 0x0376; });
    // With Yes, the clock record sits right after the completion addressed to the first module and
    // right before that module's 0x0310 record.
    ASSERT_NE(clock, records.end());
    EXPECT_EQ(*clock, test::Record(0x0376, 6, {24, 6, 14, 14, 32, 5}));
    EXPECT_EQ((clock - 1)->identifier, 0x0322);
    EXPECT_EQ((clock - 1)->data[0], Configuration().Modules().front().m_busAddress);
    EXPECT_EQ((clock + 1)->identifier, 0x0310);
}

TEST_F(ConfigFileTest, AComputerClockBefore2000SetsNoClock)
{
    Prompter().ScriptAnswer(EAnswer::Yes);
    // No clock record can be made for a year before 2000, so the Yes answer is met with a message
    // and the file is written without 0x0376.
    const CFixedClock clock1998({1998, 3, 1, 9, 0, 0});

    ASSERT_TRUE(WriteNewConfigurationFile(Configuration(), CardFile(), false, Prompter(), clock1998));

    for (const SCanRecord& record : RecordsIn(CardFile()))
        EXPECT_NE(record.identifier, 0x0376);
    EXPECT_EQ(Told(),
              (std::vector<std::string>{"All Channel: Set Runlogix Hardware Clock?",
                                        "Write Config: Invalid clock time on PC.  Not setting Runlogix clock"}));
}

TEST_F(ConfigFileTest, AppendingAsksNothingAboutTheClock)
{
    Prompter().ScriptAnswer(EAnswer::Yes);
    // Only a new card file offers the clock: in both of these modes the scripted Yes is never
    // asked for.
    for (const EConfigWriteMode mode : {EConfigWriteMode::OpenLogfile, EConfigWriteMode::AppendToFile}) {
        const auto records = ConfigurationRecords(Configuration(), mode, Prompter(), kJune2024);
        ASSERT_TRUE(records.has_value());
        EXPECT_TRUE(std::none_of(records->begin(), records->end(),
                                 [](const SCanRecord& record) { return record.identifier == 0x0376; }));
    }
    EXPECT_TRUE(Told().empty());
}

// A module seen only through its packets, never decoded, has no known image: sending an empty one would
// wipe the hardware's settings.
TEST_F(ConfigFileTest, AModuleNeverDecodedIsLeftOut)
{
    // FindOrCreateModule with a new address adds a module that no configuration pass decoded; no
    // 0x0321 or 0x0322 record may carry its address 77 in byte zero.
    Configuration().FindOrCreateModule(77);
    const auto records = ConfigurationRecords(Configuration(), EConfigWriteMode::AppendToFile, Prompter(), kJune2024);
    ASSERT_TRUE(records.has_value());
    EXPECT_TRUE(std::none_of(records->begin(), records->end(), [](const SCanRecord& record) {
        return (record.identifier == 0x0321 || record.identifier == 0x0322) && record.data[0] == 77;
    }));
}

TEST_F(ConfigFileTest, TheFactoryResetFileIsOneRecordOfTwelveBytes)
{
    // A factory reset writes one fixed record and asks no clock question.
    ASSERT_TRUE(WriteNewConfigurationFile(Configuration(), CardFile(), true, Prompter(), kJune2024));

    // The literal is split after \x08 because the hex escape would otherwise go on to take the hex
    // digits F, a and c. The file is 3 + 8 + 1 = 12 bytes.
    EXPECT_EQ(run.environment.folder.Read("Runlogix.cfg"), std::string("\x03\x1E\x08"
                                                                       "FacReset\r"));
    EXPECT_TRUE(Told().empty());
}

TEST_F(ConfigFileTest, ANewFileReplacesTheOldOneWhole)
{
    // Starts from a longer old file: the size check shows that the new 12 bytes replace it rather
    // than overwrite its start, and no dot-named temporary file may remain in the folder.
    run.environment.folder.Write("Runlogix.cfg", std::string(5000, 'x'));

    ASSERT_TRUE(WriteNewConfigurationFile(Configuration(), CardFile(), true, Prompter(), kJune2024));

    EXPECT_EQ(std::filesystem::file_size(CardFile()), 12u);
    for (const auto& entry : std::filesystem::directory_iterator(run.environment.folder.Path()))
        EXPECT_NE(entry.path().filename().string().front(), '.') << "a temporary file was left behind";
}

TEST_F(ConfigFileTest, AFolderThatCanNotTakeTheFileSaysSo)
{
    // The "no card" subfolder does not exist, so the open fails with error 2 and its system text,
    // reported once under the "Runlogix WriteConfig" caption.
    const std::string path = run.environment.folder.File("no card/Runlogix.cfg");

    EXPECT_FALSE(WriteNewConfigurationFile(Configuration(), path, false, Prompter(), kJune2024));

    ASSERT_EQ(Prompter().Messages().size(), 1u);
    EXPECT_EQ(Prompter().Messages()[0].text, "Error 2 opening \n" + path + "\nNo such file or directory");
    EXPECT_EQ(Prompter().Messages()[0].caption, "Runlogix WriteConfig");
}

// Written in the card's format and read back as a logfile, the configuration is the one written.
TEST_F(ConfigFileTest, AWrittenConfigurationReadsBackTheSame)
{
    Prompter().ScriptAnswer(EAnswer::No);
    ASSERT_TRUE(WriteNewConfigurationFile(Configuration(), CardFile(), false, Prompter(), kJune2024));

    // A fresh run opens the card file as if it were a logfile, and MakeLegacyCompatible builds
    // from its records the configuration that GetConfiguration returns.
    test::CRunlogixRun card;
    CFile file;
    ASSERT_TRUE(file.Open(CardFile(), CFile::EMode::Read));
    card.path = CardFile();
    card.document.path = CardFile();
    card.logfile = std::make_unique<CLgvRunlogixLogfile>(&card.document, card.environment.env);
    ASSERT_TRUE(card.logfile->MakeLegacyCompatible(file));
    const CRunlogixConfiguration& written = card.logfile->GetConfiguration();

    ASSERT_EQ(written.Modules().size(), Configuration().Modules().size());
    // Modules are compared in order, so the file must keep the module order of the source
    // configuration; sensors, by contrast, are matched by id.
    auto original = Configuration().Modules().begin();
    for (const CModuleGeneric& module : written.Modules()) {
        EXPECT_EQ(module.m_moduleId, original->m_moduleId);
        EXPECT_EQ(module.m_moduleType, original->m_moduleType);
        EXPECT_EQ(module.m_firmwareVersion, original->m_firmwareVersion);
        EXPECT_EQ(module.m_sensors.size(), original->m_sensors.size());
        EXPECT_TRUE(module.m_decoded);
        ++original;
    }
    ASSERT_EQ(written.Sensors().size(), Configuration().Sensors().size());
    for (const CSensorGeneric& sensor : Configuration().Sensors()) {
        const CSensorGeneric* read = written.FindSensor(sensor.m_sensorId);
        ASSERT_NE(read, nullptr) << sensor.m_sensorId;
        EXPECT_EQ(read->m_config, sensor.m_config) << sensor.m_sensorId;
        EXPECT_EQ(read->m_calib, sensor.m_calib) << sensor.m_sensorId;
    }
    ASSERT_NE(written.LcdModule(), nullptr);
    EXPECT_EQ(written.LcdModule()->m_pages, Configuration().LcdModule()->m_pages);
}

class SendToCardTest : public ConfigFileTest {
protected:
    // The card folder comes from the "communications" / "sdcardpath" setting.
    void SetCardFolder(const std::string& folder)
    {
        ASSERT_TRUE(run.environment.settings.WriteString("communications", "sdcardpath", folder));
    }
    // Leaves out the folder-chooser argument that AnotherLocationIsChosenFromTheCardsFolder
    // passes.
    bool Send(bool factoryReset)
    {
        return SendConfigurationToSdCard(run.logfile.get(), factoryReset, run.environment.settings, Prompter(),
                                         kJune2024);
    }
};

TEST_F(SendToCardTest, WithoutAKnownCardTheUserLearnsHowToTeachIt)
{
    EXPECT_FALSE(Send(false));
    // Without the sdcardpath setting the send fails before writing anything.
    EXPECT_EQ(Told(), std::vector<std::string>{"Copying SD Card to PC: I don't know how to find your SD Card yet."});
}

TEST_F(SendToCardTest, TheFileGoesToTheCardWithInstructions)
{
    // The folder is given with a trailing slash and still yields the same card file path that
    // CardFile() checks.
    SetCardFolder(run.environment.folder.Path() + "/");
    Prompter().ScriptAnswer(EAnswer::No);

    EXPECT_TRUE(Send(false));

    EXPECT_TRUE(std::filesystem::exists(CardFile()));
    EXPECT_EQ(Told(), (std::vector<std::string>{
                          "All Channel: Set Runlogix Hardware Clock?",
                          "Save Runlogix Config File: Configuration saved SUCCESSFULLY to SD Card.",
                          "Save Runlogix Config File: PLEASE FOLLOW THESE INSTRUCTIONS CAREFULLY:",
                      }));
}

TEST_F(SendToCardTest, AFailedWriteOffersAnotherLocation)
{
    // The "gone" folder does not exist, so the write fails. The Yes accepts another location, but
    // without a chooser the send ends with the same message as an unknown card.
    SetCardFolder(run.environment.folder.File("gone"));
    Prompter().ScriptAnswer(EAnswer::Yes);

    EXPECT_FALSE(Send(true));

    EXPECT_EQ(Told(), (std::vector<std::string>{
                          "Runlogix WriteConfig: Error 2 opening ",
                          "Sending Config to SD Card: Try another location?",
                          "Copying SD Card to PC: I don't know how to find your SD Card yet.",
                      }));
}

TEST_F(SendToCardTest, AnotherLocationIsChosenFromTheCardsFolder)
{
    SetCardFolder(run.environment.folder.File("gone"));
    // Answers are used up in order: first the offer of another location, then the clock question
    // asked when writing to the chosen folder.
    Prompter().ScriptAnswer(EAnswer::Yes); // another location
    Prompter().ScriptAnswer(EAnswer::No);  // no clock
    std::vector<std::string> startedAt;
    // Records where the chooser starts, which must be the configured folder, and picks the test
    // folder, where the file is then written.
    const auto choose = [&](const std::string& start) -> std::optional<std::string> {
        startedAt.push_back(start);
        return run.environment.folder.Path();
    };

    EXPECT_TRUE(
        SendConfigurationToSdCard(run.logfile.get(), false, run.environment.settings, Prompter(), kJune2024, choose));

    EXPECT_EQ(startedAt, std::vector<std::string>{run.environment.folder.File("gone")});
    EXPECT_TRUE(std::filesystem::exists(CardFile()));
    EXPECT_EQ(Told(), (std::vector<std::string>{
                          "Runlogix WriteConfig: Error 2 opening ",
                          "Sending Config to SD Card: Try another location?",
                          "All Channel: Set Runlogix Hardware Clock?",
                          "Save Runlogix Config File: Configuration saved SUCCESSFULLY to SD Card.",
                          "Save Runlogix Config File: PLEASE FOLLOW THESE INSTRUCTIONS CAREFULLY:",
                      }));
}

TEST_F(SendToCardTest, ACancelledFolderChoiceStopsQuietly)
{
    SetCardFolder(run.environment.folder.File("gone"));
    Prompter().ScriptAnswer(EAnswer::Yes);
    // A chooser that returns nullopt ends the send with false and shows no further message.
    const auto cancel = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };

    EXPECT_FALSE(
        SendConfigurationToSdCard(run.logfile.get(), true, run.environment.settings, Prompter(), kJune2024, cancel));

    EXPECT_EQ(Told(), (std::vector<std::string>{"Runlogix WriteConfig: Error 2 opening ",
                                                "Sending Config to SD Card: Try another location?"}));
}

// The card file of an edited model, read back as the hardware would take it, holds the edits.
TEST_F(ConfigFileTest, AnEditedConfigurationReachesTheCard)
{
    // Sensor 30 is renamed, set to 20 samples a second and disabled; ApplySensorChange must return
    // nullopt before the test goes on.
    CSensorGeneric& pressure = *Configuration().FindSensor(30);
    SSensorChange change;
    change.name = "Oil Pressure";
    change.samplesPerSecond = 20;
    change.tableText = "500;0;4500;200";
    change.enabled = false;
    ASSERT_EQ(ApplySensorChange(pressure, {}, change), std::nullopt);
    CSensorGeneric& driveshaft = *Configuration().FindSensor(12);
    change = {};
    // Sensor 12 gets MPH settings, which are later read back from its calibration through
    // MphSettingsOf.
    change.mph = SMphSettings{100, 4.0, 2, true};
    ASSERT_EQ(ApplySensorChange(driveshaft, {}, change), std::nullopt);
    std::vector<CLCDPage> pages = Configuration().LcdModule()->m_pages;
    // Inserts a new first LCD page whose centre slot shows sensor 30; SetLcdPages stores the
    // edited list in the LCD module.
    InsertLcdPage(pages, 0);
    pages[0].m_slots[kSlotCenter] = 30;
    SetLcdPages(*Configuration().LcdModule(), pages);
    Prompter().ScriptAnswer(EAnswer::No);

    ASSERT_TRUE(WriteNewConfigurationFile(Configuration(), CardFile(), false, Prompter(), kJune2024));

    test::CRunlogixRun card;
    CFile file;
    ASSERT_TRUE(file.Open(CardFile(), CFile::EMode::Read));
    card.document.path = CardFile();
    card.logfile = std::make_unique<CLgvRunlogixLogfile>(&card.document, card.environment.env);
    ASSERT_TRUE(card.logfile->MakeLegacyCompatible(file));
    const CRunlogixConfiguration& written = card.logfile->GetConfiguration();
    for (const CSensorGeneric* edited : {&pressure, &driveshaft}) {
        const CSensorGeneric* read = written.FindSensor(edited->m_sensorId);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->m_config, edited->m_config);
        EXPECT_EQ(read->m_calib, edited->m_calib);
    }
    EXPECT_EQ(written.FindSensor(30)->DisplayName(), "Oil Pressure");
    // 20 samples per second means one sample every 1000 / 20 = 50 ms.
    EXPECT_EQ(written.FindSensor(30)->m_config.m_msPerSample, 50);
    // Disabling the sensor clears its kOptionEnabled bit.
    EXPECT_EQ(written.FindSensor(30)->m_config.m_optionBits & kOptionEnabled, 0);
    EXPECT_EQ(MphSettingsOf(written.FindSensor(12)->m_calib), (SMphSettings{100, 4.0, 2, true}));
    ASSERT_NE(written.LcdModule(), nullptr);
    EXPECT_EQ(written.LcdModule()->m_pages, pages);
}

TEST_F(SendToCardTest, OnlyARunlogixDocumentHasAConfigurationToSend)
{
    SetCardFolder(run.environment.folder.Path());
    // A null document and a logfile that is not a Runlogix one each get their own error message,
    // and no card file is written.
    EXPECT_FALSE(SendConfigurationToSdCard(nullptr, false, run.environment.settings, Prompter(), kJune2024));
    test::CScriptedLogfile legacy(nullptr, run.environment.env);
    EXPECT_FALSE(SendConfigurationToSdCard(&legacy, false, run.environment.settings, Prompter(), kJune2024));
    EXPECT_EQ(Told(), (std::vector<std::string>{
                          "Save Runlogix Config File: Internal Error. Please close the properties window,",
                          "Save Runlogix Config File: Program Error: Not dealing with Runlogix logfile.",
                      }));
    EXPECT_FALSE(std::filesystem::exists(CardFile()));
}

TEST_F(SendToCardTest, AFactoryResetNeedsTwoYesAnswers)
{
    SetCardFolder(run.environment.folder.Path());
    // With a No among the two answers nothing is written; with two Yes answers the same 12-byte
    // reset file as above is written.
    Prompter().ScriptAnswer(EAnswer::Yes);
    Prompter().ScriptAnswer(EAnswer::No);
    EXPECT_FALSE(SendFactoryResetToSdCard(run.logfile.get(), run.environment.settings, Prompter(), kJune2024));
    EXPECT_FALSE(std::filesystem::exists(CardFile()));

    Prompter().ScriptAnswer(EAnswer::Yes);
    Prompter().ScriptAnswer(EAnswer::Yes);
    EXPECT_TRUE(SendFactoryResetToSdCard(run.logfile.get(), run.environment.settings, Prompter(), kJune2024));
    EXPECT_EQ(run.environment.folder.Read("Runlogix.cfg"), std::string("\x03\x1E\x08"
                                                                       "FacReset\r"));
}

} // namespace
} // namespace rlx
