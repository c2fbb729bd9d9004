// A run's summary against what the synthesiser's pass model says happened in the run.
#include "analysis/summary_fixture.h"

#include "synth/chronova_synth.h"
#include "synth/pass_model.h"
#include "synth/runlogix_synth.h"
#include "synth/veltrix_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace rlx::test {
namespace {

// The sensors' noise and their packed coding: readings lie this close to the model.
constexpr double kRpmTolerance = 40.0;
constexpr double kExhaustTolerance = 10.0;
constexpr double kVoltsTolerance = 0.05;
constexpr double kPsiTolerance = 1.5;

// The highest and lowest value of a model quantity from one time to another, in steps of a millisecond.
double Highest(const std::function<double(double)>& quantity, double from, double to)
{
    double highest = quantity(from);
    for (double t = from; t <= to; t += 0.001)
        highest = std::max(highest, quantity(t));
    return highest;
}

double Lowest(const std::function<double(double)>& quantity, double from, double to)
{
    return -Highest([&quantity](double t) { return -quantity(t); }, from, to);
}

struct SRunlogixCase {
    const char* name;
    std::uint32_t seed;
    ESynthPreset preset;
    int exhausts;
};

class RunlogixSummaryTest : public SummaryFixture, public ::testing::WithParamInterface<SRunlogixCase> {};

TEST_P(RunlogixSummaryTest, FiguresAreThoseOfThePassModel)
{
    SSynthOptions options;
    options.seed = GetParam().seed;
    options.preset = GetParam().preset;
    options.seconds = 14.0;
    const SSynthResult synth = SynthesizeRunlogix(options);
    ASSERT_GE(synth.zeroMs, 0);
    const SRunSummary summary = SummaryOf(Write("Run 1 - Sat 02.15PM Test.log", synth.bytes));
    const CPassModel model(options.seed);
    const SPassEvents& events = model.Events();
    const double zero = synth.zeroMs / 1000.0;
    const double finish = zero + synth.runTimes.et1320;
    const auto engine = [&model](double t) { return model.EngineRpm(t); };

    // The slip as the notes read.
    EXPECT_DOUBLE_EQ(ValueOf(summary, "E.T. 60 ft (s)"), synth.runTimes.et60);
    EXPECT_DOUBLE_EQ(ValueOf(summary, "E.T. 330 ft (s)"), synth.runTimes.et330);
    EXPECT_DOUBLE_EQ(ValueOf(summary, "E.T. 660 ft (s)"), synth.runTimes.et660);
    EXPECT_DOUBLE_EQ(ValueOf(summary, "E.T. 1000 ft (s)"), synth.runTimes.et1000);
    EXPECT_DOUBLE_EQ(ValueOf(summary, "E.T. 1320 ft (s)"), synth.runTimes.et1320);
    EXPECT_DOUBLE_EQ(ValueOf(summary, "MPH at 660 ft"), synth.runTimes.mph660);
    EXPECT_DOUBLE_EQ(ValueOf(summary, "MPH at 1320 ft"), synth.runTimes.mph1320);

    // The launch: zero time is the last millisecond on the transbrake, the driveshaft still stands.
    EXPECT_NEAR(ValueOf(summary, "Launch engine RPM"), model.EngineRpm(zero), kRpmTolerance);
    EXPECT_DOUBLE_EQ(ValueOf(summary, "Launch converter slip (%)"), 100.0);
    EXPECT_DOUBLE_EQ(ValueOf(summary, "Transbrake release (s)"), 0.0);

    // Each shift: the last millisecond in the lower gear.
    const double shifts[] = {events.shift12, events.shift23};
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        const std::string prefix = "Shift " + std::to_string(n) + " ";
        const double shift = shifts[n - 1];
        const double lastInGear = (std::ceil(shift * 1000.0) - 1.0) / 1000.0;
        EXPECT_NEAR(ValueOf(summary, prefix + "time (s)"), lastInGear - zero, 0.0011);
        EXPECT_NEAR(ValueOf(summary, prefix + "engine RPM before"), model.EngineRpm(lastInGear), kRpmTolerance);
        EXPECT_NEAR(ValueOf(summary, prefix + "engine RPM after"), Lowest(engine, shift, shift + 0.5), kRpmTolerance);
        const double driveshaft = model.DriveshaftRpm(lastInGear);
        EXPECT_NEAR(ValueOf(summary, prefix + "driveshaft RPM"), driveshaft, driveshaft * 0.01);
    }
    EXPECT_EQ(summary.Find("Shift 3 time (s)"), nullptr);

    // The peaks from the launch to the finish line.
    EXPECT_NEAR(ValueOf(summary, "Peak engine RPM"), Highest(engine, zero, finish), kRpmTolerance);
    const double topSpeed = model.DriveshaftRpm(finish);
    EXPECT_NEAR(ValueOf(summary, "Peak driveshaft RPM"), topSpeed, topSpeed * 0.01);
    EXPECT_NEAR(ValueOf(summary, "Peak input shaft RPM"),
                Highest([&model](double t) { return model.InputShaftRpm(t); }, zero, finish), kRpmTolerance);
    // The exhausts heat up all the way to the finish line.
    for (int cylinder = 0; cylinder < GetParam().exhausts; ++cylinder) {
        const std::string label =
            cylinder < 8 ? "Peak Exhaust " + std::to_string(cylinder + 1) : "Peak T" + std::to_string(cylinder + 1);
        EXPECT_NEAR(ValueOf(summary, label), model.ExhaustF(cylinder, finish), kExhaustTolerance) << label;
    }
    EXPECT_NEAR(ValueOf(summary, "Exhaust spread"),
                model.ExhaustF(GetParam().exhausts - 1, finish) - model.ExhaustF(0, finish), 2 * kExhaustTolerance);
    EXPECT_NEAR(ValueOf(summary, "Lowest battery voltage"),
                Lowest([&model](double t) { return model.BatteryVolts(t); }, zero, finish), kVoltsTolerance);
    // Neither the pressures' names nor the settings (no extended calculations) give these.
    EXPECT_TRUE(IsEmpty(summary, "Lowest oil pressure"));
    EXPECT_TRUE(IsEmpty(summary, "Lowest fuel pressure"));
    EXPECT_TRUE(IsEmpty(summary, "Peak HP"));
}

INSTANTIATE_TEST_SUITE_P(Synth, RunlogixSummaryTest,
                         ::testing::Values(SRunlogixCase{"Seed1", 1, ESynthPreset::Pass, 8},
                                           SRunlogixCase{"Seed4", 4, ESynthPreset::Pass, 8},
                                           SRunlogixCase{"Seed9", 9, ESynthPreset::Pass, 8},
                                           SRunlogixCase{"FortyChannels", 2, ESynthPreset::Channels40, 16}),
                         [](const ::testing::TestParamInfo<SRunlogixCase>& testCase) {
                             return std::string(testCase.param.name);
                         });

} // namespace
} // namespace rlx::test
