/*
 * Checks the scanning helpers, which read one number at the front of a string_view cursor and move
 * the cursor past the text they take. On failure the target value and the cursor stay as they
 * were. Also checks key lookup in CSettingsLine.
 */
#include "core/settings_line.h"

#include <gtest/gtest.h>

#include <string>

namespace rlx {
namespace {

struct SIntScanCase {
    const char* text;
    bool taken;
    long value; // 5 (the start value) when nothing is taken
    const char* rest;
};

class IntScan : public ::testing::TestWithParam<SIntScanCase> {};

TEST_P(IntScan, FollowsTheCConversion)
{
    const SIntScanCase& c = GetParam();
    std::string_view cursor = c.text;
    // The start value 5 makes a failed scan visible, because the value must come back unchanged.
    int value = 5;
    EXPECT_EQ(ScanInt(cursor, value), c.taken);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(cursor, c.rest);
}

// A leading blank is skipped (" 42x" leaves "x"), but a sign must be followed directly by a digit.
// "99999999999" does not fit the int, so the whole text is refused and the cursor does not move.
INSTANTIATE_TEST_SUITE_P(Cases, IntScan,
                         ::testing::Values(SIntScanCase{" 42x", true, 42, "x"}, SIntScanCase{"+7,", true, 7, ","},
                                           SIntScanCase{"-7", true, -7, ""}, SIntScanCase{"+-7", false, 5, "+-7"},
                                           SIntScanCase{"- 7", false, 5, "- 7"}, SIntScanCase{"abc", false, 5, "abc"},
                                           SIntScanCase{"", false, 5, ""},
                                           SIntScanCase{"99999999999", false, 5, "99999999999"}));

// The same text that ScanInt refuses above is accepted here into a long.
TEST(LongScan, TakesWhatAnIntCanNotHold)
{
    std::string_view cursor = "99999999999";
    long value = 0;
    ASSERT_TRUE(ScanLong(cursor, value));
    EXPECT_EQ(value, 99999999999L);
}

struct SFloatScanCase {
    const char* text;
    bool taken;
    float value; // 2.5 (the start value) when nothing is taken
    const char* rest;
};

class FloatScan : public ::testing::TestWithParam<SFloatScanCase> {};

TEST_P(FloatScan, FollowsTheCConversionButRefusesNonFiniteValues)
{
    const SFloatScanCase& c = GetParam();
    std::string_view cursor = c.text;
    float value = 2.5f;
    EXPECT_EQ(ScanFloat(cursor, value), c.taken);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(cursor, c.rest);
}

// "inf" and "nan" are refused even though the C conversion reads them. "1e50" overflows a float
// and is refused too. A fraction without a leading digit (" .5") is taken.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloatScan,
    ::testing::Values(SFloatScanCase{"0.05,1", true, 0.05f, ",1"}, SFloatScanCase{" .5", true, 0.5f, ""},
                      SFloatScanCase{"-1e3x", true, -1000.0f, "x"}, SFloatScanCase{"+0.25", true, 0.25f, ""},
                      SFloatScanCase{",1", false, 2.5f, ",1"}, SFloatScanCase{"inf", false, 2.5f, "inf"},
                      SFloatScanCase{"nan", false, 2.5f, "nan"}, SFloatScanCase{"1e50", false, 2.5f, "1e50"}));

TEST(SettingsLine, ReadsPairsByKeyWhateverTheirOrder)
{
    // The second argument names the key whose value runs to the end of the line, commas included.
    // An empty item and "junk" without '=' do not disturb the pairs around them.
    const CSettingsLine line(" b = 2,a=1,,junk,a=3,c=x,last=p,q=r", "last");
    int a = 0;
    int b = 0;
    int c = 9;
    int missing = 4;
    line.Read("a", a); // the first of repeated keys counts
    line.Read("b", b); // blanks around keys do not count
    // "x" is no number, so c keeps 9.
    line.Read("c", c);
    // An absent key also leaves the target untouched.
    line.Read("d", missing);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 9);
    EXPECT_EQ(missing, 4);
    EXPECT_EQ(line.Find("last"), "p,q=r");
    EXPECT_EQ(line.Find("q"), std::nullopt); // inside the last pair's value
}

} // namespace
} // namespace rlx
