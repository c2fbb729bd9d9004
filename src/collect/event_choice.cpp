/*
 * Chooses and records the event that copied runs are filed under, and works out the run number the
 * next copied logfile gets. ApplyEventChoice is the shared step: it checks the name, makes the
 * folder for a new event and writes eventdescription and eventpath to the settings. StartCopyEvent
 * builds on it and then stores next_copysdcard_runnumber from the highest run whose logfile holds
 * a recording. EnterEventDescription builds on it and stores the number the user typed instead.
 * Every settings write discards its result, so the in-memory event changes whatever the writes
 * return.
 */
#include "collect/event_choice.h"

#include "collect/collect_context.h"
#include "collect/file_pattern.h"
#include "collect/recording_check.h"
#include "collect/run_name.h"
#include "core/ini_file.h"
#include "core/settings_write.h"
#include "core/text.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/prompter.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <map>
#include <set>

namespace rlx {

namespace {

// Caption of the messages ApplyEventChoice shows.
constexpr const char* kEventCaption = "Event Name";

// The number "Run %d" reads from a name that starts with "Run ".
std::optional<int> ScannedRunNumber(std::string_view name)
{
    constexpr std::string_view kPrefix = "Run ";
    if (!name.starts_with(kPrefix))
        return std::nullopt;
    std::string_view digits = name.substr(kPrefix.size());
    // Spaces after "Run " are passed over, so "Run  7" gives 7; without this, from_chars would
    // fail on the first space.
    while (!digits.empty() && digits.front() == ' ')
        digits.remove_prefix(1);
    int number = 0;
    // Only the leading digits count, so "Run 12 ab" gives 12, while "Run x" or a number beyond int
    // gives none. A leading "-" is accepted here and turned away by the caller's check for at
    // least 1.
    if (std::from_chars(digits.data(), digits.data() + digits.size(), number).ec != std::errc())
        return std::nullopt;
    return number;
}

// The event folder's files named "Run <n> ...LOG", by run number, highest first.
std::map<int, std::vector<std::string>, std::greater<>> RunFilesByNumber(CFileSystem& files, const std::string& folder)
{
    // Keyed with std::greater so that iterating goes from the highest run number down.
    std::map<int, std::vector<std::string>, std::greater<>> runs;
    std::vector<SFolderEntry> entries;
    (void)files.List(folder, entries);
    for (const SFolderEntry& entry : entries) {
        if (entry.kind != EPathKind::File || !MatchesPattern(entry.name, "Run *.LOG"))
            continue;
        // MatchesPattern ignores case but the check below does not. "Run 007 x.LOG" scans as 7 but
        // fails it, as does "Run 7.LOG" with no space after the number, and "run 7 x.log".
        const std::optional<int> number = ScannedRunNumber(entry.name);
        // Only a name that continues "Run <n> " as "%d" prints n is one of run n's files.
        if (number && *number >= 1 && entry.name.starts_with(Sprintf("Run %d ", *number)))
            runs[*number].push_back(entry.name);
    }
    return runs;
}

} // namespace

// Missing keys give empty strings; chosen stays false, because an event remembered from the
// settings has not been chosen in this session.
SCurrentEvent LoadCurrentEvent(const CIniFile& settings)
{
    return {settings.GetString("global", "eventdescription", ""), settings.GetString("global", "eventpath", ""), false};
}

std::optional<std::string> EventNameProblem(std::string_view name)
{
    // Empty and all-space names are refused first, which also keeps name.front() below from
    // reading an empty view.
    if (name.find_first_not_of(' ') == std::string_view::npos)
        return "Please type a name for the event.";
    if (name.find('/') != std::string_view::npos || name.find('\0') != std::string_view::npos)
        return "An event name can not contain the character '/'.\n\nPlease choose another name.";
    // A leading '.' refuses "." and "..", which would resolve to the data folder or its parent,
    // and dot names, which the event tree leaves out.
    if (name.front() == '.')
        return "An event name can not start with '.'.\n\nPlease choose another name.";
    return std::nullopt;
}

bool ApplyEventChoice(SCollectContext& context, SCurrentEvent& event, const SEventChoice& choice)
{
    if (const std::optional<std::string> problem = EventNameProblem(choice.description)) {
        context.prompter.Message(*problem, kEventCaption, EIcon::Warning);
        return false;
    }
    // The checks above keep this path exactly one level below dataRoot.
    const std::string path = context.dataRoot + "/" + choice.description;
    // A new event resets the next run to 1 only once its folder exists; choosing an existing event
    // keeps the stored number.
    if (choice.isNew) {
        const int error = context.files.MakeFolder(path);
        // EEXIST counts as success, so a "new" event whose folder already exists simply becomes
        // current.
        if (error != 0 && error != EEXIST) {
            context.prompter.Message(
                Sprintf("Error %d creating event folder\n%s\n%s", error, SystemErrorText(error).c_str(), path.c_str()),
                kEventCaption, EIcon::Error);
            return false;
        }
        (void)WriteSetting(context.settings, context.prompter, "global", "next_copysdcard_runnumber", "1");
    }
    // The event changes in memory before the settings are written.
    event.description = choice.description;
    event.path = path;
    (void)WriteSetting(context.settings, context.prompter, "global", "eventdescription", event.description);
    (void)WriteSetting(context.settings, context.prompter, "global", "eventpath", event.path);
    return true;
}

int FindNextRunNumber(SCollectContext& context, const std::string& eventFolder)
{
    // Going through the run numbers that are there, rather than counting down from the highest, gives the
    // same answer without a pass per missing number (a file named "Run 99999999 ..." costs one).
    for (const auto& [number, names] : RunFilesByNumber(context.files, eventFolder)) {
        // Every file of one run number is tried, and the first with a recording decides. A run
        // whose files all lack a recording, or can not be read, is passed over for the next lower
        // number. For example, with run 5 holding only an empty file and run 3 recorded, the
        // answer is 4.
        for (const std::string& name : names) {
            // A recorded run numbered INT_MAX is returned as is rather than overflowing to a
            // negative number.
            if (ScanForRecording(context.files, context.prompter, eventFolder + "/" + name, "SmartGetEventDescription",
                                 "SD Card Copy Error")
                    .recording)
                return number == INT_MAX ? number : number + 1;
        }
    }
    // Reached when the folder has no run files or none holds a recording.
    return 1;
}

bool StartCopyEvent(SCollectContext& context, SCurrentEvent& event, const SEventChoice& choice)
{
    if (!ApplyEventChoice(context, event, choice))
        return false;
    // Set before the search, so the event stays chosen even when the scan reports unreadable
    // files.
    event.chosen = true;
    // This overwrites the 1 that ApplyEventChoice stores for a new event.
    const int next = FindNextRunNumber(context, event.path);
    (void)WriteSetting(context.settings, context.prompter, "global", "next_copysdcard_runnumber", std::to_string(next));
    return true;
}

bool SmartGetEventDescription(SCollectContext& context, SCurrentEvent& event, const EventChooser& chooseEvent)
{
    // No answer means the user cancelled, and nothing is changed or written.
    const std::optional<SEventChoice> choice = chooseEvent();
    return choice && StartCopyEvent(context, event, *choice);
}

std::string DatePrefix(const SLocalTime& day)
{
    return Sprintf("%04d-%02d-%02d ", day.year, day.month, day.day);
}

bool IsRecentEvent(std::string_view description, const SLocalTime& today)
{
    using namespace std::chrono;
    // Working in sys_days lets the subtraction cross month and year ends. For example, one day
    // back from the 1st of a month gives the last day of the month before. back runs from 0 to 3,
    // covering today and the three days before.
    const sys_days date{year{today.year} / month{static_cast<unsigned>(today.month)} /
                        day{static_cast<unsigned>(today.day)}};
    constexpr int kDaysBack = 3;
    for (int back = 0; back <= kDaysBack; ++back) {
        const year_month_day earlier{date - days{back}};
        const SLocalTime then{static_cast<int>(earlier.year()),
                              static_cast<int>(static_cast<unsigned>(earlier.month())),
                              static_cast<int>(static_cast<unsigned>(earlier.day()))};
        // Because DatePrefix ends with a space, a name that is only the date does not match.
        if (description.starts_with(DatePrefix(then)))
            return true;
    }
    return false;
}

bool EnterEventDescription(SCollectContext& context, SCurrentEvent& event, const std::string& description, int startRun,
                           bool useTimeStamp, const CClock& clock)
{
    SPathInfo info;
    // Any successful Inspect counts as existing. A path that can not be inspected is treated as
    // new, and ApplyEventChoice makes its folder.
    const bool exists = context.files.Inspect(context.dataRoot + "/" + description, info) == 0;
    if (!ApplyEventChoice(context, event, {description, !exists}))
        return false;
    (void)WriteSetting(context.settings, context.prompter, "global", "asofdate_eventdescription",
                       EntryTimeStamp(clock.LocalTime()));
    (void)WriteSetting(context.settings, context.prompter, "global", "usetimestamp", useTimeStamp ? "1" : "0");
    (void)WriteSetting(context.settings, context.prompter, "global", "next_copysdcard_runnumber",
                       std::to_string(startRun));
    // Unlike StartCopyEvent, the next run number here is the startRun given, not one found from
    // the folder's recordings.
    event.chosen = true;
    return true;
}

std::vector<std::string> EventLogfileList(CFileSystem& files, const std::string& eventFolder)
{
    std::vector<SFolderEntry> entries;
    (void)files.List(eventFolder, entries);
    // Names the file system reports as hidden are left out, whatever their extension.
    const std::set<std::string> hidden = files.HiddenNames(eventFolder);
    std::vector<std::string> names;
    for (const SFolderEntry& entry : entries) {
        if (entry.kind == EPathKind::File && MatchesPattern(entry.name, "*.log") && !hidden.contains(entry.name))
            names.push_back(entry.name);
    }
    // Higher run numbers come first, and files with equal run numbers are ordered by name, byte by
    // byte.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int runA = RunNumberOf(a);
        const int runB = RunNumberOf(b);
        return runA != runB ? runA > runB : a < b;
    });
    // Paths are built only after sorting, so the comparator sees bare file names.
    std::vector<std::string> paths;
    for (const std::string& name : names)
        paths.push_back(eventFolder + "/" + name);
    return paths;
}

} // namespace rlx
