#include "channels/derived_channels.h"

#include "channels/channel_int.h"
#include "core/cid.h"
#include "core/ticks.h"
#include "logfile/scripted_logfile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rlx {
namespace {

// A logfile type in units of 0.1 s (10 samples per second) whose run the test builds: recorded channels
// with the test's samples, the derived channels created empty, and the timing slip the test types in.
class CDerivedTestLogfile final : public test::CScriptedLogfile {
public:
    using CScriptedLogfile::CScriptedLogfile;

    void GetRunTimes(CFile& /*file*/, SRunTimes& times) override { times = notes; }

    void AddRecorded(std::int32_t cid, const std::string& name, const std::vector<std::int32_t>& samples)
    {
        auto channel = std::make_unique<CLgvChannelInt>(cid, SAMP_INT, name, std::string(GetTypeKey()), *this, true,
                                                        true, 0, std::string(kCidUnknownName));
        for (std::size_t index = 0; index < samples.size(); ++index)
            channel->AddSample(samples[index], false, static_cast<int>(index));
        Channels().push_back(std::move(channel));
    }

    // Opens the run as a type does: the timing from the notes, the derived channels, the post-load step.
    void Open(std::int32_t runLength, std::int32_t zeroOffset)
    {
        SetRunLength(runLength);
        SetZeroOffset(zeroOffset);
        CFile file;
        FillRunTiming(file);
        CreateDerivedChannels(GetEnvironment().switches.enableBeta != 0, [this](const SDerivedChannel& derived) {
            auto channel = std::make_unique<CLgvChannelInt>(derived.cid, SAMP_INT, std::string(derived.label),
                                                            std::string(GetTypeKey()), *this, true, false, 0,
                                                            std::string(derived.cidName));
            channel->SetDecimals(derived.decimals);
            Channels().push_back(std::move(channel));
        });
        (void)CLgvLogfile::OnOpenSession(file, 1);
    }

    // The channel's samples at base indexes 0 to the run length.
    std::vector<std::int32_t> Samples(std::int32_t cid) const
    {
        auto& channel = dynamic_cast<CLgvChannelContinuous&>(*FindChannel(cid));
        std::vector<std::int32_t> samples;
        bool valid = false;
        for (int index = 0; index <= GetRunLength(); ++index)
            samples.push_back(channel.GetSample(index, valid));
        return samples;
    }
    std::int32_t SampleAt(std::int32_t cid, int index) const
    {
        return Samples(cid).at(static_cast<std::size_t>(index));
    }

    SRunTimes notes;
};

class DerivedChannelsTest : public ::testing::Test {
protected:
    void SetWeight(int pounds)
    {
        env.folder.Write("Runlogix.ini", "[vehicle]\nweight=" + std::to_string(pounds) + "\n");
    }
    int WeightMessages() const
    {
        int count = 0;
        for (const auto& message : env.prompter.Messages()) {
            if (message.caption == "GetVehicleWeight") {
                EXPECT_EQ(message.text,
                          "For horsepower calculation, please edit channel properties and provide a vehicle weight.");
                ++count;
            }
        }
        return count;
    }

