/*
 * Helpers that the document calls while it opens a logfile. They open the file with a message on
 * failure, check that its header reads as a logfile, and update the settings that follow the
 * opened type. They also pick the session an open request names and repeat a remembered time-shift
 * repair. Last, they build the window title. Settings changes go through env, both into
 * env.settings and into the switches the program is already running with.
 */
#include "logfile/document_open.h"

#include "core/app_config.h"
#include "core/environment.h"
#include "core/ini_file.h"
#include "core/logfile_type.h"
#include "core/settings_write.h"
#include "core/text.h"
#include "logfile/logfile.h"
#include "logfile/logfile_capabilities.h"
#include "platform/file.h"
#include "platform/prompter.h"

#include <limits>

namespace rlx {

namespace {

// The types that show the drag-racing front panel and carry the maker's name in their titles.
bool IsDragRacingType(std::int32_t typeCode)
{
    return typeCode == TypeCode(ELogfileType::Drag) || typeCode == TypeCode(ELogfileType::DragPro) ||
           typeCode == TypeCode(ELogfileType::Veltrix) || typeCode == TypeCode(ELogfileType::Runlogix);
}

// The start that lets a backward step land on the last session, without overflowing.
std::int32_t PastLastSession(std::int32_t count)
{
    // GoToSession steps once before it opens anything, so a count of 5 gives a start of 6, and the
    // backward step opens session 5.
    return count < std::numeric_limits<std::int32_t>::max() ? count + 1 : count;
}

} // namespace

bool OpenDocumentFile(CFile& file, const std::string& path, CPrompter& prompter)
{
    if (file.Open(path, CFile::EMode::Read))
        return true;
    // A number alone does not tell a racer which file failed or why.
    prompter.Message(
        Sprintf("Unable to open file, error %d\n%s\n%s", file.LastError(), file.LastErrorText().c_str(), path.c_str()),
        "Open Actual Logfile", EIcon::Error);
    return false;
}

bool IsReadableLogfile(const std::string& path, CLgvEnvironment& env, const LogfileFactory& factory)
{
    CFile file;
    CLgvLogfileHolder holder(env, factory);
    // The archive is read only when the file opened. The file and the holder are locals destroyed
    // on return, so nothing read here outlives the check.
    return OpenDocumentFile(file, path, env.prompter) && holder.OpenFromArchive(nullptr, file) != nullptr;
}

void NoteOpenedLogfileType(CLgvEnvironment& env, std::int32_t typeCode)
{
    // The front panel kind is written only while "frontauto" is set; a failed write is not
    // reported here.
    if (env.settings.GetInt("global", "frontauto", 0) != 0)
        (void)WriteSetting(env.settings, env.prompter, "global", "frontpanel",
                           IsDragRacingType(typeCode) ? "drag" : "standard");
    // Every type other than Runlogix turns the features on, but only once. After the switch is
    // set, later openings return here without writing or showing the message again.
    if (typeCode == TypeCode(ELogfileType::Runlogix) || env.switches.enableVeltrix != 0)
        return;
    env.switches.enableVeltrix = 1;
    (void)WriteSetting(env.settings, env.prompter, "global", "enableveltrix", "1");
    env.prompter.Message("You are opening a legacy Veltrix or Chronova logfile.\nProgram support for additional "
                         "Veltrix/Chronova Features\nis being turned on automatically.  However, this change\nwill "
                         "not take full effect until the next time you load\nthis program.  Exit and reload now to "
                         "see all changes.\nYou can turn these features back off by using the menu\noptions Edit / "
                         "Properties, on the Miscellaneous Settings tab.",
                         "Veltrix/Chronova Features", EIcon::Information);
}

std::int32_t OpenRequestedSession(CLgvLogfile& logfile, CFile& file, const SOpenRequest* request)
{
    // With no pending request the type picks its own run, as OpenRun also does for the two OpenRun
    // modes.
    if (request == nullptr)
        return logfile.OpenRun(file);
    const std::int32_t count = logfile.GetSessionCount();
    const std::int32_t session = request->session;
    switch (request->mode) {
    case EOpenMode::OpenRun:
    case EOpenMode::OpenRunAsked:
        return logfile.OpenRun(file);
    case EOpenMode::FirstRun:
        // Start 0 with a forward step opens session 1, or the first one after it that opens.
        return logfile.GoToSession(file, 0, EStep::Forward, "First Run");
    case EOpenMode::NextRun:
        // Stepping forward from the current session opens the next: at 3 of 5 it opens 4. At 5 of
        // 5 it opens the last run instead.
        if (session < count)
            return logfile.GoToSession(file, session, EStep::Forward, "Next Run");
        return logfile.GoToSession(file, PastLastSession(count), EStep::Backward, "Last Run");
    case EOpenMode::PreviousRun:
        // Stepping backward from the current session opens the one before: from 4 it opens 3. From
        // session 1 or 0 the first run opens instead.
        if (session < 2)
            return logfile.GoToSession(file, 0, EStep::Forward, "First Run");
        return logfile.GoToSession(file, session, EStep::Backward, "Previous Run");
    case EOpenMode::LastRun:
        return logfile.GoToSession(file, PastLastSession(count), EStep::Backward, "Last Run");
    case EOpenMode::ThisRun:
        // One before the session, stepped forward, reopens the session itself: session 3 gives
        // start 2, which opens 3.
        return logfile.GoToSession(file, session - 1, EStep::Forward, "This Run");
    }
    // Reached only for a mode value outside the listed ones.
    return logfile.OpenRun(file);
}

void RepeatRememberedRepair(CLgvLogfile& logfile)
{
    CLgvTimeShiftRepair* repair = logfile.GetTimeShiftRepair();
    // Only a repair remembered in the logfile is repeated; whether it succeeds is not checked.
    if (repair != nullptr && repair->IsTimeShiftRepaired())
        (void)repair->ApplyTimeShiftRepair();
}

std::string SessionTitle(std::string_view title, std::int32_t typeCode, std::int32_t session)
{
    const std::string numbered = std::string(title) + ":" + std::to_string(session);
    return IsDragRacingType(typeCode) ? "Kestronix " + numbered : numbered;
}

} // namespace rlx
