/*
 * Tests how a folder's logfiles are ordered and which one is picked when stepping to the first,
 * previous, next or last run. LogfileNamingClass puts each name into one of five classes.
 * FindNeighbourLogfile orders the listed .log files by class and, within a class, by listing
 * order, then steps from the current file while passing over hidden names. Each navigation case
 * gives a listing, a hidden set, the current file and a mode. CRecordingPrompter records any
 * message, so the test can check its text, caption and icon when nothing else is found.
 */
#include "core/logfile_navigation.h"

#include "platform/recording_prompter.h"

#include <gtest/gtest.h>

#include <set>

namespace rlx {
namespace {

// A file name and the class LogfileNamingClass must give it.
struct SNamingClassCase {
    const char* name;
    int expectedClass;
};

class LogfileNamingClassTest : public ::testing::TestWithParam<SNamingClassCase> {};

TEST_P(LogfileNamingClassTest, FollowsTheRunNumberOfTheNamingConvention)
{
    EXPECT_EQ(LogfileNamingClass(GetParam().name), GetParam().expectedClass) << GetParam().name;
}

// In these cases, names that sort byte by byte before "Run 1 " are class 1, and runs of one, two
// or three digits are classes 2, 3 and 4. Names that sort from "Run 999 " on are class 5, so "Run
// 998" is 4 but "Run 999" is 5.
INSTANTIATE_TEST_SUITE_P(
    Names, LogfileNamingClassTest,
    ::testing::Values(
        // Byte by byte, "Run 0..." and "=Sample=..." sort before "Run 1 ".
        SNamingClassCase{"Run 001 - x.log", 1}, SNamingClassCase{"=Sample= Run 1 - a.log", 1},
        SNamingClassCase{"RUNLGX01.LOG", 1}, SNamingClassCase{"Run 1 - a.log", 2}, SNamingClassCase{"Run 5.log", 2},
        SNamingClassCase{"Run 1x.log", 2}, SNamingClassCase{"Run 9 - a.log", 2}, SNamingClassCase{"Run 10 - b.log", 3},
        SNamingClassCase{"Run 99 - x.log", 3}, SNamingClassCase{"Run 100 - x.log", 4},
        SNamingClassCase{"Run 998 - x.log", 4}, SNamingClassCase{"Run 1000 - x.log", 5},
        // "Run 999 - ..." is longer than "Run 999 " with the same start, so it sorts after it.
        SNamingClassCase{"Run 999 - x.log", 5},
        // After "Run 999 ": a letter in place of the number, lower-case "run", a longer number run.
        SNamingClassCase{"Run A.log", 5}, SNamingClassCase{"run 5.log", 5}, SNamingClassCase{"Run 999x.log", 5},
        SNamingClassCase{"Run 99999999999 - x.log", 5}));

// The folder is joined to the current and expected names, so the function takes and returns full
// paths while the listing holds bare names.
constexpr const char* kFolder = "/data/Event";

// One navigation case: the folder listing in its order, the names the predicate calls hidden, the
// current file, the mode, and the bare name of the expected target.
struct SNavigationCase {
    const char* test;
    std::vector<std::string> listing;
    std::set<std::string> hidden;
    std::string current;
    EOpenMode mode;
    std::string expectedTarget;
    std::string expectedMessage = {}; // empty: none
    std::string expectedCaption = {};
    EIcon expectedIcon = EIcon::None;
};

// Shown when no other logfile lies in the chosen direction; the current file is returned.
const std::string kNoOther = "No additional logfiles found.\nMost recent logfile will be reopened.";
const std::string kNoOtherCaption = "Open Another Logfile";

class LogfileNavigationTest : public ::testing::TestWithParam<SNavigationCase> {};

TEST_P(LogfileNavigationTest, FindsTheTarget)
{
    const SNavigationCase& c = GetParam();
    CRecordingPrompter prompter;
    const std::string folder = kFolder;
    // The hidden test is a lambda over the case's set, so only names listed there count as hidden.
    const std::string target = FindNeighbourLogfile(
        folder + "/" + c.current, c.mode, c.listing, [&c](const std::string& name) { return c.hidden.contains(name); },
        prompter);

    // The target comes back as a full path in the same folder.
    EXPECT_EQ(target, folder + "/" + c.expectedTarget);
    if (c.expectedMessage.empty()) {
        EXPECT_TRUE(prompter.Messages().empty());
        return;
    }
    // Exactly one message must have been shown.
    ASSERT_EQ(prompter.Messages().size(), 1u);
    EXPECT_EQ(prompter.Messages()[0].text, c.expectedMessage);
    EXPECT_EQ(prompter.Messages()[0].caption, c.expectedCaption);
    EXPECT_EQ(prompter.Messages()[0].icon, c.expectedIcon);
    // The message is only a notice, not a question.
    EXPECT_FALSE(prompter.Messages()[0].question);
}

// Both orders of 9 and 10 are listed, to show that class decides before listing order.
const std::vector<std::string> kNineAndTen{"Run 10 - b.log", "Run 9 - a.log"};
const std::vector<std::string> kTenAndNine{"Run 9 - a.log", "Run 10 - b.log"};
const std::vector<std::string> kWithHidden{"Run 1 - a.log", "Run 2 - h.log", "Run 3 - c.log"};
// The hidden file is listed last, so "Last Run" lands on it.
const std::vector<std::string> kHiddenListedLast{"Run 1 - a.log", "Run 3 - c.log", "Run 2 - h.log"};

// Only names ending in ".log", in any case, count, so ".log.bak" and ".txt" are ignored. With no
// logfiles at all, the current file is returned with an information message, not the error message
// used when only a neighbour is missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogfileNavigationTest,
    ::testing::Values(
        // Run 9 is class 2 and run 10 class 3, whatever order the folder lists them in.
        SNavigationCase{"NextFromNine", kNineAndTen, {}, "Run 9 - a.log", EOpenMode::NextRun, "Run 10 - b.log"},
        SNavigationCase{
            "NextFromNineOtherOrder", kTenAndNine, {}, "Run 9 - a.log", EOpenMode::NextRun, "Run 10 - b.log"},
        SNavigationCase{"PreviousFromTen", kNineAndTen, {}, "Run 10 - b.log", EOpenMode::PreviousRun, "Run 9 - a.log"},
        SNavigationCase{"FirstFromTen", kNineAndTen, {}, "Run 10 - b.log", EOpenMode::FirstRun, "Run 9 - a.log"},
        SNavigationCase{"NextFromTheLast",
                        kNineAndTen,
                        {},
                        "Run 10 - b.log",
                        EOpenMode::NextRun,
                        "Run 10 - b.log",
                        kNoOther,
                        kNoOtherCaption,
                        EIcon::Error},
        SNavigationCase{"PreviousFromTheFirst",
                        kNineAndTen,
                        {},
                        "Run 9 - a.log",
                        EOpenMode::PreviousRun,
                        "Run 9 - a.log",
                        kNoOther,
                        kNoOtherCaption,
                        EIcon::Error},
        SNavigationCase{"FirstTakesClassOne",
                        {"Run 10 - b.log", "Run 2 - c.log", "Run 001 - x.log"},
                        {},
                        "Run 10 - b.log",
                        EOpenMode::FirstRun,
                        "Run 001 - x.log"},
        SNavigationCase{"FirstPassesOverHidden",
                        {"Run 10 - b.log", "Run 2 - c.log", "Run 001 - x.log"},
                        {"Run 001 - x.log"},
                        "Run 10 - b.log",
                        EOpenMode::FirstRun,
                        "Run 2 - c.log"},
        SNavigationCase{"NextPassesOverHidden",
                        kWithHidden,
                        {"Run 2 - h.log"},
                        "Run 1 - a.log",
                        EOpenMode::NextRun,
                        "Run 3 - c.log"},
        SNavigationCase{"PreviousPassesOverHidden",
                        kWithHidden,
                        {"Run 2 - h.log"},
                        "Run 3 - c.log",
                        EOpenMode::PreviousRun,
                        "Run 1 - a.log"},
        // The current file takes part in the search even when it is hidden.
        SNavigationCase{"NextFromHiddenCurrent",
                        kWithHidden,
                        {"Run 2 - h.log"},
                        "Run 2 - h.log",
                        EOpenMode::NextRun,
                        "Run 3 - c.log"},
        // "Last Run" takes the last file listed, whatever its run number and even when it is hidden.
        SNavigationCase{"LastLandsOnHiddenLastListed",
                        kHiddenListedLast,
                        {"Run 2 - h.log"},
                        "Run 1 - a.log",
                        EOpenMode::LastRun,
                        "Run 2 - h.log"},
        // Within a naming class the listing order decides, not the run number.
        SNavigationCase{"SameClassGoesByListing",
                        {"Run 5 - e.log", "Run 3 - c.log"},
                        {},
                        "Run 5 - e.log",
                        EOpenMode::NextRun,
                        "Run 3 - c.log"},
        SNavigationCase{"OnlyLogfilesCount",
                        {"notes.txt", "Run 1 - a.log", "Run 1 - a.log.bak", "Run 2 - b.LOG"},
                        {},
                        "Run 1 - a.log",
                        EOpenMode::NextRun,
                        "Run 2 - b.LOG"},
        SNavigationCase{"NoLogfilesAtAll",
                        {"notes.txt"},
                        {},
                        "Run 1 - a.log",
                        EOpenMode::NextRun,
                        "Run 1 - a.log",
                        "No logfiles found.\nPlease close and reopen.",
                        "Open First/Previous/Next/Last Logfile",
                        EIcon::Information}),
    [](const ::testing::TestParamInfo<SNavigationCase>& testCase) { return std::string(testCase.param.test); });

} // namespace
} // namespace rlx
