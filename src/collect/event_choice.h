#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rlx {

class CClock;
class CFileSystem;
class CIniFile;
struct SCollectContext;
struct SLocalTime;

// The event new runs are filed under: its name, which is also its folder's name under the data folder.
struct SCurrentEvent {
    std::string description;
    std::string path;
    // The user named or chose it since the program started.
    bool chosen = false;
};

// The event the settings file remembers ("global"/"eventdescription" and "global"/"eventpath").
[[nodiscard]] SCurrentEvent LoadCurrentEvent(const CIniFile& settings);

// What the copy event browser answers: an existing event, or the name of a new one.
struct SEventChoice {
    std::string description;
    bool isNew = false;
};
using EventChooser = std::function<std::optional<SEventChoice>()>;

// Why a name can not be an event's folder name (a path separator, a leading ".", empty), so that no
// folder is ever made, renamed or deleted outside the data folder; none when it can.
[[nodiscard]] std::optional<std::string> EventNameProblem(std::string_view name);

// Makes the choice the current event: a new event gets its folder and starts at run 1. False, after a
// message, when the name is refused or the folder can not be made.
[[nodiscard]] bool ApplyEventChoice(SCollectContext& context, SCurrentEvent& event, const SEventChoice& choice);

// The run number the next logfile copied into the event folder gets: one above the highest run number
// whose logfile holds a recording, 1 when none does. A file that can not be read is reported and passed
// over.
[[nodiscard]] int FindNextRunNumber(SCollectContext& context, const std::string& eventFolder);

// Makes the chosen event current for a copy and stores the next run number for it. False, after a message,
// when the name is refused or the folder can not be made.
[[nodiscard]] bool StartCopyEvent(SCollectContext& context, SCurrentEvent& event, const SEventChoice& choice);

// Asks for the event through chooseEvent and starts the copy's event with the answer. False when the user
// cancels or the event can not be started.
[[nodiscard]] bool SmartGetEventDescription(SCollectContext& context, SCurrentEvent& event,
                                            const EventChooser& chooseEvent);

// What the copy event browser's new-event box starts with: today's date as "%Y-%m-%d ".
[[nodiscard]] std::string DatePrefix(const SLocalTime& day);

// Whether an event's name starts with the date of today or of one of the three days before: the racer
// is most likely still at that event, so the copy event browser offers it first.
[[nodiscard]] bool IsRecentEvent(std::string_view description, const SLocalTime& today);

// The event description dialog's OK: the event of that name becomes current (its folder made when
// missing) and the next copied run gets startRun. False, after a message, when the name is refused.
[[nodiscard]] bool EnterEventDescription(SCollectContext& context, SCurrentEvent& event, const std::string& description,
                                         int startRun, bool useTimeStamp, const CClock& clock);

// The paths of the event folder's logfiles that are not hidden, highest run number first; those whose
// names carry no run number come last.
[[nodiscard]] std::vector<std::string> EventLogfileList(CFileSystem& files, const std::string& eventFolder);

} // namespace rlx
