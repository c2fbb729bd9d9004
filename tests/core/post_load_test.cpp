/*
 * Tests the step run after a session opens. It applies each recorded channel's display filter from
 * the settings and finds the driveshaft channel for filters that need it. CPostLoadLogfile adds
 * integer channels with given samples. PostLoadTest writes the filter records, sets the timing and
 * opens session 1. The tests then read the filtered samples and the prompter's messages.
 */
#include "channels/channel_int.h"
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

    // A base result of zero becomes the session number and anything else becomes 0, so OpenSession
    // returns 1 on success.
    std::int32_t OnOpenSession(CFile& file, std::int32_t session) override
    {
        return CLgvLogfile::OnOpenSession(file, session) == 0 ? session : 0;
    }

    // The channel is given samples at indices 0, 1, 2 and so on, then ownership passes to the
    // logfile's channel list. The returned reference stays valid because moving the unique_ptr
    // does not move the channel it owns.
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
        // Each record sets zone 1, the given filter number, filtering enabled, and the filter
        // parameters.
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
    Record("Convrtr Slip", 2, "0.003,0,0");
    CLgvChannelInt& engine = logfile.Add(CID_ENGINE, "Engine RPM", true, {1, 5, 2, 0});
    CLgvChannelInt& slip = logfile.Add(CID_CONVERTERSLIP, "Convrtr Slip", false, {1, 5, 2, 0});

    EXPECT_EQ(OpenSession(), 1);

    std::vector<std::int32_t> filtered;
    bool valid = false;
    for (int index = 0; index <= 3; ++index)
        filtered.push_back(engine.GetSample(index, valid, true));
    // Trace for samples 1, 5, 2, 0: max(1) = 1, max(1,5) = 5, max(1,5,2) = 5, and max(5,2,0) = 5.
    EXPECT_EQ(filtered, (std::vector<std::int32_t>{1, 5, 5, 5}));
    // The unrecorded slip channel stores no filtered samples, even though it has the same record.
    EXPECT_EQ(slip.GetStoredCount(true), 0);
}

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

// Only these exact names are found, and case matters: "drvshf rpm" and "Driveshaft RPM" are not.
INSTANTIATE_TEST_SUITE_P(Names, DriveshaftTest,
                         ::testing::Values(SDriveshaftCase{"Drvshf RPM", true}, SDriveshaftCase{"Drvshf", true},
                                           SDriveshaftCase{"Driveshaft", true},
                                           SDriveshaftCase{"Driveshaft RPM", false},
                                           SDriveshaftCase{"drvshf rpm", false}));

} // namespace
} // namespace rlx
