/*
 * Checks the Runlogix synthesiser from several sides: its CAN records read back from a written
 * file, the configuration a logfile decodes from it (modules, sensors, calibrations, switch
 * labels), the sample rates of the forty-channel preset, determinism per seed, handling of bad
 * durations, the shape of a synthesised pass, and writing it to disk. Most tests use default
 * options, so their expected numbers hold for that default pass. SensorNamed and SampleAt look up
 * one sensor's synthesised truth and the sample it took at a given time.
 */
#include "synth/runlogix_synth.h"

#include "config/calibration_conversion.h"
#include "formats/runlogix/can_record_reader.h"
#include "formats/runlogix/runlogix_files.h"
#include "platform/file.h"
#include "platform/recording_prompter.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace rlx::test {
namespace {

// Finds the first sensor with that display name and records a failure naming it when there is
// none.
const SSensorTruth& SensorNamed(const SSynthResult& result, const std::string& name)
{
    const auto found = std::find_if(result.sensors.begin(), result.sensors.end(),
                                    [&name](const SSensorTruth& sensor) { return sensor.name == name; });
    EXPECT_NE(found, result.sensors.end()) << name;
    return *found;
}

// The sample a sensor took at t seconds.
std::int32_t SampleAt(const SSensorTruth& sensor, double t)
{
    // The index is t in milliseconds over the sensor's interval, rounded: at 2.345 s a 10 ms
    // sensor gives 234.5, which lround makes 235; at() throws past the last sample.
    return sensor.samples.at(static_cast<std::size_t>(std::lround(t * 1000.0 / sensor.intervalMs)));
}

TEST(SynthesizeRunlogix, RecordsReadBackFromTheBytes)
{
    const SSynthResult synth = SynthesizeRunlogix(SSynthOptions{});
    CTempFolder folder;
    const std::string path = folder.Write("RUNLGX01.LOG", std::string(synth.bytes.begin(), synth.bytes.end()));
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::EMode::Read));
    CRecordingPrompter prompter;
    // The reader takes records from the file on disk, not from synth.bytes, so this also checks
    // the bytes as a file.
    CCanRecordReader reader(file, prompter);
    std::vector<SCanRecord> records;
    SCanRecord record;
    // Next fills record and returns false once no record is left.
    while (reader.Next(record))
        records.push_back(record);
    // Reading must end at the end of the data, not on a file error.
    EXPECT_EQ(reader.FileError(), 0);
    EXPECT_EQ(records, synth.records);

    ASSERT_FALSE(records.empty());
    // The file starts with the 0x0380 record.
    EXPECT_EQ(records.front().identifier, 0x0380);
    for (const SCanRecord& each : records)
        EXPECT_LE(each.length, SCanRecord::kDataSize);
    // The 3184-byte run notes close the file: 1062 records, the last with the one byte at 3183.
    EXPECT_EQ(
        std::count_if(records.begin(), records.end(), [](const SCanRecord& each) { return each.identifier == 0x07FD; }),
        1062);
    EXPECT_EQ(records.back().identifier, 0x07FD);
    // Length 3 is the two-byte offset, high byte first, then the one data byte; 3183 is 12 * 256 +
    // 111, and the 3183 bytes before it fill the other 1061 records three at a time.
    EXPECT_EQ(records.back().length, 3);
    EXPECT_EQ(records.back().data[0], 3183 >> 8);
    EXPECT_EQ(records.back().data[1], 3183 & 0xFF);
}

// The configuration as a logfile's configuration pass decodes it.
class SynthConfigurationTest : public ::testing::Test {
protected:
    // Each test synthesises the default pass afresh; a failed open ends the test here, before
    // Configuration is used.
    void SetUp() override
    {
        const SSynthResult synth = SynthesizeRunlogix(SSynthOptions{});
        ASSERT_EQ(run.OpenBytes(std::string(synth.bytes.begin(), synth.bytes.end())), 1);
    }
    const CRunlogixConfiguration& Configuration() const { return run.logfile->GetConfiguration(); }

