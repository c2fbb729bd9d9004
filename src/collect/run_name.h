#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rlx {

struct SLocalTime;

// The naming convention of logfiles in event folders: "Run %d - %s%s %s.log" with the run number, the
// time stamp, the comment part (" (comment)", or nothing) and the event name, so that a racer reads the
// run, when it was recorded and what it was from the name alone.

inline constexpr int kHighestEditedRunNumber = 99;
inline constexpr std::size_t kLongestRunComment = 64;

// A file name of an event folder read back by the convention.
struct SRunName {
    // The title (name without ".log") with the event name taken out: what the event browser shows.
    std::string displayText;
    bool fitsConvention = false;
    int runNumber = 0;
    std::string timeStamp;
    std::string comment;
    std::string eventName;
    // Orders runs numerically within an event: "Run 007 - ..." comes before "Run 010 - ...".
    std::string sortKey;
};

// Reads a file's title (its name without extension) in the event folder named eventName.
[[nodiscard]] SRunName ReadRunName(std::string_view title, std::string_view eventName);

// The integer after a leading "Run " up to the next space; -1 when a name does not start that way or the
// number is below 1.
[[nodiscard]] int RunNumberOf(std::string_view name);

// "Run %03d - %s (%s ) %s.log": the sort key of a conventional name.
[[nodiscard]] std::string RunSortKey(int runNumber, std::string_view timeStamp, std::string_view comment,
                                     std::string_view eventName);

// " (comment)", or nothing without a comment.
[[nodiscard]] std::string CommentPart(std::string_view comment);

// "Run %d - %s%s %s.log".
[[nodiscard]] std::string ConventionalName(int runNumber, std::string_view timeStamp, std::string_view comment,
                                           std::string_view eventName);

// "Run %d - %s%s": what the event browser shows for a logfile after it was renamed.
[[nodiscard]] std::string ConventionalDisplayText(int runNumber, std::string_view timeStamp, std::string_view comment);

// The time stamp a copied logfile carries: its last change in local time as "%a %I.%M%p" (Sat 02.15PM).
[[nodiscard]] std::string CopyTimeStamp(std::int64_t modifiedSeconds);

// The name the card copy gives a logfile: run number, time stamp, event name.
[[nodiscard]] std::string CopiedLogfileName(int runNumber, std::int64_t modifiedSeconds, std::string_view eventName);

// The name a copy that holds no recording is kept under: " - " becomes " -x- " everywhere.
[[nodiscard]] std::string EmptyCopyName(std::string_view name);

// The comment of the next try when a renamed run's name is taken (attempt 2 to 9): a bracketed ending
// such as "[3]" goes, with the spaces before it, and "[attempt]" takes its place.
[[nodiscard]] std::string RetryComment(std::string_view comment, int attempt);

// A moment a racer entered something, as "%Y-%m-%d %p%I%M" (2024-05-04 PM0215): sorts by date first.
[[nodiscard]] std::string EntryTimeStamp(const SLocalTime& moment);

// Why a run description can not go into a logfile's name (a path separator would put the file into
// another folder); none when it can.
[[nodiscard]] std::optional<std::string> RunDescriptionProblem(std::string_view description);

// The name, without ".log", that a logfile downloaded from the hardware is offered under: the moment of
// the download when the racer has named or chosen the event, the event's name, and " - " with the run
// description when there is one (no dangling " - " without).
[[nodiscard]] std::string DownloadedLogfileTitle(bool eventChosen, std::string_view eventDescription,
                                                 const SLocalTime& now, std::string_view runDescription);

} // namespace rlx
