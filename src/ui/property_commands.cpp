#include "ui/property_commands.h"

#include "channels/display_props.h"
#include "core/environment.h"
#include "core/graph_settings.h"
#include "logfile/logfile.h"
#include "ui/doc_template.h"
#include "ui/main_window_link.h"
#include "ui/properties/channel_properties.h"
#include "ui/view_commands.h"

#include <algorithm>

namespace rlx::ui {

CPropertyCommands::CPropertyCommands(CLgvEnvironment& env, CLgvDocTemplate& documents, CMainWindowLink& window,
                                     std::function<void(bool)> sheetOpen)
    : m_env(env), m_documents(documents), m_window(window), m_sheetOpen(std::move(sheetOpen))
{
}

bool CPropertyCommands::Handles(ECommand command)
{
    return command == ECommand::Properties || ViewNameOf(command) || SavedViewOf(command);
}

bool CPropertyCommands::IsEnabled(ECommand command) const
{
    // A run being loaded is its loader's until it is shown; the sheet would read its channels meanwhile.
    if (m_documents.IsBusy())
        return false;
    return command == ECommand::Properties || !m_documents.Documents().empty();
}

bool CPropertyCommands::HandleCommand(ECommand command)
{
    if (!Handles(command))
        return false;
    if (!IsEnabled(command))
        return true; // asked for while it can not run (a posted or typed command): it waits for the user again
    if (command == ECommand::Properties) {
        ShowChannelProperties(m_documents.ActiveDocument());
        return true;
    }
    if (const std::optional<std::string_view> name = ViewNameOf(command)) {
        ChooseView(*name);
        return true;
    }
    if (const std::optional<int> userView = SavedViewOf(command)) {
        // A settings file that can not be written leaves a debug line and the views as they were.
        (void)SaveCurrentView(m_env, *userView);
        return true;
    }
    return false;
}

void CPropertyCommands::ShowChannelProperties(CLgvDoc* document)
{
    int result = 0;
    {
        CChannelProperties sheet(document, m_env, m_filterPresets.Get(m_env.settings), m_window.DialogParent());
        m_sheetOpen(true);
        sheet.exec();
        m_sheetOpen(false);
        result = sheet.Result();
    }
    if (result == kPropertiesRebuild)
        m_window.PostCommand(ECommand::ReopenAllLogfiles);
    else if (result == kPropertiesRedraw)
        UpdateViews();
}

void CPropertyCommands::ShowChannelProperties(const CLgvRun& run)
{
    if (m_documents.IsBusy())
        return;
    const std::vector<CLgvDoc*>& documents = m_documents.Documents();
    const auto found = std::find_if(documents.begin(), documents.end(), [&run](const CLgvDoc* document) {
        const CLgvRun* logfile = document->GetLogfile();
        return logfile == &run;
    });
    if (found != documents.end())
        ShowChannelProperties(*found);
}

bool CPropertyCommands::IsViewInForce(ECommand command) const
{
    const std::optional<std::string_view> name = ViewNameOf(command);
    return name && *name == ReadCurrentViewName(m_env.settings);
}

void CPropertyCommands::ChooseView(std::string_view name)
{
    // Zone numbers are fixed when the graphs are built: a view with another maxzones needs them built anew.
    if (SetCurrentView(m_env, name))
        m_window.PostCommand(ECommand::ReopenAllLogfiles);
    else
        UpdateViews();
}

void CPropertyCommands::UpdateViews()
{
    CLgvFrame* frame = m_documents.Frame();
    if (frame == nullptr)
        return;
    // Channels whose drawing or filter switch changed are restyled before the views paint them again.
    if (CTimePane* timePane = frame->TimePane()) {
        for (const CLgvDoc* document : m_documents.Documents()) {
            if (CLgvLogfile* logfile = document->GetLogfile()) {
                for (const auto& channel : logfile->GetChannels())
                    timePane->ChannelChanged(*channel);
            }
        }
    }
    frame->UpdateAllViews(EUpdateHint::Everything);
}

} // namespace rlx::ui
