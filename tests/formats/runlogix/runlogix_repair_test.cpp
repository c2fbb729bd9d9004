/*
 * Tests repairing a Runlogix logfile whose configuration never arrived, using the configuration of
 * a good synthesised logfile. The fixture opens both runs, clears the good run's prompter and
 * keeps the damaged file's bytes. Each test can then check exactly what RepairConfiguration or
 * WriteConfigurationFile appended, and which messages the good run reported. Expected bytes come
 * from ConfigurationRecords encoded with EncodeCanRecords, using a clock that fails the test if
 * read.
 */
#include "formats/runlogix/can_record_writer.h"
#include "platform/clock.h"
#include "runlogix_files.h"
#include "synth/runlogix_synth.h"

#include <gtest/gtest.h>

namespace rlx {
namespace {

// A clock whose every read fails the test, showing that these write modes never take the local
// time.
class CNoClock final : public CClock {
public:
    SLocalTime LocalTime() const override
    {
        ADD_FAILURE() << "appending never reads the clock";
        return {};
    }
};

// A good synthesised pass and a damaged recording whose configuration never arrived: its engine
// samples come from a sensor nothing describes.
class RunlogixRepairTest : public ::testing::Test {
protected:
    // Opens half a second of synthesised data as the good run, and a version, sync and two-value
    // packet for sensor 11 as the damaged one. It then clears the good prompter so only repair
    // messages remain.
    RunlogixRepairTest()
    {
        SSynthOptions options;
        options.seconds = 0.5;
        const SSynthResult synth = SynthesizeRunlogix(options);
        EXPECT_EQ(good.OpenBytes(std::string(synth.bytes.begin(), synth.bytes.end())), 1);
        const std::vector<SCanRecord> records{test::Record(0x0380, 1, {5}), test::SyncPacket(11),
                                              test::TwoValuePacket(11)};
        EXPECT_EQ(damaged.Open(records), 1);
        good.environment.prompter.Clear();
        // Bytes of the damaged file before any test touches it; appended output is checked against
        // this prefix.
        damagedBytes = damaged.environment.folder.Read("RUNLGX01.LOG");
    }

    test::CRunlogixRun good;
    test::CRunlogixRun damaged;
    std::string damagedBytes;
};

TEST_F(RunlogixRepairTest, TheDamagedFileGainsTheGoodConfigurationAndDecodesIt)
{
    // The records a repair should append, built in append mode and encoded to bytes.
    const auto records = ConfigurationRecords(good.logfile->Configuration(), EConfigWriteMode::AppendToFile,
                                              good.environment.prompter, CNoClock());
    ASSERT_TRUE(records.has_value());
    const std::vector<std::uint8_t> expected = EncodeCanRecords(*records);

    EXPECT_TRUE(good.logfile->RepairConfiguration(*damaged.logfile, damaged.document));

    // The damaged file keeps its old bytes and ends with exactly the encoded configuration.
    EXPECT_EQ(damaged.environment.folder.Read("RUNLGX01.LOG"),
              damagedBytes + std::string(expected.begin(), expected.end()));
    EXPECT_EQ(good.MessageTexts(),
              std::vector<std::string>{"Repair Calibration/Configuration: Calibration/Configuration repaired "
                                       "SUCCESSFULLY\nClose all logfiles then reopen the repaired one."});
    EXPECT_EQ(good.environment.prompter.Messages().back().icon, EIcon::Information);

    // Reopening the repaired file must bring no corruption warning and the same configuration and
    // calibration for every sensor; sensor 11 now takes its name from the good configuration.
    test::CRunlogixRun repaired;
    ASSERT_EQ(repaired.OpenBytes(damaged.environment.folder.Read("RUNLGX01.LOG")), 1);
    for (const std::string& told : repaired.MessageTexts())
        EXPECT_EQ(told.find("CORRUPTED"), std::string::npos) << told;
    const CRunlogixConfiguration& decoded = repaired.logfile->GetConfiguration();
    ASSERT_EQ(decoded.Sensors().size(), good.logfile->GetConfiguration().Sensors().size());
    for (const CSensorGeneric& sensor : good.logfile->GetConfiguration().Sensors()) {
        const CSensorGeneric* read = decoded.FindSensor(sensor.m_sensorId);
        ASSERT_NE(read, nullptr) << sensor.m_sensorId;
        EXPECT_EQ(read->m_config, sensor.m_config);
        EXPECT_EQ(read->m_calib, sensor.m_calib);
    }
    EXPECT_EQ(repaired.logfile->FindChannel(11)->GetName(), "Engine RPM");
}

TEST_F(RunlogixRepairTest, OnlyARunlogixLogfileCanBeRepaired)
{
    // A logfile of another type as the target is refused, and the damaged file is left unchanged.
    test::CScriptedLogfile legacy(nullptr, good.environment.env);

    EXPECT_FALSE(good.logfile->RepairConfiguration(legacy, damaged.document));

    EXPECT_EQ(good.MessageTexts(), std::vector<std::string>{"Repair Calibration/Configuration: Repair "
                                                            "Calibration/Configuration is only valid for Runlogix "
                                                            "logfiles.\n"});
    EXPECT_EQ(damaged.environment.folder.Read("RUNLGX01.LOG"), damagedBytes);
}

TEST_F(RunlogixRepairTest, AGoodLogfileOfAnotherTypeRepairsNothing)
{
    test::CScriptedLogfile legacy(nullptr, good.environment.env);

    // The reverse case, a non-Runlogix source, is refused with its own message.
    EXPECT_FALSE(legacy.RepairConfiguration(*damaged.logfile, damaged.document));

    EXPECT_EQ(good.MessageTexts(), std::vector<std::string>{"Repair Calibration/Configuration: "
                                                            "Calibration/Configuration only valid for Runlogix "
                                                            "logfiles!"});
}

TEST_F(RunlogixRepairTest, ATargetThatIsGoneIsNotRepaired)
{
    // Pointing the document at a missing file makes the write fail with error 2 on opening,
    // followed by the general repair error.
    damaged.document.path = damaged.environment.folder.File("gone.log");

    EXPECT_FALSE(good.logfile->RepairConfiguration(*damaged.logfile, damaged.document));

    EXPECT_EQ(good.MessageTexts(),
              (std::vector<std::string>{
                  "Runlogix WriteConfig: Error 2 opening \n" + damaged.document.path + "\nNo such file or directory",
                  "Repair Calibration/Configuration: ERROR repairing Calibration/Configuration.",
              }));
}

// After the channel properties were edited, the open logfile itself takes the configuration.
TEST_F(RunlogixRepairTest, TheOpenLogfileTakesItsOwnConfiguration)
{
    const std::string before = good.environment.folder.Read("RUNLGX01.LOG");
    // Writing into the open logfile appends the same encoded records that ConfigurationRecords
    // gives in that mode, so the good log grows by exactly those bytes.
    const auto records = ConfigurationRecords(good.logfile->Configuration(), EConfigWriteMode::OpenLogfile,
                                              good.environment.prompter, CNoClock());
    ASSERT_TRUE(records.has_value());
    const std::vector<std::uint8_t> expected = EncodeCanRecords(*records);

    EXPECT_TRUE(good.logfile->WriteConfigurationFile(EConfigWriteMode::OpenLogfile, "ignored", false, CNoClock()));

    EXPECT_EQ(good.environment.folder.Read("RUNLGX01.LOG"), before + std::string(expected.begin(), expected.end()));
}

} // namespace
} // namespace rlx
