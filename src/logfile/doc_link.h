#pragma once

#include <string>
#include <string_view>

namespace rlx {

class CLgvChannel;

// What a logfile needs from the one that holds it, the viewer's document or a command of the command
// line: the file's path and title, which messages and printouts name. The logfile also tells its holder
// what happens to it; a holder hears only what it cares for, every other event does nothing.
class CLgvDocLink {
public:
    virtual ~CLgvDocLink() = default;

    // The document's full file name and its window title.
    virtual std::string GetPath() const = 0;
    virtual std::string GetTitle() const = 0;

    // A session of the logfile opened: the document updates its title and views.
    virtual void OnSessionOpen() {}
    // Asks the main window to close this document once the current command has finished.
    virtual void PostCloseDocument() {}
    // Asks the main window to close and reopen every shown logfile, after a change to what they show.
    virtual void PostReopenAllLogfiles() {}
    // Puts every open logfile into the background so that the one just opened stands in front.
    virtual void MarkAllLogfilesBackground() {}
    // Hands a channel of the open session to every view of the document; views may hide and show it.
    virtual void RegisterChannel(CLgvChannel& /*channel*/, std::string_view /*shortTitle*/) {}
};

} // namespace rlx
