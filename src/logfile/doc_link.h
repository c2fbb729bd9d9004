#pragma once

#include <string>
#include <string_view>

namespace rlx {

class CLgvChannel;

// What a logfile needs from the document that owns it.
class CLgvDocLink {
public:
    virtual ~CLgvDocLink() = default;

    // A session of the logfile opened: the document updates its title and views.
    virtual void OnSessionOpen() = 0;
    // Asks the main window to close this document once the current command has finished.
    virtual void PostCloseDocument() = 0;
    // Asks the main window to close and reopen every shown logfile, after a change to what they show.
    virtual void PostReopenAllLogfiles() = 0;
    // Puts every open logfile into the background so that the one just opened stands in front.
    virtual void MarkAllLogfilesBackground() = 0;
    // The document's full file name and its window title.
    virtual std::string GetPath() const = 0;
    virtual std::string GetTitle() const = 0;
    // Hands a channel of the open session to every view of the document; views may hide and show it.
    virtual void RegisterChannel(CLgvChannel& channel, std::string_view shortTitle) = 0;
};

} // namespace rlx
