/*
 * Sends a configuration copy's transfer through the download window, on the port the settings
 * name.
 */
#include "ui/comm/dialog_hardware_link.h"

#include "core/environment.h"
#include "ui/comm/download_dialog.h"

namespace rlx::ui {

bool CDialogHardwareLink::Transfer(SDownloadJob job)
{
    job.portName = ConfiguredPortName(m_env.settings);
    return CDownloadDialog::Run(m_env, std::move(job), m_parent);
}

} // namespace rlx::ui
