/*
 * Checks how run timing is built from the elapsed times and speeds a logfile reports. A
 * parameterised suite passes SRunTimes notes and a tick converter to MakeRunTiming, then checks
 * the finish time, whether it was known, which distance it stands for, the finish speed and that
 * no split is set. A second test walks NextSetSplit. A last test uses a scripted logfile whose
 * GetRunTimes returns fixed notes, to show FillRunTiming counting the finish from the logfile's
 * zero offset.
 */
#include "channels/drv_distance.h"

#include "core/ticks.h"
#include "logfile/logfile.h"
#include "logfile/scripted_logfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace rlx {
namespace {

struct STimingCase {
    const char* name;
    SRunTimes notes;
    std::int32_t finishTime;
    // 1 when a usable E.T. gave a finish, 0 when neither E.T. did.
    std::int32_t finishKnown;
    // 1 when the finish had to come from the 660 ft time because the 1320 ft time was unusable.
    std::int32_t eighthMile;
    double finishDistance;
    double finishSpeed;
};

// Builds the notes from E.T.s in seconds and trap speeds in mph.
SRunTimes Notes(double et660, double et1320, double mph660, double mph1320)
{
    SRunTimes notes;
    notes.et660 = et660;
    notes.et1320 = et1320;
    notes.mph660 = mph660;
    notes.mph1320 = mph1320;
    return notes;
}

class RunTimingTest : public ::testing::TestWithParam<STimingCase> {};

// Units of 1 ms counted from a zero point at 500.
TEST_P(RunTimingTest, FinishFromTheNotes)
{
    const STimingCase& expected = GetParam();
    // At 12000 ticks per unit, the quarter-mile E.T. of 7.0 s becomes 7000 units, and the finish
    // lands at 500 + 7000 = 7500.
    const CDRVDistance timing = MakeRunTiming(
        500, expected.notes, [](std::int64_t ticks) { return static_cast<std::int32_t>(500 + ticks / 12000); });

    EXPECT_EQ(timing.m_zeroPosition, 500);
    EXPECT_EQ(timing.FinishTime(), expected.finishTime);
    EXPECT_EQ(timing.m_finishKnown, expected.finishKnown);
    EXPECT_EQ(timing.m_eighthMile, expected.eighthMile);
    EXPECT_EQ(timing.m_finishDistance, expected.finishDistance);
    // The speed is checked even with no finish: the NoFinish cases still expect mph1320.
    EXPECT_FLOAT_EQ(timing.FinishSpeed(), expected.finishSpeed);
    // The notes carry no intermediate times, so every split before the finish stays zero.
    for (int split = 0; split < CDRVDistance::kFinishSplit; ++split)
        EXPECT_EQ(timing.m_splitTimes[static_cast<std::size_t>(split)], 0) << split;
}

INSTANTIATE_TEST_SUITE_P(
    Notes, RunTimingTest,
    ::testing::Values(STimingCase{"QuarterMile", Notes(4.5, 7.0, 160.0, 190.5), 7500, 1, 0, 1320.0, 190.5},
                      STimingCase{"EighthMileOnly", Notes(4.5, 0.0, 160.0, 0.0), 5000, 1, 1, 660.0, 160.0},
                      STimingCase{"NoFinish", Notes(0.0, 0.0, 160.0, 190.5), 0, 0, 0, 0.0, 190.5},
                      STimingCase{"NegativeIsNoTime", Notes(-4.5, -7.0, 160.0, 190.5), 0, 0, 0, 0.0, 190.5},
                      STimingCase{"NotANumberIsNoTime", Notes(std::nan(""), std::nan(""), 1.0, 2.0), 0, 0, 0, 0.0, 2.0},
                      // An E.T. beyond a million seconds is held there, far beyond any run, without wrapping.
                      STimingCase{"EndlessElapsedTime", Notes(0.0, std::numeric_limits<double>::infinity(), 0.0, 190.5),
                                  500 + 1'000'000'000, 1, 0, 1320.0, 190.5}),
    [](const ::testing::TestParamInfo<STimingCase>& testCase) { return std::string(testCase.param.name); });

TEST(RunTiming, SplitsAfterTheLastSetOneAreNone)
{
    CDRVDistance timing;
    // With nothing set, the answer is kSplitCount, one past the last split.
    EXPECT_EQ(timing.NextSetSplit(0), CDRVDistance::kSplitCount);
    timing.m_splitTimes[CDRVDistance::kFinishSplit] = 10;
    EXPECT_EQ(timing.NextSetSplit(0), CDRVDistance::kFinishSplit);
    // Searching from past the only set split finds none, again kSplitCount.
    EXPECT_EQ(timing.NextSetSplit(CDRVDistance::kFinishSplit + 1), CDRVDistance::kSplitCount);
}

// The notes a logfile type reads from its run.
class CTimedLogfile final : public test::CScriptedLogfile {
public:
    using CLgvLogfile::FillRunTiming;
    using CScriptedLogfile::CScriptedLogfile;

    // The file is ignored; the scripted notes stand in for what the logfile type would read.
    void GetRunTimes(CFile& /*file*/, SRunTimes& times) override { times = notes; }

    SRunTimes notes;
};

// The finish is counted from the zero point, rounded up to the logfile unit it falls in.
TEST(RunTiming, LogfileCountsTheFinishFromItsZeroPoint)
{
    test::SLogfileEnvironment env;
    CTimedLogfile logfile(nullptr, env.env);
    ASSERT_TRUE(logfile.SetTimeScale(kRunlogixTimeScale));
    logfile.SetZeroOffset(1500);
    // At the logfile's 1 ms unit, 6.0005 s is 6000.5 units. It rounds up to 6001, and 1500 + 6001
    // gives the 7501 checked below.
    logfile.notes = Notes(0.0, 6.0005, 0.0, 201.25);
    CFile file;
    logfile.FillRunTiming(file);

    EXPECT_EQ(logfile.GetRunTiming().m_zeroPosition, 1500);
    EXPECT_EQ(logfile.GetRunTiming().FinishTime(), 7501);
    EXPECT_FLOAT_EQ(logfile.GetRunTiming().FinishSpeed(), 201.25);
}

} // namespace
} // namespace rlx
