#include "channels/channel_int.h"
#include "channels/derived_channels.h"
#include "core/cid.h"
#include "core/ticks.h"
#include "scripted_logfile.h"

#include <gtest/gtest.h>

namespace rlx {
namespace {

// A logfile whose session holds the channels the test adds, then runs the post-load step.
class CPostLoadLogfile final : public test::CScriptedLogfile {
public:
    using CScriptedLogfile::CScriptedLogfile;

    std::int32_t OnOpenSession(CFile& file, std::int32_t session) override
    {
        return CLgvLogfile::OnOpenSession(file, session) == 0 ? session : 0;
    }
    // Tells the status line, so that the test sees when it runs.
    void RecalculateUserChannels() override { GetEnvironment().prompter.Status("user channels"); }

    // The derived channels, empty, as a type creates them after its samples.
    void CreateDerived()
    {
        CreateDerivedChannels(GetEnvironment().switches.enableBeta != 0, [this](const SDerivedChannel& derived) {
            Channels().push_back(std::make_unique<CLgvChannelInt>(derived.cid, SAMP_INT, std::string(derived.label),
                                                                  std::string(GetTypeKey()), *this, true, false, 0,
                                                                  std::string(derived.cidName)));
        });
    }

    CLgvChannelInt& Add(std::int32_t cid, const std::string& name, bool recorded, std::vector<std::int32_t> samples)
    {
        auto channel = std::make_unique<CLgvChannelInt>(cid, SAMP_INT, name, std::string(GetTypeKey()), *this, true,
                                                        recorded, 0, std::string(kCidUnknownName));
        for (std::size_t index = 0; index < samples.size(); ++index)
            channel->AddSample(samples[index], false, static_cast<int>(index));
        CLgvChannelInt& added = *channel;
        Channels().push_back(std::move(channel));
        return added;
    }
};

class PostLoadTest : public ::testing::Test {
protected:
    PostLoadTest()
    {
        (void)logfile.SetTimeScale(kRunlogixTimeScale); // 1000 samples per second
        logfile.SetRunLength(3);
    }

    // Every channel of the untyped test logfile gets this display record.
    void Record(const std::string& name, int filter, const std::string& parameters)
    {
        ASSERT_TRUE(env.settings.WriteString("graphs,timegraph,--INVALID--", name,
                                             "zone=1,filter=" + std::to_string(filter) +
                                                 ",filterdisable=0,filterparm=" + parameters));
    }

    std::int32_t OpenSession()
    {
        CFile file;
        return logfile.OnOpenSession(file, 1);
    }

