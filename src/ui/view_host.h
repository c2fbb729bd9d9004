#pragma once

#include "ui/commands.h"
#include "ui/doc_view.h"

class QString;

namespace rlx {
class CLgvRun;
struct CLgvEnvironment;
} // namespace rlx

namespace rlx::ui {

// What the document frame offers the panes it holds.
class CViewHost {
public:
    virtual ~CViewHost() = default;

    virtual CLgvEnvironment& Environment() = 0;
    // Every view of the frame repaints for the hint; the sender included.
    virtual void UpdateAllViews(EUpdateHint hint) = 0;
    // The time pane of the grid, or null when the grid has none.
    virtual CTimePane* TimePane() = 0;
    // The readout asks for the width of its pane column; the frame lays the grid out again.
    virtual void SetPaneColumnWidth(CDocView& view, int idealWidth, int minimumWidth) = 0;
    // Queues a command for the main window, to run once the current one has finished.
    virtual void PostCommand(ECommand command) = 0;
    // The channel property sheet for the channels of a logfile the frame shows.
    virtual void ShowChannelProperties(const CLgvRun& run) = 0;
    // A note that stays in the status bar beside its messages until it changes ("" takes it away).
    virtual void ShowStatusNote(const QString& /*note*/) {}
};

} // namespace rlx::ui
