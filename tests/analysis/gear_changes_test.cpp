// Gear changes found in engine RPM traces made up sample by sample.
#include "analysis/gear_changes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace rlx {
namespace {

constexpr double kThousandPerSecond = 1000.0;

struct SGearChangeCase {
    const char* name;
    double samplesPerSecond;
    int samples;
    std::function<double(int index)> rpm;
    std::vector<SGearChange> expected;
};

class GearChangeTest : public ::testing::TestWithParam<SGearChangeCase> {};

TEST_P(GearChangeTest, FindsTheDropsOfAShift)
{
    CGearChangeFinder finder(GetParam().samplesPerSecond);
    for (int index = 0; index < GetParam().samples; ++index)
        finder.Add(index, GetParam().rpm(index));
    const std::vector<SGearChange> found = finder.Finish();
    ASSERT_EQ(found.size(), GetParam().expected.size());
    for (std::size_t n = 0; n < found.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(found[n].index, GetParam().expected[n].index);
        EXPECT_DOUBLE_EQ(found[n].rpmBefore, GetParam().expected[n].rpmBefore);
        EXPECT_DOUBLE_EQ(found[n].rpmAfter, GetParam().expected[n].rpmAfter);
    }
}

// Rising 5 RPM a sample to 8000 at index 400, then the next gear: 6000, rising again.
double Shift(int index)
{
    return index <= 400 ? 6000.0 + 5.0 * index : 6000.0 + 5.0 * (index - 401);
}

// As Shift, with the engine falling over 40 ms and bottoming out 20 RPM lower 30 ms later.
double SlowShift(int index)
{
    if (index <= 400)
        return 6000.0 + 5.0 * index;
    if (index <= 440)
        return 8000.0 - 50.0 * (index - 400);
    if (index <= 470)
        return 6000.0 - (index - 440) * 20.0 / 30.0;
    return 5980.0 + 5.0 * (index - 470);
}

INSTANTIATE_TEST_SUITE_P(
    Traces, GearChangeTest,
    ::testing::Values(
        SGearChangeCase{"Steady", kThousandPerSecond, 1000, [](int) { return 5000.0; }, {}},
        SGearChangeCase{"OneShift", kThousandPerSecond, 800, Shift, {{400, 8000.0, 6000.0}}},
        // Two readings into the fall the engine is still within the band around its peak.
        SGearChangeCase{"FallOverTime", kThousandPerSecond, 800, SlowShift, {{402, 8000.0, 5980.0}}},
        // Noise on the peak: the engine leaves the band around it only at the shift.
        SGearChangeCase{
            "NoisyPeak",
            kThousandPerSecond,
            800,
            [](int index) { return index <= 400 ? 8000.0 - (index % 2) * 60.0 : 6500.0 + 5.0 * (index - 401); },
            {{400, 8000.0, 6500.0}}},
        // The converter settling after the launch: 300 RPM lost, but over a quarter second.
        SGearChangeCase{"LaunchSettling",
                        kThousandPerSecond,
                        600,
                        [](int index) { return index < 250 ? 5200.0 - 1.2 * index : 4900.0 + 5.0 * (index - 250); },
                        {}},
        // A lift: 1000 RPM lost over a second is no gear change.
        SGearChangeCase{"Lift", kThousandPerSecond, 1500, [](int index) { return 9000.0 - std::min(index, 1000); }, {}},
        SGearChangeCase{
            "TooSmallADrop", kThousandPerSecond, 800, [](int index) { return index <= 400 ? 8000.0 : 7650.0; }, {}},
        // Two shifts, and a fall the trace ends in before the engine comes back.
        SGearChangeCase{"TwoShifts",
                        kThousandPerSecond,
                        1102,
                        [](int index) {
                            if (index <= 300)
                                return 7000.0 + index;
                            if (index <= 700)
                                return 5000.0 + 4.0 * (index - 300);
                            if (index <= 1100)
                                return 5500.0 + 4.0 * (index - 700);
                            return 5000.0;
                        },
                        {{300, 7300.0, 5004.0}, {700, 6600.0, 5504.0}}},
        // The lift at the finish line as a logger reading ten times a second sees it: as fast as a shift,
        // but the engine falls back to idle.
        SGearChangeCase{"LiftSeenTenTimesASecond",
                        10.0,
                        40,
                        [](int index) {
                            return index <= 10 ? 8000.0 + 20.0 * index
                                               : 1100.0 + 7100.0 * std::exp(-(index - 10) / 5.0);
                        },
                        {}},
        // Twenty readings a second: the fall takes one sample, the next gear pulls on after it.
        SGearChangeCase{"TwentyPerSecond",
                        20.0,
                        60,
                        [](int index) { return index <= 30 ? 6000.0 + 60.0 * index : 5000.0 + 60.0 * (index - 31); },
                        {{30, 7800.0, 5000.0}}}),
    [](const ::testing::TestParamInfo<SGearChangeCase>& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace rlx