    CRunlogixRun run;
};

TEST_F(SynthConfigurationTest, EveryModuleOfASetupIsThere)
{
    std::vector<std::pair<int, int>> modules; // bus address, type
    for (const CModuleGeneric& module : Configuration().Modules()) {
        EXPECT_TRUE(module.m_decoded) << module.m_busAddress;
        modules.emplace_back(module.m_busAddress, module.m_moduleType);
    }
    // Modules are compared in the order the configuration holds them, so order matters as well as
    // content.
    EXPECT_EQ(modules, (std::vector<std::pair<int, int>>{{2, 1}, {1, 11}, {3, 30}, {4, 40}, {6, 2}}));

    // The first module, at bus address 2 with type 1, is the one whose SD card status and retries
    // are read.
    const CModuleGeneric* sdCard = Configuration().Modules().begin().operator->();
    EXPECT_EQ(sdCard->m_sdStatus, 0);
    EXPECT_EQ(sdCard->m_sdRetries, 3);

    const CModuleGeneric* lcd = Configuration().LcdModule();
    ASSERT_NE(lcd, nullptr);
    ASSERT_EQ(lcd->m_pages.size(), 1u);
    // The ten slot values match sensor IDs of the pass, the last two repeating 11.
    EXPECT_EQ(lcd->m_pages[0].m_slots, (std::array<int, kLcdSlotCount>{11, 12, 15, 24, 30, 31, 40, 41, 11, 11}));
}

// What one sensor should decode to; rows is the number of calibration entries and module the name
// of its module type.
struct SSensorCase {
    int sensorId;
    const char* name;
    int msPerSample;
    bool isSwitch;
    std::uint8_t flags;
    int decimals;
    const char* units;
    std::size_t rows;
    const char* module;
};

// Mixing the fixture with a parameter lets every sensor case reuse the same SetUp and its decoded
// configuration.
class SynthSensorTest : public SynthConfigurationTest, public ::testing::WithParamInterface<SSensorCase> {};

TEST_P(SynthSensorTest, DecodesIntoTheIntendedSensor)
{
    const SSensorCase& expected = GetParam();
    const CSensorGeneric* sensor = Configuration().FindSensor(expected.sensorId);
    ASSERT_NE(sensor, nullptr);
    EXPECT_TRUE(sensor->m_present);
    EXPECT_EQ(sensor->DisplayName(), expected.name);
    EXPECT_EQ(sensor->m_config.m_msPerSample, expected.msPerSample);
    EXPECT_EQ(sensor->m_config.IsBoolean(), expected.isSwitch);
    EXPECT_EQ(sensor->m_calib.m_flags, expected.flags);
    EXPECT_EQ(sensor->m_calib.m_decimals, expected.decimals);
    EXPECT_EQ(sensor->m_calib.m_units, expected.units);
    EXPECT_EQ(sensor->m_calib.m_entries.size(), expected.rows);
    ASSERT_NE(sensor->m_module, nullptr);
    // ModuleTypeName returns a C string, so the names are compared by content with STREQ.
    EXPECT_STREQ(ModuleTypeName(sensor->m_module->m_moduleType), expected.module);
}

