/*
 * Builds and takes apart logfile names of the form "Run N - stamp (comment) event.log".
 * ReadRunName removes the event name from a title, reads the run number after "Run ", then the
 * time stamp after "- " and an optional comment in " (...)". It also replaces the sort key with a
 * zero-padded one. The builder functions put the same pieces back in the same order, so a name
 * they make reads back into its parts. The remaining helpers make time stamps, retry comments,
 * empty-copy names and download titles; no state is shared.
 */
#include "collect/run_name.h"

#include "core/text.h"
#include "platform/clock.h"

#include <array>
#include <cctype>
#include <charconv>
#include <ctime>

namespace rlx {

namespace {

constexpr std::string_view kRunPrefix = "Run ";

// Reads an integer as "%d" does: spaces skipped, an optional sign, digits; none when there are no digits
// or the number does not fit.
std::optional<int> ScanDecimal(std::string_view text)
{
    // Only a single '+' is skipped by hand, because std::from_chars takes a '-' but not a '+'.
    // Text after the digits is ignored, as with "%d": "12x" gives 12 and "-5" gives -5.
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    if (at < text.size() && text[at] == '+')
        ++at;
    int value = 0;
    // from_chars reports invalid_argument when no digit follows and result_out_of_range when the
    // number does not fit in int; both give none.
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (error != std::errc())
        return std::nullopt;
    return value;
}

// An empty part is returned unchanged, because find of an empty string matches at every position
// and the loop would never end. Searching resumes at the erase point, so every remaining copy is
// removed.
std::string RemoveAll(std::string text, std::string_view part)
{
    if (part.empty())
        return text;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}

// Only spaces are trimmed, which is what removing the event name from a title leaves behind.
std::string TrimRight(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ')
        --end;
    return std::string(text.substr(0, end));
}

// The number after "Run " up to the next space, when it is at least 1.
std::optional<int> LeadingRunNumber(std::string_view name)
{
    // "Run 12 - x" leaves the rest "12 - x"; the text up to its first space, "12", gives 12. "Run
    // 0 ..." and "Run -3 ..." give none because of the check below 1.
    if (!name.starts_with(kRunPrefix))
        return std::nullopt;
    const std::string_view rest = name.substr(kRunPrefix.size());
    const std::optional<int> number = ScanDecimal(rest.substr(0, rest.find(' ')));
    if (!number || *number < 1)
        return std::nullopt;
    return number;
}

} // namespace

SRunName ReadRunName(std::string_view title, std::string_view eventName)
{
    // The event name is removed wherever it occurs in the title, not only at its end. For event
    // "Meet", the title "Run 3 - Sat 02.15PM (dry) Meet" becomes "Run 3 - Sat 02.15PM (dry) ".
    SRunName name;
    name.displayText = RemoveAll(std::string(title), eventName);
    name.eventName = eventName;
    // Until the title proves conventional, the plain title is its sort key, so names outside the
    // convention still sort among themselves.
    name.sortKey = title;
    const std::optional<int> runNumber = LeadingRunNumber(name.displayText);
    if (!runNumber)
        return name;
    const std::string_view text = name.displayText;
    // The hyphen is searched from the space after the number and must be followed by a space. So
    // "Run 3 -x- ..." (the empty-copy form) does not fit the convention, although RunNumberOf
    // still reads 3 from it.
    const std::size_t numberEnd = text.find(' ', kRunPrefix.size());
    const std::size_t hyphen = numberEnd == std::string_view::npos ? numberEnd : text.find('-', numberEnd);
    if (hyphen == std::string_view::npos || text.substr(hyphen, 2) != "- ")
        return name;
    const std::string_view rest = text.substr(hyphen + 2);
    const std::size_t open = rest.find(" (");
    // With rest "Sat 02.15PM (dry) ", the opening " (" is at 11 and the ')' at 16, giving stamp
    // "Sat 02.15PM" and comment "dry". Anything after the ')' is ignored. An opening " (" without
    // a closing ')' leaves the name non-conventional.
    if (open != std::string_view::npos) {
        const std::size_t close = rest.find(')', open + 2);
        if (close == std::string_view::npos)
            return name;
        name.timeStamp = rest.substr(0, open);
        name.comment = rest.substr(open + 2, close - open - 2);
    } else {
        // Without a comment, rest is "Sat 02.15PM " and the trailing space left by removing the
        // event name is trimmed off.
        name.timeStamp = TrimRight(rest);
    }
    name.fitsConvention = true;
    name.runNumber = *runNumber;
    // The zero-padded key lets plain string order match run order: "Run 007" sorts before "Run
    // 010", where "Run 7" would sort after "Run 10".
    name.sortKey = RunSortKey(name.runNumber, name.timeStamp, name.comment, name.eventName);
    return name;
}

int RunNumberOf(std::string_view name)
{
    return LeadingRunNumber(name).value_or(-1);
}

std::string RunSortKey(int runNumber, std::string_view timeStamp, std::string_view comment, std::string_view eventName)
{
    // The comment is always written in parentheses, followed by a space before ')', even when
    // empty: run 7 with no comment gives "Run 007 - Sat 02.15PM ( ) Meet.log".
    return Sprintf("Run %03d - ", runNumber) + std::string(timeStamp) + " (" + std::string(comment) + " ) " +
           std::string(eventName) + ".log";
}

std::string CommentPart(std::string_view comment)
{
    return comment.empty() ? std::string() : " (" + std::string(comment) + ")";
}

std::string ConventionalDisplayText(int runNumber, std::string_view timeStamp, std::string_view comment)
{
    return Sprintf("Run %d - ", runNumber) + std::string(timeStamp) + CommentPart(comment);
}

std::string ConventionalName(int runNumber, std::string_view timeStamp, std::string_view comment,
                             std::string_view eventName)
{
    // For run 3, stamp "Sat 02.15PM", comment "dry" and event "Meet", the result is "Run 3 - Sat
    // 02.15PM (dry) Meet.log". Without a comment it is "Run 3 - Sat 02.15PM Meet.log".
    return ConventionalDisplayText(runNumber, timeStamp, comment) + " " + std::string(eventName) + ".log";
}

std::string CopyTimeStamp(std::int64_t modifiedSeconds)
{
    const std::time_t time = static_cast<std::time_t>(modifiedSeconds);
    std::tm local{};
    // When the time can not be converted to local time, the stamp is empty and the copied name has
    // nothing between "- " and the event name.
    if (::localtime_r(&time, &local) == nullptr)
        return {};
    // Spelt out rather than left to strftime, whose weekday and AM/PM follow the user's language: a name
    // must read the same on every computer.
    constexpr std::array<const char*, 7> kWeekdays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    // Hours 0 and 12 become 12, and 13 becomes 1: a Saturday at 14:15 gives "Sat 02.15PM". The % 7
    // keeps the weekday index inside the table.
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    return Sprintf("%s %02d.%02d%s", kWeekdays[static_cast<std::size_t>(local.tm_wday % 7)], hour12, local.tm_min,
                   local.tm_hour < 12 ? "AM" : "PM");
}

std::string CopiedLogfileName(int runNumber, std::int64_t modifiedSeconds, std::string_view eventName)
{
    return ConventionalName(runNumber, CopyTimeStamp(modifiedSeconds), {}, eventName);
}

std::string EmptyCopyName(std::string_view name)
{
    std::string renamed;
    constexpr std::string_view kDash = " - ";
    std::size_t from = 0;
    // The search resumes past each replaced dash: "Run 3 - Sat 02.15PM Meet.log" becomes "Run 3
    // -x- Sat 02.15PM Meet.log".
    for (std::size_t at = name.find(kDash); at != std::string_view::npos; at = name.find(kDash, from)) {
        renamed.append(name.substr(from, at - from)).append(" -x- ");
        from = at + kDash.size();
    }
    return renamed.append(name.substr(from));
}

std::string RetryComment(std::string_view comment, int attempt)
{
    std::string base(comment);
    // Only a comment ending in ']' that also has a '[' loses its last bracketed part. So "dry [2]"
    // with attempt 3 gives "dry [3]", "[2]" gives "[3]", and an empty comment gives "[3]".
    if (!base.empty() && base.back() == ']') {
        const std::size_t open = base.rfind('[');
        if (open != std::string::npos)
            base = TrimRight(std::string_view(base).substr(0, open));
    }
    return base.empty() ? Sprintf("[%d]", attempt) : base + Sprintf(" [%d]", attempt);
}

std::string EntryTimeStamp(const SLocalTime& moment)
{
    // The AM/PM marker comes before the hour, and midnight reads as "AM12".
    const int hour12 = moment.hour % 12 == 0 ? 12 : moment.hour % 12;
    return Sprintf("%04d-%02d-%02d %s%02d%02d", moment.year, moment.month, moment.day, moment.hour < 12 ? "AM" : "PM",
                   hour12, moment.minute);
}

std::optional<std::string> RunDescriptionProblem(std::string_view description)
{
    // A NUL byte is refused together with '/', since either would change the name the file gets.
    if (description.find('/') != std::string_view::npos || description.find('\0') != std::string_view::npos)
        return "A run description can not contain the character '/'.\n\nPlease choose another description.";
    return std::nullopt;
}

std::string DownloadedLogfileTitle(bool eventChosen, std::string_view eventDescription, const SLocalTime& now,
                                   std::string_view runDescription)
{
    // With an event chosen, event "Meet" and description "dry", the title is "<stamp> Meet - dry".
    // With no event chosen and no description it is just "Meet".
    std::string title = eventChosen ? EntryTimeStamp(now) + " " : std::string();
    title += eventDescription;
    if (!runDescription.empty())
        title.append(" - ").append(runDescription);
    return title;
}

} // namespace rlx
