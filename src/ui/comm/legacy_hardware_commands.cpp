/*
 * Carries out the main window's commands for the older loggers: downloading a logfile, copying
 * calibration configurations and choosing the download port. Each command is refused with guidance
 * when a Runlogix logfile is in front. Calibration/Configuration is instead left to other handlers
 * then. A download asks the event steps for the event, runs the transfer in the download window
 * into a temporary file, asks where to save it, copies it there and hands the path to the opener.
 * The calibration copy posts a reopen of all logfiles when it rewrote one on disk.
 */
#include "ui/comm/legacy_hardware_commands.h"

#include "collect/run_name.h"
#include "comm/download.h"
#include "core/environment.h"
#include "core/text.h"
#include "logfile/logfile.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/prompter.h"
#include "platform/replacing_file.h"
#include "ui/comm/copy_cal_dialog.h"
#include "ui/comm/download_dialog.h"
#include "ui/comm/download_event_steps.h"
#include "ui/comm/port_dialog.h"
#include "ui/main_window_link.h"

#include <cerrno>

namespace rlx::ui {

namespace {

// False with no document or no logfile, so commands run with nothing open.
bool ShowsRunlogixLogfile(const CLgvDoc* active)
{
    return active && active->GetLogfile() && active->GetLogfile()->GetTypeCode() == TypeCode(ELogfileType::Runlogix);
}

// With a Runlogix logfile in front, a command for the older hardware only says how to go on; true then.
bool RefusedForRunlogix(const CLgvDoc* active, CPrompter& prompter, const char* text)
{
    if (!ShowsRunlogixLogfile(active))
        return false;
    prompter.Message(text, "Download", EIcon::Information);
    return true;
}

} // namespace

bool CLegacyHardwareCommands::Handle(ECommand command, CLgvDoc* active)
{
    // Returning false leaves the command to whichever other handler the window asks next.
    switch (command) {
    case ECommand::DownloadLegacy:
        DownloadLogfile(active);
        return true;
    case ECommand::CalibrationConfiguration:
        // A Runlogix logfile's calibration is its channel properties.
        if (ShowsRunlogixLogfile(active))
            return false;
        CopyConfiguration(active);
        return true;
    case ECommand::PortConfiguration:
        ConfigurePort(active);
        return true;
    default:
        return false;
    }
}

std::optional<bool> CLegacyHardwareCommands::IsEnabled(ECommand command, const CLgvDoc* active) const
{
    switch (command) {
    case ECommand::CalibrationConfiguration:
        // None means the command belongs to another handler, so the window must not treat it as
        // disabled.
        return !ShowsRunlogixLogfile(active);
    case ECommand::DownloadLegacy:
    case ECommand::PortConfiguration:
        return true;
    default:
        return std::nullopt;
    }
}

void CLegacyHardwareCommands::DownloadLogfile(const CLgvDoc* active)
{
    if (RefusedForRunlogix(active, m_env.prompter,
                           "RUNLOGIX:\n    To download Runlogix logfiles, copy them from an SD Card.\n    Click on the "
                           "'SD' toolbar button, or use the 'Download' menu.\n\nVELTRIX or CHRONOVA:\n    To "
                           "download from Veltrix or Chronova, please close the\n    current Runlogix logfile first!"))
        return;
    const std::optional<SCurrentEvent> event = m_events.ChooseEvent();
    // A cancelled event choice ends the download before the port is touched.
    if (!event)
        return;
    SDownloadJob job;
    job.portName = ConfiguredPortName(m_env.settings);
    // The transfer writes into this temporary file; it is kept there until the user's target is
    // known.
    job.temporaryPath = DownloadTemporaryPath();
    // A failed transfer told its own messages; what came stays in the temporary file.
    if (!CDownloadDialog::Run(m_env, job, m_window.DialogParent()))
        return;
    const std::optional<std::string> target = ChooseDownloadTarget(*event);
    if (!target) {
        m_env.prompter.Message(
            Sprintf("Downloaded data will be left\nin the temporary file\n%s", job.temporaryPath.c_str()),
            "Download Error", EIcon::Warning);
        return;
    }
    if (!CopyFileReplacing(job.temporaryPath, *target)) {
        // Read at once so that nothing called while building the message can overwrite the copy's
        // errno.
        const int error = errno;
        m_env.prompter.Message(Sprintf("Error %d copying temporary file from\n%s\nto\n%s\nData will be left in\n%s",
                                       error, job.temporaryPath.c_str(), target->c_str(), job.temporaryPath.c_str()),
                               "Download Error", EIcon::Error);
        return;
    }
    // Only a logfile that reached its target is opened; every failure above leaves the data in the
    // temporary file.
    m_open(ToQPath(*target));
}

std::optional<std::string> CLegacyHardwareCommands::ChooseDownloadTarget(const SCurrentEvent& event)
{
    // The run description is asked here, after a successful transfer, and goes into the suggested
    // title.
    const std::string name = DownloadedLogfileTitle(event.chosen, event.description, CSystemClock().LocalTime(),
                                                    m_events.AskRunDescription());
    SFileChoice choice;
    choice.title = QStringLiteral("Save As");
    // An event without a folder falls back to the data folder.
    choice.folder = ToQPath(event.path.empty() ? DataFolder() : event.path);
    choice.confirmOverwrite = true;
    // An empty title leaves the save window's file name blank rather than suggesting ".log" alone.
    if (!name.empty())
        choice.fileName = ToQPath(name + ".log");
    const std::optional<QString> target = m_chooseFile(choice);
    if (!target)
        return std::nullopt;
    return ToStdPath(*target);
}

void CLegacyHardwareCommands::CopyConfiguration(CLgvDoc* active)
{
    CLgvLogfile* logfile = active ? active->GetLogfile() : nullptr;
    // Without a logfile the dialog gets a null logfile and an empty path.
    CCopyCalDialog dialog(m_env, logfile, logfile ? active->GetPath() : std::string(), m_window.DialogParent());
    dialog.exec();
    // The logfile's header changed on disk: every shown logfile is read again.
    if (dialog.LogfileRewritten())
        m_window.PostCommand(ECommand::ReopenAllLogfiles);
}

void CLegacyHardwareCommands::ConfigurePort(const CLgvDoc* active)
{
    if (RefusedForRunlogix(active, m_env.prompter,
                           "RUNLOGIX:\n    Runlogix doesn't use a download port.  To copy logfiles from Runlogix,\n"
                           "    click on the 'SD' toolbar button, or use the 'Download' menu.\n\nVELTRIX or "
                           "CHRONOVA:\n    To configure the Veltrix or Chronova download port, please close the\n"
                           "    current Runlogix logfile first!"))
        return;
    CPortDialog dialog(m_env, m_window.DialogParent());
    dialog.exec();
}

} // namespace rlx::ui
