/*
 * Tests FindLaunchPosition on a scripted run of 400 units. A switch channel labelled Transbrake,
 * matched without regard to case and on at least once, decides the position: it is the last sample
 * the switch was on. Without one, a driveshaft channel decides: the position is the last sample
 * before it turns. With neither, the result is -1. Each case calls the finder twice, with the
 * found flag starting false and then true, to show the flag is only ever set and never cleared.
 */
#include "logfile/launch_position.h"

#include "channels/channel_bool.h"
#include "logfile/scripted_logfile.h"

#include <gtest/gtest.h>

namespace rlx {
namespace {

// Channels get samples 0 to 400 inclusive, so 401 samples each.
constexpr int kRunLength = 400;

// A run of 400 units whose channels the case chooses.
class CLaunchRun : public test::CScriptedLogfile {
public:
    explicit CLaunchRun(CLgvEnvironment& env) : CScriptedLogfile(nullptr, env) { SetRunLength(kRunLength); }

    // On from first to last (inclusive); never on when first is -1.
    void AddSwitch(std::string name, int first, int last)
    {
        // Every switch gets the same channel id, so only the label separates a transbrake from
        // another switch, as in the Line Lock case.
        auto channel = std::make_unique<CLgvChannelBool>(16, SAMP_BOOL, std::move(name), "test", *this, true, true, 0,
                                                         "CID_SWITCH_1");
        // With first at -1 the condition is false for every i, so the switch stays off for the
        // whole run.
        for (int i = 0; i <= kRunLength; ++i)
            channel->AddSwitchSample(first != -1 && i >= first && i <= last ? 1 : 0, false, i);
        Channels().push_back(std::move(channel));
    }
    // Standing until rest, then turning at 4000 RPM to the end; never turning when rest is -1.
    void AddDriveshaft(int rest)
    {
        // Samples are i > rest, so with rest 99 sample 99 is the last standing one and sample 100
        // the first turning one. The raw 40'000'000 is the 4000 RPM of the comment, at 10,000 raw
        // units per RPM.
        auto channel = MakeChannel(12, "Drvshf RPM");
        for (int i = 0; i <= kRunLength; ++i)
            dynamic_cast<CLgvChannelContinuous&>(*channel).AddSample(rest != -1 && i > rest ? 40'000'000 : 0, false, i);
        Channels().push_back(std::move(channel));
    }
};

struct SLaunchCase {
    const char* name;
    const char* switchName; // none: no switch channel
    int switchFirst;
    int switchLast;
    bool driveshaft;
    // -1 means no launch position was found.
    std::int32_t expected;
};

class LaunchPositionTest : public ::testing::TestWithParam<SLaunchCase> {};

TEST_P(LaunchPositionTest, IsFoundFromTheTransbrakeElseTheDriveshaft)
{
    const SLaunchCase& c = GetParam();
    test::SLogfileEnvironment environment;
    CLaunchRun run(environment.env);
    // The driveshaft always rests until 99, which is why every case that falls back to it expects
    // 99.
    if (c.driveshaft)
        run.AddDriveshaft(99);
    if (c.switchName != nullptr)
        run.AddSwitch(c.switchName, c.switchFirst, c.switchLast);

    // The second pass starts with found already true, so a result of -1 must leave it true rather
    // than reset it.
    for (const bool foundBefore : {false, true}) {
        bool found = foundBefore;
        EXPECT_EQ(FindLaunchPosition(run, found), c.expected);
        // Set when there is a result, left alone otherwise.
        EXPECT_EQ(found, c.expected != -1 || foundBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, LaunchPositionTest,
    ::testing::Values(SLaunchCase{"TransbrakeWinsOverTheDriveshaft", "Transbrake", 50, 80, true, 80},
                      SLaunchCase{"TransbrakeAloneDecides", "Transbrake", 50, 80, false, 80},
                      SLaunchCase{"LabelIgnoresCase", "TRANSBRAKE", 10, 20, true, 20},
                      SLaunchCase{"TransbrakeNeverOnLeavesItToTheDriveshaft", "Transbrake", -1, -1, true, 99},
                      SLaunchCase{"AnotherSwitchIsNoTransbrake", "Line Lock", 50, 80, true, 99},
                      SLaunchCase{"NothingToGoBy", nullptr, 0, 0, false, -1},
                      SLaunchCase{"TransbrakeNeverOnAndNoDriveshaft", "Transbrake", -1, -1, false, -1}),
    [](const ::testing::TestParamInfo<SLaunchCase>& testCase) { return std::string(testCase.param.name); });

// A driveshaft channel that is present but all zeros counts the same as none: -1, and found stays
// false.
TEST(LaunchPosition, ADriveshaftThatNeverTurnedGivesNone)
{
    test::SLogfileEnvironment environment;
    CLaunchRun run(environment.env);
    run.AddDriveshaft(-1);
    bool found = false;
    EXPECT_EQ(FindLaunchPosition(run, found), -1);
    EXPECT_FALSE(found);
}

} // namespace
} // namespace rlx
