/*
 * Round-trips sensor configuration edits through a synthesised two-second Runlogix logfile:
 * ApplySensorChange edits a sensor, StoreConfiguration writes the configuration into the file, and
 * the file's bytes are opened again as a second run. The tests check that the recorded bytes stay
 * as they were while names, sample rates and calibrations take effect on reopening, that refused
 * changes leave the sensor untouched, and that a failed store shows a message.
 */
#include "config/sensor_change.h"
#include "formats/runlogix/runlogix_files.h"
#include "synth/runlogix_synth.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace rlx {
namespace {

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A synthesised pass whose "Pressure 1" (sensor 30) reads 0.5 V as 0 PSI and 4.5 V as 150 PSI, sampled every
// 10 ms.
class ConfigEditRoundTripTest : public ::testing::Test {
protected:
    ConfigEditRoundTripTest()
    {
        SSynthOptions options;
        options.seconds = 2.0;
        const SSynthResult synth = SynthesizeRunlogix(options);
        original = std::string(synth.bytes.begin(), synth.bytes.end());
        // OpenBytes must return 1 for the run to be usable by the tests.
        EXPECT_EQ(edited.OpenBytes(original), 1);
    }

    // The result is dereferenced directly, so the name must belong to a sensor in the
    // configuration.
    CSensorGeneric& Sensor(const char* name) { return *edited.logfile->Configuration().FindSensorByName(name); }
    std::vector<std::string> ChannelNames() const
    {
        std::vector<std::string> names;
        for (const auto& channel : edited.logfile->GetChannels())
            names.push_back(channel->GetName());
        return names;
    }
    // The edited logfile as the next opening reads it.
    void Reopen()
    {
        edited.file.Close();
        ASSERT_EQ(reopened.OpenBytes(FileBytes(edited.path)), 1);
    }

    std::string original;
    test::CRunlogixRun edited;
    test::CRunlogixRun reopened;
};

TEST_F(ConfigEditRoundTripTest, ANewCalibrationAndNameApplyToTheRecordedSamplesWhenReopened)
{
    const std::vector<std::int32_t> before = edited.Samples(30);
    const std::int32_t runLength = edited.logfile->GetRunLength();
    SSensorChange change;
    change.name = "Oil Pressure";
    change.tableText = "0;0;5000;200"; // 0 to 5 V read as 0 to 200 PSI
    // 20 samples a second becomes 50 ms per sample in the stored configuration.
    change.samplesPerSecond = 20;      // for the next recording
    ASSERT_EQ(ApplySensorChange(Sensor("Pressure 1"), ChannelNames(), change), std::nullopt);

    ASSERT_TRUE(edited.logfile->StoreConfiguration());
    Reopen();

    const std::string bytes = FileBytes(edited.path);
    // Only the bytes after the original length may differ.
    EXPECT_EQ(bytes.compare(0, original.size(), original), 0) << "the recording itself is never rewritten";
    CLgvChannel* channel = reopened.logfile->FindChannel(30);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->GetName(), "Oil Pressure");
    const CSensorGeneric* sensor = reopened.logfile->GetConfiguration().FindSensor(30);
    EXPECT_EQ(sensor->m_config.m_msPerSample, 50);
    // The samples keep the spacing they were recorded at; only their reading changes.
    EXPECT_EQ(reopened.logfile->GetRunLength(), runLength);
    const std::vector<std::int32_t> after = reopened.Samples(30);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i] <= 0)
            continue; // below 0.5 V the old table read 0 whatever the voltage
        // Samples are fixed point with four decimals; the old table gives millivolts as PSI times
        // 4000 / 150 plus 500 and the new one PSI as millivolts / 25, so 75 PSI is 2500 mV and
        // reads as 100 PSI.
        const double millivolts = before[i] / 10000.0 * 4000.0 / 150.0 + 500.0;
        EXPECT_NEAR(after[i] / 10000.0, millivolts / 25.0, 0.05) << i;
    }
}

// The synthesised driveshaft reads 30 RPM per hertz of its pickup.
TEST_F(ConfigEditRoundTripTest, AnMphCalibrationTurnsTheDriveshaftIntoSpeed)
{
    const std::vector<std::int32_t> rpm = edited.Samples(12);
    SSensorChange change;
    change.mph = SMphSettings{100, 4.0, 2, false};
    ASSERT_EQ(ApplySensorChange(Sensor("Drvshf RPM"), ChannelNames(), change), std::nullopt);
    ASSERT_TRUE(edited.logfile->StoreConfiguration());
    Reopen();

    const CSensorGeneric* sensor = reopened.logfile->GetConfiguration().FindSensor(12);
    EXPECT_EQ(MphSettingsOf(sensor->m_calib), (SMphSettings{100, 4.0, 2, false}));
    const std::vector<std::int32_t> mph = reopened.Samples(12);
    ASSERT_EQ(mph.size(), rpm.size());
    // 4224 RPM is 140.8 Hz and so reads as 100 mph; every 97th sample is checked.
    const double mphPerHertz = 100.0 / 140.8;
    for (std::size_t i = 0; i < rpm.size(); i += 97)
        EXPECT_NEAR(mph[i] / 10000.0, rpm[i] / 10000.0 / 30.0 * mphPerHertz, 0.01) << i;
}

TEST_F(ConfigEditRoundTripTest, ARefusedChangeLeavesSensorAndFileAlone)
{
    CSensorGeneric& sensor = Sensor("Pressure 1");
    const CS_CALIB calib = sensor.m_calib;
    SSensorChange change;
    change.name = "Engine RPM";
    change.tableText = "0;0;5000;200";
    // The name is refused because another channel already has it, even though the table text is
    // valid.
    EXPECT_EQ(ApplySensorChange(sensor, ChannelNames(), change), kDuplicateNameRefusal);
    EXPECT_EQ(sensor.m_calib, calib);
    change.name = "Oil";
    // With a free name the zero rate alone causes the refusal.
    change.samplesPerSecond = 0;
    EXPECT_EQ(ApplySensorChange(sensor, ChannelNames(), change), kRateRefusal);
    EXPECT_EQ(sensor.m_calib, calib);
}

TEST_F(ConfigEditRoundTripTest, ALogfileThatCanNotBeWrittenIsLeftAsItWas)
{
    const std::string folder = edited.environment.folder.Path();
    std::filesystem::remove(edited.path);
    std::filesystem::create_directory(edited.path); // the logfile went away; a folder took its name

    // StoreConfiguration can not write into a directory, so it returns false and shows a message
    // with this caption.
    EXPECT_FALSE(edited.logfile->StoreConfiguration());
    ASSERT_FALSE(edited.Messages().empty());
    EXPECT_EQ(edited.Messages().back().caption, "Runlogix WriteConfig");
    EXPECT_TRUE(std::filesystem::is_directory(edited.path));
}

} // namespace
} // namespace rlx
