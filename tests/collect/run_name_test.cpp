/*
 * Tests the run-name helpers: reading titles of the form "Run N - time (comment) event" back into
 * parts, the sort key, the run number of a file name, building conventional and empty-copy names,
 * retry comments, copy time stamps, download titles and the check on run descriptions. The
 * time-stamp test switches the process time zone to UTC and restores it afterwards.
 */
#include "collect/run_name.h"
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <tuple>

namespace rlx {
namespace {

TEST(RunName, ReadsNamesBackByTheConvention)
{
    struct SCase {
        const char* title;
        const char* event;
        bool fits;
        int run;
        const char* timeStamp;
        const char* comment;
        const char* display;
    };
    // The display text is the title with the event name taken out; parts beyond fitsConvention and
    // displayText are checked only when the title fits.
    const SCase cases[] = {
        {"Run 7 - Sat 02.15PM (fast one) 2024 Nationals", "2024 Nationals", true, 7, "Sat 02.15PM", "fast one",
         "Run 7 - Sat 02.15PM (fast one) "},
        {"Run 12 - Sat 02.15PM 2024-05-04 Spring", "2024-05-04 Spring", true, 12, "Sat 02.15PM", "",
         "Run 12 - Sat 02.15PM "},
        {"Run 3 - Fri 09.00AM (no close Ev", "Ev", false, 0, "", "", "Run 3 - Fri 09.00AM (no close "},
        {"Run 0 - Sat 02.15PM Ev", "Ev", false, 0, "", "", "Run 0 - Sat 02.15PM "},
        {"Runs 4 - Sat Ev", "Ev", false, 0, "", "", "Runs 4 - Sat "},
        {"Run 5 -x- Sat 02.15PM Ev", "Ev", false, 0, "", "", "Run 5 -x- Sat 02.15PM "},
        {"Run 5", "Ev", false, 0, "", "", "Run 5"},
        {"notes", "Ev", false, 0, "", "", "notes"},
        // The event name is taken out wherever it stands.
        {"Run 2 - Ev 01.00PM Ev", "Ev", true, 2, " 01.00PM", "", "Run 2 -  01.00PM "},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.title);
        const SRunName name = ReadRunName(c.title, c.event);
        EXPECT_EQ(name.fitsConvention, c.fits);
        EXPECT_EQ(name.displayText, c.display);
        // Parts of a title that does not fit are left unchecked.
        if (!c.fits)
            continue;
        EXPECT_EQ(name.runNumber, c.run);
        EXPECT_EQ(name.timeStamp, c.timeStamp);
        EXPECT_EQ(name.comment, c.comment);
        EXPECT_EQ(name.eventName, c.event);
    }
}

TEST(RunName, SortKeyOrdersRunsNumerically)
{
    const SRunName nine = ReadRunName("Run 9 - Sat 02.15PM Ev", "Ev");
    const SRunName ten = ReadRunName("Run 10 - Sat 01.15PM Ev", "Ev");
    // The run number is padded to three digits and an empty comment is written as "( )", so "Run
    // 009" sorts before "Run 010" as plain strings.
    EXPECT_EQ(nine.sortKey, "Run 009 - Sat 02.15PM ( ) Ev.log");
    EXPECT_LT(nine.sortKey, ten.sortKey);
}

TEST(RunName, RunNumberOfAName)
{
    // -1 means no usable number: zero, a negative, lower-case "run", no number at all, or one too
    // large to fit.
    const std::pair<const char*, int> cases[] = {
        {"Run 7 - x.log", 7},  {"Run 12 x.log", 12}, {"Run 0 - x.log", -1},          {"Run -3 - x.log", -1},
        {"run 7 - x.log", -1}, {"Run x.log", -1},    {"Run 99999999999 - x.log", -1}};
    for (const auto& [name, number] : cases)
        EXPECT_EQ(RunNumberOf(name), number) << name;
}

TEST(RunName, ConventionalNames)
{
    EXPECT_EQ(ConventionalName(12, "Sat 02.15PM", "", "2024-05-04 Spring Nationals"),
              "Run 12 - Sat 02.15PM 2024-05-04 Spring Nationals.log");
    EXPECT_EQ(ConventionalName(7, "Sat 02.15PM", "fast one", "Ev"), "Run 7 - Sat 02.15PM (fast one) Ev.log");
    // Every " - " becomes " -x- ", including the one inside the event name.
    EXPECT_EQ(EmptyCopyName("Run 3 - Sat 02.15PM A - B.log"), "Run 3 -x- Sat 02.15PM A -x- B.log");
}

TEST(RunName, RetryCommentReplacesABracketedEnding)
{
    // A trailing "[n]" is replaced by the new attempt; brackets elsewhere, or a lone "]", get a
    // new "[n]" appended after a blank.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"", 2, "[2]"},    {"fast", 2, "fast [2]"},       {"fast [2]", 3, "fast [3]"}, {"fast [3]", 2, "fast [2]"},
        {"[7]", 9, "[9]"}, {"a [b] c", 2, "a [b] c [2]"}, {"x]", 2, "x] [2]"}};
    for (const auto& [comment, attempt, expected] : cases)
        EXPECT_EQ(RetryComment(comment, attempt), expected) << comment;
}

TEST(RunName, CopyTimeStampIsTheLocalTimeInTwelveHours)
{
    // The caller's TZ is saved and restored so UTC does not leak into other tests; tzset makes the
    // C library read the change.
    const char* saved = std::getenv("TZ");
    const std::string restore = saved ? saved : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    EXPECT_EQ(CopyTimeStamp(1714832100), "Sat 02.15PM"); // 2024-05-04 14:15
    // In twelve-hour form 00:05 becomes 12.05AM and noon 12.00PM.
    EXPECT_EQ(CopyTimeStamp(1714781100), "Sat 12.05AM"); // 2024-05-04 00:05
    EXPECT_EQ(CopyTimeStamp(1714824000), "Sat 12.00PM"); // noon
    EXPECT_EQ(CopiedLogfileName(12, 1714832100, "2024-05-04 Spring Nationals"),
              "Run 12 - Sat 02.15PM 2024-05-04 Spring Nationals.log");
    if (saved)
        ::setenv("TZ", restore.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

TEST(RunName, DownloadedLogfileTitle)
{
    const SLocalTime afternoon{2024, 5, 4, 14, 15, 30};
    const SLocalTime midnight{2024, 5, 4, 0, 5, 0};
    // When chosen, the title starts with the date and AM or PM plus hhmm; a description follows
    // after " - " and an empty one is left out.
    const std::tuple<bool, SLocalTime, const char*, const char*> cases[] = {
        {true, afternoon, "fast one", "2024-05-04 PM0215 Spring Nationals - fast one"},
        {true, midnight, "", "2024-05-04 AM1205 Spring Nationals"},
        {false, afternoon, "fast one", "Spring Nationals - fast one"}};
    for (const auto& [chosen, now, description, expected] : cases)
        EXPECT_EQ(DownloadedLogfileTitle(chosen, "Spring Nationals", now, description), expected) << expected;
}

TEST(RunName, RunDescriptionMustNotLeaveTheFolder)
{
    EXPECT_EQ(RunDescriptionProblem("fast one (2nd round)"), std::nullopt);
    EXPECT_EQ(RunDescriptionProblem(""), std::nullopt);
    EXPECT_NE(RunDescriptionProblem("../../elsewhere"), std::nullopt);
    // The view's length of 3 keeps the embedded NUL in the description.
    EXPECT_NE(RunDescriptionProblem(std::string_view("a\0b", 3)), std::nullopt);
}

} // namespace
} // namespace rlx