    test::SLogfileEnvironment env;
    CPostLoadLogfile logfile{nullptr, env.env};
};

TEST_F(PostLoadTest, FiltersRecordedChannelsOnly)
{
    Record("Engine RPM", 2, "0.003,0,0"); // maximum over the last three samples
    Record("Calculated", 2, "0.003,0,0");
    CLgvChannelInt& engine = logfile.Add(CID_ENGINE, "Engine RPM", true, {1, 5, 2, 0});
    CLgvChannelInt& calculated = logfile.Add(2000, "Calculated", false, {1, 5, 2, 0});

    EXPECT_EQ(OpenSession(), 1);

    std::vector<std::int32_t> filtered;
    bool valid = false;
    for (int index = 0; index <= 3; ++index)
        filtered.push_back(engine.GetSample(index, valid, true));
    EXPECT_EQ(filtered, (std::vector<std::int32_t>{1, 5, 5, 5}));
    EXPECT_EQ(calculated.GetStoredCount(true), 0);
}

// The slips are computed from what the filters made of the recorded channels, and get their own filter
// once computed.
TEST_F(PostLoadTest, DerivedChannelsFollowTheFilteredRecordedChannels)
{
    Record("Engine RPM", 2, "0.003,0,0");
    Record("Clutch Slip", 3, "0.003,0,0"); // minimum over the last three samples
    logfile.Add(CID_ENGINE, "Engine RPM", true, {50'000'000, 0, 0, 0});
    logfile.Add(CID_INPSHF, "Inpshf RPM", true, {40'000'000, 40'000'000, 40'000'000, 40'000'000});
    logfile.CreateDerived();

    EXPECT_EQ(OpenSession(), 1);

    // The engine's 5000 RPM held over three samples by its filter: 20 % slip, then none without the engine.
    auto& slip = dynamic_cast<CLgvChannelContinuous&>(*logfile.FindChannel(CID_CLUTCHSLIP));
    std::vector<std::int32_t> raw;
    bool valid = false;
    for (int index = 0; index <= 3; ++index)
        raw.push_back(slip.GetSample(index, valid, false));
    EXPECT_EQ(raw, (std::vector<std::int32_t>{200'000, 200'000, 200'000, 0}));
    EXPECT_EQ(slip.GetStoredCount(true), 4);
}

std::vector<std::string> CalculatedProgress(const std::vector<std::string>& statusLines)
{
    std::vector<std::string> progress;
    for (const std::string& line : statusLines) {
        if (line.starts_with("Processing Calculated Channels") || line == "user channels")
            progress.push_back(line);
    }
    return progress;
}

// Each pass over the run tells its tenths; the user channels come after the derived ones. An accelerometer
// gives the extended calculations two passes more: the distances, then the tire slip.
TEST_F(PostLoadTest, StatusLineTellsEachPassInTenths)
{
    std::vector<std::string> tenths;
    for (int percent = 10; percent <= 90; percent += 10)
        tenths.push_back("Processing Calculated Channels (" + std::to_string(percent) + "%)");
    const auto expected = [&tenths](int passes) {
        std::vector<std::string> lines{"Processing Calculated Channels (0%)"};
        for (int pass = 0; pass < passes; ++pass)
            lines.insert(lines.end(), tenths.begin(), tenths.end());
        lines.push_back("Processing Calculated Channels (100%)");
        lines.push_back("user channels");
        return lines;
    };
    for (const int enableBeta : {0, 1}) {
        SCOPED_TRACE(enableBeta);
        env.prompter.Clear();
        env.switches.enableBeta = enableBeta;
        CPostLoadLogfile run(nullptr, env.env);
        run.SetRunLength(10);
        run.Add(CID_ANALOG_1, "Accel", true, std::vector<std::int32_t>(11, 10'000));
        run.CreateDerived();
        CFile file;
        EXPECT_EQ(run.OnOpenSession(file, 1), 1);
        EXPECT_EQ(CalculatedProgress(env.prompter.StatusLines()), expected(enableBeta == 0 ? 1 : 3));
    }
}

struct SPeakCase {
    const char* name;
    std::vector<std::int32_t> driveshaft; // empty: no driveshaft channel
    std::int32_t peakTime;
};

class PeakDriveshaftTest : public PostLoadTest, public ::testing::WithParamInterface<SPeakCase> {};

TEST_P(PeakDriveshaftTest, FirstHighestDriveshaftSample)
{
    if (!GetParam().driveshaft.empty())
        logfile.Add(CID_DRVSHF, "Drvshf RPM", true, GetParam().driveshaft);
    EXPECT_EQ(OpenSession(), 1);
    EXPECT_EQ(logfile.GetPeakDriveshaftTime(), GetParam().peakTime);
}

INSTANTIATE_TEST_SUITE_P(Runs, PeakDriveshaftTest,
                         ::testing::Values(SPeakCase{"FirstOfEqualHighs", {10, 30, 20, 30}, 1},
                                           SPeakCase{"AtTheEnd", {10, 20, 30, 40}, 3},
                                           SPeakCase{"NeverTurningIsTheRunLength", {0, 0, 0, 0}, 3},
                                           SPeakCase{"NoDriveshaftIsTheRunLength", {}, 3}),
                         [](const ::testing::TestParamInfo<SPeakCase>& testCase) {
                             return std::string(testCase.param.name);
                         });

struct SDriveshaftCase {
    const char* name;
    bool found;
};

class DriveshaftTest : public PostLoadTest, public ::testing::WithParamInterface<SDriveshaftCase> {};

// The accelerometer zero filter needs the driveshaft channel and says so when it is not there.
TEST_P(DriveshaftTest, AccelerometerZeroFindsTheDriveshaftByItsExactName)
{
    Record("Accel", 10, "");
    logfile.Add(CID_DRVSHF, GetParam().name, true, {0, 0, 0, 0});
    logfile.Add(CID_ANALOG_1, "Accel", true, {10, 10, 10, 10});

    EXPECT_EQ(OpenSession(), 1);

    bool notified = false;
    for (const auto& message : env.prompter.Messages())
        notified = notified || message.text.rfind("Can not find Driveshaft Channel.", 0) == 0;
    EXPECT_EQ(notified, !GetParam().found);
    EXPECT_EQ(logfile.FindDriveshaftChannel() != nullptr, GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(Names, DriveshaftTest,
                         ::testing::Values(SDriveshaftCase{"Drvshf RPM", true}, SDriveshaftCase{"Drvshf", true},
                                           SDriveshaftCase{"Driveshaft", true},
                                           SDriveshaftCase{"Driveshaft RPM", false},
                                           SDriveshaftCase{"drvshf rpm", false}));

} // namespace
} // namespace rlx