    test::SLogfileEnvironment env;
    CDerivedTestLogfile logfile{nullptr, env.env};
};

TEST_F(DerivedChannelsTest, ExtendedCalculationsAddTwelveChannelsInTheirOrder)
{
    const auto cids = [](bool extended) {
        std::vector<std::int32_t> created;
        CreateDerivedChannels(extended, [&created](const SDerivedChannel& channel) {
            created.push_back(channel.cid);
            if (channel.cid == CID_TIRE_SLIP) {
                EXPECT_EQ(channel.label, "Tire Slip %");
                EXPECT_EQ(channel.cidName, "CID_TIRE_SLIP");
                EXPECT_EQ(channel.decimals, 1);
            }
        });
        return created;
    };
    EXPECT_EQ(cids(false), (std::vector<std::int32_t>{1001, 1002, 1003}));
    EXPECT_EQ(cids(true), (std::vector<std::int32_t>{1001, 1002, 1003, 1014, 1015, 1016, 1012, 1008, 1013, 1009, 1007,
                                                     1011, 1006, 1010, 1005}));
}

// One step of the engine, input shaft and driveshaft, followed by a step at 1000 RPM each so that every
// source has data. Samples are RPM x 10000.
struct SShaftCase {
    const char* name;
    std::int32_t engine;
    std::optional<std::int32_t> inputShaft; // none: the run has no input shaft channel
    std::int32_t driveshaft;
    std::int32_t driveshaftLater;
    std::int32_t clutchSlip;
    std::int32_t converterSlip;
    std::int32_t gearRatio;
};

class ShaftCaseTest : public DerivedChannelsTest, public ::testing::WithParamInterface<SShaftCase> {};

TEST_P(ShaftCaseTest, SlipsAndGearRatio)
{
    const SShaftCase& shafts = GetParam();
    for (const bool extended : {false, true}) {
        SCOPED_TRACE(extended ? "extended" : "plain");
        test::SLogfileEnvironment runEnv;
        runEnv.switches.enableBeta = extended ? 1 : 0;
        CDerivedTestLogfile run(nullptr, runEnv.env);
        run.AddRecorded(CID_ENGINE, "Engine RPM", {shafts.engine, 10'000'000});
        if (shafts.inputShaft)
            run.AddRecorded(CID_INPSHF, "Inpshf RPM", {*shafts.inputShaft, 10'000'000});
        run.AddRecorded(CID_DRVSHF, "Drvshf RPM", {shafts.driveshaft, shafts.driveshaftLater});
        run.Open(1, 0);

        EXPECT_EQ(run.SampleAt(CID_CLUTCHSLIP, 0), shafts.clutchSlip);
        EXPECT_EQ(run.SampleAt(CID_CONVERTERSLIP, 0), shafts.converterSlip);
        EXPECT_EQ(run.SampleAt(CID_GEARRATIO, 0), shafts.gearRatio);
        EXPECT_EQ(run.FindChannel(CID_X_DRVSHF) != nullptr, extended);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shafts, ShaftCaseTest,
    ::testing::Values(
        // 5000 and 4000 RPM: the clutch slips 20 %; 1000 RPM at the driveshaft: the converter 80 %, gear 4.00.
        SShaftCase{"ClutchSlipsTwentyPercent", 50'000'000, 40'000'000, 10'000'000, 10'000'000, 200'000, 800'000,
                   40'000},
        // The input shaft faster than the engine: negative slip is cut to 0.
        SShaftCase{"NegativeSlipIsZero", 50'000'000, 60'000'000, 20'000'000, 10'000'000, 0, 600'000, 30'000},
        // Without an input shaft the gear ratio is the engine's over the driveshaft: 3000 / 1000.
        SShaftCase{"GearRatioFromTheEngine", 30'000'000, std::nullopt, 10'000'000, 10'000'000, 0, 666'700, 30'000},
        // A standing driveshaft under a turning input shaft reads the top ratio, 5.00.
        SShaftCase{"StandingDriveshaft", 50'000'000, 40'000'000, 0, 10'000'000, 200'000, 1'000'000, 50'000},
        // An engine below 1 RPM slips nothing.
        SShaftCase{"EngineBelowOneRpm", 5'000, 40'000'000, 10'000'000, 10'000'000, 0, 0, 40'000},
        // 9000 over 1000 is limited to 5.00, and a driveshaft turning backward to -1.00.
        SShaftCase{"RatioAboveFive", 50'000'000, 90'000'000, 10'000'000, 10'000'000, 0, 800'000, 50'000},
        SShaftCase{"RatioBelowMinusOne", 50'000'000, 40'000'000, -10'000'000, 10'000'000, 200'000, 1'000'000, -10'000},
        // A driveshaft that never turns has no data: neither the converter slip nor the gear ratio is computed.
        SShaftCase{"DriveshaftWithoutData", 50'000'000, 40'000'000, 0, 0, 200'000, 0, 0}),
    [](const ::testing::TestParamInfo<SShaftCase>& testCase) { return std::string(testCase.param.name); });

// A recording that lasts longer than its samples reads 0 past them; the derived channels hold, to the end
// of the run, what zero readings give, as if the zeros were stored: with and without the extended
// calculations and an input shaft, the zero position and the finish line before or after the samples end
// or past the end of the run.
TEST(DerivedTailTest, SourcesThatEndEarlyGiveWhatStoredZerosGive)
{
    const std::vector<std::pair<std::string, std::vector<std::int32_t>>> sources{
        {"Engine RPM", {50'000'000, 52'000'000, 30'000'000, 10'000'000}},
        {"Inpshf RPM", {40'000'000, 45'000'000, 20'000'000, 9'000'000}},
        {"Drvshf RPM", {10'000'000, 12'000'000, 15'000'000, 0}},
        {"Accel", {5'000, 10'000, 8'000, 2'000}},
        {"Torque", {3'000'000, 3'200'000, 2'000'000, 1'000'000}},
    };
    constexpr std::int32_t kRunLength = 40;
    for (const bool extended : {false, true}) {
        for (const bool withInputShaft : {false, true}) {
            for (const std::int32_t zeroOffset : {1, 10, kRunLength + 20}) {
                SCOPED_TRACE(::testing::Message()
                             << (extended ? "extended" : "plain")
                             << (withInputShaft ? ", input shaft" : ", no input shaft") << ", zero at " << zeroOffset);
                test::SLogfileEnvironment shortEnv;
                test::SLogfileEnvironment storedEnv;
                CDerivedTestLogfile endsEarly(nullptr, shortEnv.env);
                CDerivedTestLogfile storesZeros(nullptr, storedEnv.env);
                for (auto* env : {&shortEnv, &storedEnv}) {
                    env->switches.enableBeta = extended ? 1 : 0;
                    env->folder.Write("Runlogix.ini", "[vehicle]\nweight=3000\n");
                }
                std::int32_t cid = CID_ANALOG_1;
                for (const auto& [name, samples] : sources) {
                    if (name == "Inpshf RPM" && !withInputShaft)
                        continue;
                    std::vector<std::int32_t> padded = samples;
                    padded.resize(kRunLength + 1, 0);
                    endsEarly.AddRecorded(cid, name, samples);
                    storesZeros.AddRecorded(cid, name, padded);
                    ++cid;
                }
                for (auto* run : {&endsEarly, &storesZeros}) {
                    run->notes.et1320 = 1.0; // the finish 10 positions after the zero position
                    run->notes.mph1320 = 90.0;
                    run->Open(kRunLength, zeroOffset);
                }

                for (const SDerivedChannel& derived : DerivedChannels(extended)) {
                    SCOPED_TRACE(derived.label);
                    EXPECT_EQ(endsEarly.Samples(derived.cid), storesZeros.Samples(derived.cid));
                    const auto storedCount = [&derived](const CDerivedTestLogfile& run) {
                        return dynamic_cast<CLgvChannelContinuous&>(*run.FindChannel(derived.cid))
                            .GetStoredCount(false);
                    };
                    EXPECT_EQ(storedCount(endsEarly), storedCount(storesZeros));
                }
                EXPECT_EQ(endsEarly.GetPeakDriveshaftTime(), storesZeros.GetPeakDriveshaftTime());
                EXPECT_EQ(shortEnv.prompter.StatusLines(), storedEnv.prompter.StatusLines());
            }
        }
    }
}

// The hand-made pass: 0.1 s per sample, zero point at index 2. The driveshaft turns 1056 RPM from index 3
// on; the accelerometer reads 1 g from index 3 to 7. The notes put the finish 0.5 s after the zero point,
// at index 7, so the driveshaft sum from the zero point to the finish is 5 x 10,560,000 and each step
// covers a fifth of the finish distance.
class HandMadePassTest : public DerivedChannelsTest {
protected:
    static constexpr std::int32_t kRpm1056 = 10'560'000;
    static constexpr int kFinish = 7;

    void OpenPass()
    {
        env.switches.enableBeta = 1;
        logfile.AddRecorded(CID_DRVSHF, "Drvshf RPM",
                            {0, 0, 0, kRpm1056, kRpm1056, kRpm1056, kRpm1056, kRpm1056, kRpm1056, kRpm1056, kRpm1056});
        logfile.AddRecorded(CID_ANALOG_1, "Accel", {0, 0, 0, 10'000, 10'000, 10'000, 10'000, 10'000, 0, 0, 0});
        logfile.Open(10, 2);
    }
};

struct SFinishCase {
    const char* name;
    SRunTimes notes;
    double finishFeet;
};

// Notes whose E.T. puts the finish 0.5 s after the zero point, with 900 MPH at that finish and 450 at the
// other mark.
SRunTimes FinishNotes(bool eighthMile)
{
    SRunTimes notes;
    notes.et660 = eighthMile ? 0.5 : 0.3;
    notes.et1320 = eighthMile ? 0.0 : 0.5;
    notes.mph660 = eighthMile ? 900.0 : 450.0;
    notes.mph1320 = eighthMile ? 450.0 : 900.0;
    return notes;
}

class FinishLineTest : public HandMadePassTest, public ::testing::WithParamInterface<SFinishCase> {};

TEST_P(FinishLineTest, DistanceAndSpeedsMeetTheTimingSlipAtTheFinish)
{
    const SFinishCase& finish = GetParam();
    logfile.notes = finish.notes;
    OpenPass();

    const CDRVDistance& timing = logfile.GetRunTiming();
    EXPECT_EQ(timing.FinishTime(), kFinish);
    EXPECT_EQ(timing.m_finishDistance, finish.finishFeet);
    EXPECT_EQ(timing.m_splitSums[CDRVDistance::kFinishSplit], 5.0 * kRpm1056);
    // Feet per step: a fifth of the finish distance; the car rolls on past the line at the same rate.
    const auto step = static_cast<std::int32_t>(finish.finishFeet * 10000 / 5);
    EXPECT_EQ(logfile.Samples(CID_X_DRVSHF), (std::vector<std::int32_t>{0, 0, 0, step, 2 * step, 3 * step, 4 * step,
                                                                        5 * step, 6 * step, 7 * step, 8 * step}));
    // The distance speed is calibrated to the slip's 900 MPH.
    EXPECT_EQ(logfile.Samples(CID_V_DRVSHF),
              (std::vector<std::int32_t>{0, 0, 0, 9'000'000, 9'000'000, 9'000'000, 9'000'000, 9'000'000, 9'000'000,
                                         9'000'000, 9'000'000}));
    // The accelerometer's speed and distance are scaled to the slip's at the finish.
    EXPECT_NEAR(logfile.SampleAt(CID_V_ACCEL, kFinish), 9'000'000, 1);
    EXPECT_NEAR(logfile.SampleAt(CID_X_ACCEL, kFinish), finish.finishFeet * 10000, 2);
    EXPECT_EQ(logfile.GetPeakDriveshaftTime(), 3);
}

INSTANTIATE_TEST_SUITE_P(Notes, FinishLineTest,
                         ::testing::Values(SFinishCase{"QuarterMile", FinishNotes(false), 1320.0},
                                           SFinishCase{"EighthMileOnly", FinishNotes(true), 660.0}),
                         [](const ::testing::TestParamInfo<SFinishCase>& testCase) {
                             return std::string(testCase.param.name);
                         });

TEST_F(HandMadePassTest, TireSlipAgainstTheAccelerometerUpToItsHighestSpeed)
{
    logfile.notes.et1320 = 0.5;
    logfile.notes.mph1320 = 900.0;
    OpenPass();

    // The accelerometer speed peaks at the finish, where the wheels are taken to turn at its speed; before
    // that it is a fifth of 900 MPH per step while the wheels turn 900 MPH from index 3 on. The accelerometer
    // speeds carry their truncation to 1/10000 MPH (0.0025 % at index 3), hence the margin.
    const std::vector<std::int32_t> slip = logfile.Samples(CID_TIRE_SLIP);
    const std::vector<double> slipPercent = {0, 0, 0, 400, 150, 200.0 / 3, 25, 0, 0, 0, 0};
    for (std::size_t index = 0; index < slip.size(); ++index)
        EXPECT_NEAR(slip[index], slipPercent[index] * 10000, 200) << index;
    // Spin: (900 - speed) MPH for 0.1 s per step, 1.4667 feet per second per MPH: 105.6, 79.2, 52.8 and
    // 26.4 feet, then held.
    const std::vector<std::int32_t> spin = logfile.Samples(CID_TIRE_SPIN);
    const std::vector<double> spinFeet = {0, 0, 0, 105.6, 184.8, 237.6, 264, 264, 264, 264, 264};
    for (std::size_t index = 0; index < spin.size(); ++index)
        EXPECT_NEAR(spin[index], spinFeet[index] * 10000, 20) << index;
    // 900 MPH reached within 0.1 s: 13,200 ft/s^2 over 32.2.
    EXPECT_EQ(logfile.Samples(CID_A_DRVSHF), (std::vector<std::int32_t>{0, 0, 0, 4'099'378, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(HandMadePassTest, WithoutAFinishNothingIsCalibrated)
{
    OpenPass();

    EXPECT_EQ(logfile.GetRunTiming().m_finishKnown, 0);
    EXPECT_EQ(logfile.Samples(CID_X_DRVSHF), std::vector<std::int32_t>(11, 0));
    EXPECT_EQ(logfile.Samples(CID_V_DRVSHF), std::vector<std::int32_t>(11, 0));
    // The accelerometer speed as summed: 1 g for 0.1 s is 2.1954 MPH a step, 0 before the zero point.
    EXPECT_EQ(logfile.Samples(CID_V_ACCEL),
              (std::vector<std::int32_t>{0, 0, 0, 21'954, 43'909, 65'863, 87'818, 109'772, 109'772, 109'772, 109'772}));
}

TEST_F(HandMadePassTest, MissingVehicleWeightIsToldOnceAndLeavesThePowerAtZero)
{
    logfile.notes.et1320 = 0.5;
    logfile.notes.mph1320 = 900.0;
    OpenPass();

    EXPECT_EQ(WeightMessages(), 1);
    EXPECT_EQ(logfile.Samples(CID_HP_ACCEL), std::vector<std::int32_t>(11, 0));
    EXPECT_EQ(logfile.Samples(CID_HP_DRVSHF), std::vector<std::int32_t>(11, 0));
    EXPECT_EQ(logfile.Samples(CID_TRQ_DRVSHF), std::vector<std::int32_t>(11, 0));
}

TEST_F(HandMadePassTest, DriveshaftPowerAndTorque)
{
    SetWeight(1);
    logfile.notes.et1320 = 0.5;
    logfile.notes.mph1320 = 900.0;
    logfile.AddRecorded(CID_ENGINE, "Engine RPM", std::vector<std::int32_t>(11, 52'520'000));
    OpenPass();

    EXPECT_EQ(WeightMessages(), 0);
    // 1 lb at 409.9378 g and 900 MPH: 409.9378 x 900 / 375 = 983.85 HP, at 5252 RPM as many lb-ft.
    EXPECT_EQ(logfile.Samples(CID_HP_DRVSHF), (std::vector<std::int32_t>{0, 0, 0, 9'838'507, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_NEAR(logfile.SampleAt(CID_TRQ_DRVSHF, 3), 9'838'507, 1);
}

// 0.5 g from the start, 5252 RPM and a torque sensor reading 300 lb-ft; a car of 2000 lb; no notes.
TEST_F(DerivedChannelsTest, PowerAndTorqueFromTheAccelerometerAndATorqueSensor)
{
    SetWeight(2000);
    env.switches.enableBeta = 1;
    logfile.AddRecorded(CID_ENGINE, "Engine RPM", {52'520'000, 52'520'000, 52'520'000});
    logfile.AddRecorded(CID_ANALOG_1, "Accel", {5'000, 5'000, 5'000});
    logfile.AddRecorded(CID_ANALOG_2, "Torque", {3'000'000, 3'000'000, 3'000'000});
    logfile.Open(2, 0);

    // 300 lb-ft at 5252 RPM is 300 HP.
    EXPECT_EQ(logfile.Samples(CID_HP_TORQUE), (std::vector<std::int32_t>{3'000'000, 3'000'000, 3'000'000}));
    // 0.5 g summed: 1.0977, 2.1954 and 3.2931 MPH; 2000 lb x 0.5 g x those speeds / 375.
    EXPECT_EQ(logfile.Samples(CID_V_ACCEL), (std::vector<std::int32_t>{10'977, 21'954, 32'931}));
    EXPECT_EQ(logfile.Samples(CID_HP_ACCEL), (std::vector<std::int32_t>{29'272, 58'544, 87'816}));
    // At 5252 RPM the torque reads as many lb-ft as there are horsepower.
    const std::vector<std::int32_t> torque = logfile.Samples(CID_TRQ_ACCEL);
    ASSERT_EQ(torque.size(), 3u);
    EXPECT_NEAR(torque[0], 29'272, 1);
    EXPECT_NEAR(torque[1], 58'544, 1);
    EXPECT_NEAR(torque[2], 87'816, 1);
    EXPECT_EQ(WeightMessages(), 0);
}

} // namespace
} // namespace rlx
