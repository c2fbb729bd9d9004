#include "ui/comm/download_event_steps.h"

#include "core/ini_file.h"

#include <filesystem>

namespace rlx::ui {

std::optional<SDownloadEvent> CCurrentEventSteps::ChooseEvent()
{
    SDownloadEvent event;
    event.description = m_settings.GetString("global", "eventdescription", "");
    // A folder of another computer's (the settings may come from an older installation) is none.
    const std::string folder = m_settings.GetString("global", "eventpath", "");
    std::error_code error;
    if (!folder.empty() && std::filesystem::is_directory(folder, error))
        event.folder = folder;
    return event;
}

} // namespace rlx::ui
