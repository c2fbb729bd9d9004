#include "ui/graph/column_names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

namespace rlx::ui {
namespace {

// Every one-letter name "X1b" .. "X1z" of the stem "X1".
std::set<std::string> OneLetterNames(const std::string& stem)
{
    std::set<std::string> names;
    for (char letter = 'b'; letter <= 'z'; ++letter)
        names.insert(stem + letter);
    return names;
}

struct SNameCase {
    std::string name;
    std::string proposed;
    std::set<std::string> taken;
    std::string expected;

    friend void PrintTo(const SNameCase& testCase, std::ostream* out) { *out << testCase.name; }
};

class LogfileColumnName : public ::testing::TestWithParam<SNameCase> {};

TEST_P(LogfileColumnName, TakesTheFirstFreeCounter)
{
    const SNameCase& c = GetParam();
    const std::string name = MakeLogfileColumnName(
        c.proposed, [&c](std::string_view candidate) { return c.taken.contains(std::string(candidate)); });
    EXPECT_EQ(name, c.expected);
}

std::set<std::string> With(std::set<std::string> names, const std::set<std::string>& more)
{
    names.insert(more.begin(), more.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(
    Names, LogfileColumnName,
    ::testing::Values(SNameCase{"FreeNameIsKept", "Run 7 - 12.34", {"Chan"}, "Run 7 - 12.34"},
                      SNameCase{"SecondGetsB", "12.34", {"Chan", "12.34"}, "12.34b"},
                      SNameCase{"ThirdGetsC", "12.34", {"Chan", "12.34", "12.34b"}, "12.34c"},
                      // A trailing letter is a counter already running: "Xb" goes on with "Xc".
                      SNameCase{"OneLetterCounterContinues", "Xb", {"Xb"}, "Xc"},
                      SNameCase{"GapIsNotRefilled", "Xb", {"Xb", "Xc"}, "Xd"},
                      // After "z" (25) comes 26, written as the letters of 1 and 0.
                      SNameCase{"AfterZComeTwoLetters", "Xz", {"Xz"}, "Xba"},
                      SNameCase{"AllOneLetterNamesTaken", "X1", With(OneLetterNames("X1"), {"X1"}), "X1ba"},
                      // Two letters count 26 x first + second: "bz" is 51, so 52 is "ca".
                      SNameCase{"TwoLetterCounterContinues", "Xbz", {"Xbz"}, "Xca"},
                      SNameCase{"TwoLetterCounterOfAZero", "Xaz", {"Xaz"}, "Xba"},
                      // Only two trailing letters count; the stem keeps the rest.
                      SNameCase{"OnlyTwoTrailingLettersCount", "run", {"run"}, "ruo"},
                      SNameCase{"UpperCaseIsNoCounter", "XB", {"XB"}, "XBb"}, SNameCase{"EmptyName", "", {""}, "b"},
                      // "zz" is the last counter: nothing is left to try, and the name stays as proposed.
                      SNameCase{"SearchEndsAfterZz", "Xzz", {"Xzz"}, "Xzz"}),
    [](const ::testing::TestParamInfo<SNameCase>& testCase) { return testCase.param.name; });

TEST(LogfileColumnNameRange, TwoLetterCountersRunToZz)
{
    // "Xy" counts from 24; with every name after it but the last taken, the search ends on "Xzz" (675).
    std::set<std::string> taken{"X", "Xy", "Xz"};
    for (char first = 'b'; first <= 'z'; ++first) {
        for (char second = 'a'; second <= 'z'; ++second)
            taken.insert(std::string("X") + first + second);
    }
    taken.erase("Xzz");
    EXPECT_EQ(
        MakeLogfileColumnName("Xy", [&taken](std::string_view name) { return taken.contains(std::string(name)); }),
        "Xzz");
    taken.insert("Xzz");
    EXPECT_EQ(
        MakeLogfileColumnName("Xy", [&taken](std::string_view name) { return taken.contains(std::string(name)); }),
        "Xy");
}

} // namespace
} // namespace rlx::ui
