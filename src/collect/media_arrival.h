#pragma once

#include <string>

namespace rlx {

struct SCollectContext;

// What the main window does for the media-inserted handler.
class CMediaArrivalHost {
public:
    virtual ~CMediaArrivalHost() = default;

    [[nodiscard]] virtual bool IsWizardOpen() const = 0;
    // Tells the open SD Card Setup Wizard that a card with logfiles was inserted.
    virtual void SendCardFound() = 0;
    [[nodiscard]] virtual bool IsPropertySheetOpen() const = 0;
    // Busy is set while a message about new media is on screen: the window then comes forward and beeps
    // every interval, so that a racer away from the laptop notices it.
    virtual void SetBusy(bool busy) = 0;
    virtual void StartAttention(int intervalMs) = 0;
    // Asks for the event and its next run number; false when the user cancels.
    [[nodiscard]] virtual bool ChooseEventForCopy() = 0;
    // Copies the logfiles found at folder into the chosen event and opens the last recording.
    virtual void CopyFromMedia(const std::string& folder) = 0;
    // Moves a dash display's logfiles from the drive at folder into the dash events.
    virtual void CopyDashLogfiles(const std::string& folder) = 0;
    virtual void RunSetupWizard() = 0;
};

// Handles media mounted at folder: an SD card's logfiles are copied into an event (or, with the setup
// wizard open, reported to it), a USB drive's dash logfiles are collected, and media without logfiles get
// the message that fits how far the setup has come.
void OnMediaInserted(SCollectContext& context, CMediaArrivalHost& host, const std::string& folder);

} // namespace rlx
