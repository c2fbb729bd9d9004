#pragma once

#include "ui/commands.h"

class QString;
class QWidget;

namespace rlx {
class CLgvRun;
}

namespace rlx::ui {

// What the documents and their frame need from the main window.
class CMainWindowLink {
public:
    virtual ~CMainWindowLink() = default;

    // Queues a command; it runs after the current one has returned, as the old message queue did.
    virtual void PostCommand(ECommand command) = 0;
    // The document frame becomes the window's central widget (null when the last document closed);
    // the window switches between its main menu and its document menu accordingly.
    virtual void ShowFrame(QWidget* frame) = 0;
    // The window title follows the active document ("" when none is open).
    virtual void SetDocumentTitle(const QString& title) = 0;
    // A logfile that opened goes to the top of the recent-file list.
    virtual void AddRecentFile(const QString& path) = 0;
    // The parent of dialogs and message boxes.
    virtual QWidget* DialogParent() = 0;
    // The channel property sheet for the channels of a logfile the frame shows.
    virtual void ShowChannelProperties(const CLgvRun& run) = 0;
    // A note that stays in the status bar beside its messages until it changes ("" takes it away).
    virtual void ShowStatusNote(const QString& /*note*/) {}
};

} // namespace rlx::ui