// Switches use level flags and two rows, frequency sensors two rows, EGT sensors fourteen; the
// units literal is split because F is a hex digit and would otherwise join the escape. Test names
// are the sensor IDs.
INSTANTIATE_TEST_SUITE_P(
    Pass, SynthSensorTest,
    ::testing::Values(SSensorCase{10, "Record", 10, true, SCCF_LEVEL, 0, "", 2, "Main Module"},
                      SSensorCase{11, "Engine RPM", 1, false, SCCF_FREQUENCY, 0, "RPM", 2, "Main Module"},
                      SSensorCase{12, "Drvshf RPM", 1, false, SCCF_FREQUENCY, 0, "RPM", 2, "Main Module"},
                      SSensorCase{13, "Transbrake", 1, true, SCCF_LEVEL, 0, "", 2, "Main Module"},
                      SSensorCase{15, "Inpshf RPM", 1, false, SCCF_FREQUENCY, 0, "RPM", 2, "Main Module"},
                      SSensorCase{16, "Switch 1", 5, true, SCCF_LEVEL, 0, "", 2, "Main Module"},
                      SSensorCase{20, "Accel", 5, false, 0, 2, "g", 3, "Main Module"},
                      SSensorCase{24, "Battery", 100, false, 0, 1, "V", 2, "Main Module"},
                      SSensorCase{30, "Pressure 1", 10, false, 0, 1, "PSI", 3, "Analog Module"},
                      SSensorCase{32, "Pressure 3", 20, false, 0, 1, "PSI", 3, "Analog Module"},
                      SSensorCase{40, "Exhaust 1", 50, false, 0, 0,
                                  "\xB0"
                                  "F",
                                  14, "EGT Module"},
                      SSensorCase{47, "Exhaust 8", 50, false, 0, 0,
                                  "\xB0"
                                  "F",
                                  14, "EGT Module"}),
    [](const ::testing::TestParamInfo<SSensorCase>& testCase) { return std::to_string(testCase.param.sensorId); });

TEST_F(SynthConfigurationTest, RpmSensorsCarryTheRedlineAndTheTable)
{
    const CSensorGeneric& engine = *Configuration().FindSensor(11);
    EXPECT_TRUE(engine.m_config.m_hasRedline);
    // 9000 RPM is 300 Hz with two magnets: a period of 3333 microseconds.
    EXPECT_EQ(engine.m_config.m_redlineRaw, 3333);
    EXPECT_EQ(engine.m_calib.m_frequencyNumerator, 1000000.0f);
    // The same 1000 Hz to 30000 RPM row the raw coding tests invert.
    EXPECT_EQ(engine.m_calib.m_entries[1].m_raw, 1000.0f);
    EXPECT_EQ(engine.m_calib.m_entries[1].m_value, 30000.0f);
    // A period of 4000 microseconds is 250 Hz: 7500 RPM.
    EXPECT_EQ(ConvertRaw(engine.m_calib, 4000).text, "7500 RPM");
}

TEST_F(SynthConfigurationTest, AnalogSensorsCarryTheirInputType)
{
    EXPECT_EQ(Configuration().FindSensor(24)->m_config.m_analogType, AST_BATT);
    EXPECT_EQ(Configuration().FindSensor(40)->m_config.m_analogType, AST_KOVER2);
    EXPECT_EQ(Configuration().FindSensor(30)->m_config.m_analogType, AST_DIRECT);
    // 2048 counts of 5000/4096 mV are 2500 mV, halfway up the 500..4500 mV row of 0..150 PSI.
    EXPECT_EQ(ConvertRaw(Configuration().FindSensor(30)->m_calib, 2048).text, "75.0 PSI");
}

TEST_F(SynthConfigurationTest, SwitchLabelsReadOneAsTheActiveState)
{
    const CS_CALIB& transbrake = Configuration().FindSensor(13)->m_calib;
    EXPECT_EQ(ConvertRaw(transbrake, 0).text, "Off");
    // Switch labels map raw 0 and 1 to their texts, 1 being the active one.
    EXPECT_EQ(ConvertRaw(transbrake, 1).text, "On");
    const CS_CALIB& record = Configuration().FindSensor(10)->m_calib;
    EXPECT_EQ(ConvertRaw(record, 0).text, "Stop");
    EXPECT_EQ(ConvertRaw(record, 1).text, "Record");
}

