#include "ui/comm/legacy_hardware_commands.h"

#include "core/environment.h"
#include "logfile/logfile.h"
#include "platform/prompter.h"
#include "ui/comm/copy_cal_dialog.h"
#include "ui/comm/port_dialog.h"
#include "ui/doc.h"
#include "ui/main_window_link.h"

namespace rlx::ui {

namespace {

bool ShowsRunlogixLogfile(const CLgvDoc* active)
{
    return active && active->GetLogfile() && active->GetLogfile()->GetTypeCode() == TypeCode(ELogfileType::Runlogix);
}

} // namespace

bool CLegacyHardwareCommands::Handle(ECommand command, CLgvDoc* active)
{
    switch (command) {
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
        return !ShowsRunlogixLogfile(active);
    case ECommand::PortConfiguration:
        return true;
    default:
        return std::nullopt;
    }
}

void CLegacyHardwareCommands::CopyConfiguration(CLgvDoc* active)
{
    CLgvLogfile* logfile = active ? active->GetLogfile() : nullptr;
    CCopyCalDialog dialog(m_env, logfile, logfile ? active->GetPath() : std::string(), m_window.DialogParent());
    dialog.exec();
    // The logfile's header changed on disk: every shown logfile is read again.
    if (dialog.LogfileRewritten())
        m_window.PostCommand(ECommand::ReopenAllLogfiles);
}

void CLegacyHardwareCommands::ConfigurePort(const CLgvDoc* active)
{
    if (ShowsRunlogixLogfile(active)) {
        m_env.prompter.Message("RUNLOGIX:\n    Runlogix doesn't use a download port.  To copy logfiles from Runlogix,\n"
                               "    click on the 'SD' toolbar button, or use the 'Download' menu.\n\nVELTRIX or "
                               "CHRONOVA:\n    To configure the Veltrix or Chronova download port, please close the\n"
                               "    current Runlogix logfile first!",
                               "Download", EIcon::Information);
        return;
    }
    CPortDialog dialog(m_env, m_window.DialogParent());
    dialog.exec();
}

} // namespace rlx::ui
