#pragma once

#include "channels/filter_choice.h"
#include "ui/commands.h"

#include <functional>
#include <string>

namespace rlx {
class CLgvRun;
struct CLgvEnvironment;
} // namespace rlx

namespace rlx::ui {

class CLgvDoc;
class CLgvDocTemplate;
class CMainWindowLink;

// The commands that change how the graphs present the runs: the channel property sheet ("&Properties")
// and the views of the graph layout (choosing one, saving the view in force as a user view).
class CPropertyCommands {
public:
    // sheetOpen is told when the property sheet opens and closes: no logfile may be opened meanwhile.
    CPropertyCommands(CLgvEnvironment& env, CLgvDocTemplate& documents, CMainWindowLink& window,
                      std::function<void(bool)> sheetOpen);

    [[nodiscard]] static bool Handles(ECommand command);
    // The program's settings can always be changed, the views only while a run is shown; neither while a
    // run loads.
    [[nodiscard]] bool IsEnabled(ECommand command) const;
    // Carries out one of those; false for any other command.
    bool HandleCommand(ECommand command);

    // The property sheet for the logfile's channels (the active document's for "&Properties"; without a
    // document, the program's settings only). Result 1 updates the views, 2 reopens every logfile.
    void ShowChannelProperties(CLgvDoc* document);
    // The sheet for the channels of a run shown in the frame (from a channel's readout menu).
    void ShowChannelProperties(const CLgvRun& run);

    // Whether command chooses the view in force now: its menu item carries a check mark.
    [[nodiscard]] bool IsViewInForce(ECommand command) const;

private:
    void ChooseView(std::string_view name);
    void UpdateViews();

    CLgvEnvironment& m_env;
    CLgvDocTemplate& m_documents;
    CMainWindowLink& m_window;
    std::function<void(bool)> m_sheetOpen;
    CFilterPresetStore m_filterPresets;
};

} // namespace rlx::ui