TEST(SynthesizeRunlogix, FortyChannelsFitTheirModules)
{
    SSynthOptions options;
    options.preset = ESynthPreset::Channels40;
    options.seconds = 1.0;
    const SSynthResult synth = SynthesizeRunlogix(options);
    // countAt selects sensors by sample interval and by being a switch.
    ASSERT_EQ(synth.sensors.size(), 37u); // with the three derived channels of every run: forty
    const auto countAt = [&synth](int intervalMs, bool isSwitch) {
        return std::count_if(synth.sensors.begin(), synth.sensors.end(), [&](const SSensorTruth& sensor) {
            return sensor.intervalMs == intervalMs && sensor.isSwitch == isSwitch;
        });
    };
    EXPECT_EQ(countAt(1, false), 4);
    EXPECT_EQ(countAt(1, true), 4);
    EXPECT_EQ(countAt(10, false), 12);
    EXPECT_EQ(countAt(50, false), 16);
    // The five groups, 4 + 4 + 12 + 16 + 1, account for all 37 sensors.
    EXPECT_EQ(countAt(100, false), 1);

    CRunlogixRun run;
    ASSERT_EQ(run.OpenBytes(std::string(synth.bytes.begin(), synth.bytes.end())), 1);
    // Every synthesised sensor must decode as present, so each fits a module the configuration
    // has.
    for (const SSensorTruth& sensor : synth.sensors)
        EXPECT_TRUE(run.logfile->GetConfiguration().FindSensor(sensor.sensorId)->m_present) << sensor.name;
}

TEST(SynthesizeRunlogix, SameOptionsSameBytesOtherSeedOtherPass)
{
    SSynthOptions options;
    options.seconds = 3.0;
    options.gaps = true;
    options.repeats = true;
    const SSynthResult first = SynthesizeRunlogix(options);
    EXPECT_EQ(SynthesizeRunlogix(options).bytes, first.bytes);
    options.seed = 2;
    const SSynthResult other = SynthesizeRunlogix(options);
    EXPECT_NE(other.bytes, first.bytes);
    // The seed changes the pass itself, not just its noise: the quarter-mile E.T. moves too.
    EXPECT_NE(other.runTimes.et1320, first.runTimes.et1320);
}

TEST(SynthesizeRunlogix, DurationOutOfRangeIsBroughtIntoIt)
{
    for (const double seconds : {-3.0, 0.0, std::nan("")}) {
        SSynthOptions options;
        options.seconds = seconds;
        const SSynthResult synth = SynthesizeRunlogix(options);
        // Engine RPM samples every millisecond, so each bad duration is brought to a tenth of a
        // second: 100 samples.
        EXPECT_EQ(SensorNamed(synth, "Engine RPM").samples.size(), 100u) << seconds;
    }
}

class SynthPassTest : public ::testing::Test {
protected:
    const SSynthResult synth = SynthesizeRunlogix(SSynthOptions{});
    // events refers into synth, so synth must stay declared first to be built before it.
    const SPassEvents& events = synth.events;
};

TEST_F(SynthPassTest, TimelineOfAPass)
{
    EXPECT_LT(events.stage, events.revUp);
    EXPECT_LT(events.revUp, events.launch);
    EXPECT_LT(events.launch, events.shift12);
    EXPECT_LT(events.shift12, events.shift23);
    EXPECT_LT(events.shift23, events.finish);
    EXPECT_LT(events.engineOff, 12.0);
    // The slip reads as its texts do, and the finish is the E.T. after the launch.
    EXPECT_NEAR(events.finish - events.launch, synth.runTimes.et1320, 0.0005);
    EXPECT_LT(synth.runTimes.et60, synth.runTimes.et330);
    EXPECT_LT(synth.runTimes.et330, synth.runTimes.et660);
    EXPECT_LT(synth.runTimes.et660, synth.runTimes.et1000);
    EXPECT_LT(synth.runTimes.et1000, synth.runTimes.et1320);
    EXPECT_LT(synth.runTimes.mph660, synth.runTimes.mph1320);
}

