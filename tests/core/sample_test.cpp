/*
 * Checks ToSampInt, which turns a double into an int32 holding four decimals. The value is scaled
 * by 10000, cut toward zero and clamped to ±327670000, which is ±32767.
 */
#include "core/sample.h"

#include <gtest/gtest.h>

#include <limits>

namespace rlx {
namespace {

struct SSampIntCase {
    double value;
    std::int32_t expected;
};

class ToSampIntTest : public ::testing::TestWithParam<SSampIntCase> {};

// For example, 1.23456 gives 12345 and 32766.99999 gives 327669999, so digits past the fourth are
// dropped, not rounded. -0.00009 gives 0, not -1, which shows the cut is toward zero.
TEST_P(ToSampIntTest, KeepsFourDecimalsWithinTheLimits)
{
    EXPECT_EQ(ToSampInt(GetParam().value), GetParam().expected) << "value " << GetParam().value;
}

// Infinities clamp to the same limits as 40000, while NaN maps to 0.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(Values, ToSampIntTest,
                         ::testing::Values(SSampIntCase{40000.0, 327670000}, SSampIntCase{-40000.0, -327670000},
                                           SSampIntCase{32767.0, 327670000}, SSampIntCase{-32767.0, -327670000},
                                           SSampIntCase{32766.99999, 327669999}, SSampIntCase{-32766.99999, -327669999},
                                           SSampIntCase{-1.23456, -12345}, SSampIntCase{1.23456, 12345},
                                           SSampIntCase{0.00009, 0}, SSampIntCase{-0.00009, 0}, SSampIntCase{0.0, 0},
                                           SSampIntCase{kInfinity, 327670000}, SSampIntCase{-kInfinity, -327670000},
                                           SSampIntCase{std::numeric_limits<double>::quiet_NaN(), 0}));

} // namespace
} // namespace rlx