TEST_F(SynthPassTest, TransbrakeHeldFromStagingToLaunch)
{
    const SSensorTruth& transbrake = SensorNamed(synth, "Transbrake");
    // Sampling 10 ms either side of each event checks the switch state just before and just after
    // it changes.
    EXPECT_EQ(SampleAt(transbrake, events.stage - 0.01), 0);
    EXPECT_EQ(SampleAt(transbrake, events.launch - 0.01), 1);
    EXPECT_EQ(SampleAt(transbrake, events.launch + 0.01), 0);
    EXPECT_EQ(SampleAt(SensorNamed(synth, "Switch 1"), events.shift12 + 0.01), 1);
    EXPECT_EQ(SampleAt(SensorNamed(synth, "Switch 2"), events.shift12 + 0.01), 0);
    EXPECT_EQ(SampleAt(SensorNamed(synth, "Switch 2"), events.shift23 + 0.01), 1);
}

TEST_F(SynthPassTest, DriveshaftRisesFromLaunchToFinish)
{
    const SSensorTruth& driveshaft = SensorNamed(synth, "Drvshf RPM");
    EXPECT_EQ(SampleAt(driveshaft, events.launch - 0.01), 0);
    // The driveshaft samples every millisecond, so launch and finish in milliseconds are its
    // sample indexes.
    const auto from = static_cast<std::size_t>(events.launch * 1000.0);
    const auto to = static_cast<std::size_t>(events.finish * 1000.0);
    // The driveshaft may hold steady but never drop between launch and finish.
    for (std::size_t i = from + 1; i < to; ++i)
        ASSERT_GE(driveshaft.samples[i], driveshaft.samples[i - 1]) << i;
    // Samples are RPM times 10000, so 7000 RPM is 70000000.
    EXPECT_GT(driveshaft.samples[to - 1], 7000 * 10000);
}

TEST_F(SynthPassTest, EngineStaysUnderRedlineAndStopsAtShutdown)
{
    const SSensorTruth& engine = SensorNamed(synth, "Engine RPM");
    // The engine stays below the 9000 RPM redline its sensor carries.
    EXPECT_LT(*std::max_element(engine.samples.begin(), engine.samples.end()), 9000 * 10000);
    EXPECT_GT(SampleAt(engine, events.launch - 0.01), 4000 * 10000); // at the stall speed on the transbrake
    // The last sample, after the engine is switched off, is 0.
    EXPECT_EQ(engine.samples.back(), 0);
    // The converter slips: the engine turns faster than the input shaft in gear.
    EXPECT_GT(SampleAt(engine, events.shift23 - 0.1), SampleAt(SensorNamed(synth, "Inpshf RPM"), events.shift23 - 0.1));
}

TEST_F(SynthPassTest, ExhaustTemperaturesRiseThroughTheRun)
{
    for (const SSensorTruth& sensor : synth.sensors) {
        // rfind from position 0 is a prefix test: only sensors whose names start with "Exhaust".
        if (sensor.name.rfind("Exhaust", 0) != 0)
            continue;
        // Each exhaust reading at the finish is more than 300 units above the one at the launch.
        EXPECT_GT(SampleAt(sensor, events.finish), SampleAt(sensor, events.launch) + 300 * 10000) << sensor.name;
    }
}

TEST(WriteRunlogixLogfile, WritesTheSynthesisedBytes)
{
    CTempFolder folder;
    SSynthOptions options;
    options.seconds = 1.0;
    // error starts at -1 so the check below shows the call set it to 0.
    int error = -1;
    ASSERT_TRUE(WriteRunlogixLogfile(folder.File("RUNLGX01.LOG"), options, error));
    EXPECT_EQ(error, 0);
    const std::vector<std::uint8_t> bytes = SynthesizeRunlogix(options).bytes;
    // The written file holds exactly the bytes SynthesizeRunlogix gives for the same options.
    EXPECT_EQ(folder.Read("RUNLGX01.LOG"), std::string(bytes.begin(), bytes.end()));

    // A missing directory fails the write and reports ENOENT through error.
    EXPECT_FALSE(WriteRunlogixLogfile(folder.File("missing/RUNLGX01.LOG"), options, error));
    EXPECT_EQ(error, ENOENT);
}

} // namespace
} // namespace rlx::test
