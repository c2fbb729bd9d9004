/*
 * Decides what happens when media is mounted. A drive holding the dash folder goes to the host's
 * dash copy. Otherwise, unless the settings say no SD card is used or name another card folder, a
 * card with logfiles is copied into a chosen event or reported to the open setup wizard, and media
 * without logfiles gets a message. CBusy keeps the host busy and calling for attention while a
 * message or copy is in progress, and each branch checks for an open property sheet or wizard
 * before acting.
 */
#include "collect/media_arrival.h"

#include "collect/card_copy.h"
#include "collect/collect_context.h"
#include "collect/dash_copy.h"
#include "core/ini_file.h"
#include "core/settings_write.h"
#include "platform/file_system.h"
#include "platform/prompter.h"

namespace rlx {

namespace {

// The attention interval is 5 s while the open-property-sheet message shows, 60 s during a copy
// and 10 s for the no-logfiles messages.
constexpr int kBusyPropertySheetMs = 5000;
constexpr int kBusyCopyMs = 60000;
constexpr int kBusyNoLogfilesMs = 10000;

// Busy for the life of the object, also when the handler returns early.
class CBusy {
public:
    // Busy is set before attention starts. The destructor clears busy but makes no call about
    // attention.
    CBusy(CMediaArrivalHost& host, int attentionMs) : m_host(host)
    {
        m_host.SetBusy(true);
        m_host.StartAttention(attentionMs);
    }
    ~CBusy() { m_host.SetBusy(false); }
    CBusy(const CBusy&) = delete;
    CBusy& operator=(const CBusy&) = delete;

private:
    CMediaArrivalHost& m_host;
};

bool HasDashFolder(CFileSystem& files, const std::string& folder)
{
    SPathInfo info;
    // Appended without a separator, because folder is the one OnMediaInserted passed through
    // FolderWithSlash.
    return files.Inspect(folder + kDashFolder, info) == 0 && info.kind == EPathKind::Folder;
}

void OnDashDrive(SCollectContext& context, CMediaArrivalHost& host, const std::string& folder)
{
    context.prompter.Debug("USB DRIVE INSERTED");
    context.prompter.Debug("Inserted Drive=" + folder);
    // With no property sheet open, the dash copy runs at once without the busy state. Otherwise
    // the user is asked to close it and start the download by hand.
    if (!host.IsPropertySheetOpen()) {
        host.CopyDashLogfiles(folder);
        return;
    }
    const CBusy busy(host, kBusyPropertySheetMs);
    context.prompter.Message("New logfiles Found, but program busy...\n\nPlease close the current Runlogix window, "
                             "leaving the main Runlogix window open.\n\nThen select 'Download from log'",
                             "Copying USB Storage to PC", EIcon::Warning);
}

void OnCardWithLogfiles(SCollectContext& context, CMediaArrivalHost& host, const std::string& folder)
{
    if (host.IsPropertySheetOpen()) {
        const CBusy busy(host, kBusyPropertySheetMs);
        context.prompter.Message("New logfiles Found, but program busy...\n\nPlease close the current Runlogix "
                                 "window, leaving the main Runlogix window open.\n\nThen remove and re-insert the SD "
                                 "Card.",
                                 "Copying SD Card to PC", EIcon::Warning);
        return;
    }
    // Busy lasts until return, through the wizard hand-off or the event choice and the whole copy.
    const CBusy busy(host, kBusyCopyMs);
    if (host.IsWizardOpen()) {
        (void)WriteSetting(context.settings, context.prompter, "communications", "sdcardpath", folder);
        host.SendCardFound();
        return;
    }
    if (!host.ChooseEventForCopy())
        return;
    (void)WriteSetting(context.settings, context.prompter, "communications", "sdcardpath", folder);
    host.CopyFromMedia(folder);
}

void OnMediaWithoutLogfiles(SCollectContext& context, CMediaArrivalHost& host)
{
    const CBusy busy(host, kBusyNoLogfilesMs);
    if (host.IsWizardOpen()) {
        context.prompter.Message("No logfiles found on this SD Card.\n\nFor purposes of the SD Card Setup Wizard,\n"
                                 "please make a test recording on your Runlogix\nhardware and then bring the SD Card "
                                 "back and\ninsert it into this PC again.\n",
                                 "New Media Inserted", EIcon::Information);
    } else if (context.settings.GetInt("onetime", "sdcard_setup_wizard_complete", 0) == 0) {
        // Before the wizard has completed, the media may not be a card at all, so running the
        // wizard is offered; only Ok starts it.
        const EAnswer answer = context.prompter.Ask(
            "No logfiles found on inserted media.\n\nPlease note that you have NOT yet completed\nthe SD Card Setup "
            "Wizard.  Please run this\nwizard by clicking 'OK' below.\n\n(Before running the wizard, I can't tell "
            "the\ndifference in an SD Card and a CD ROM.  So,\nit might be that you just inserted a CD ROM.\nAfter "
            "running the wizard, this case of mistaken\nidentity won't happen again.  Also, if you\ndon't have an SD "
            "Card reader on your computer,\nyou can tell this to the wizard.)\n",
            "Runlogix", EButtons::OkCancel, EAnswer::Ok, EIcon::Question);
        if (answer == EAnswer::Ok)
            host.RunSetupWizard();
    } else {
        context.prompter.Message("No logfiles found on this SD Card.", "Copying SD Card to PC", EIcon::Information);
    }
}

} // namespace

void OnMediaInserted(SCollectContext& context, CMediaArrivalHost& host, const std::string& mediaFolder)
{
    const std::string folder = FolderWithSlash(mediaFolder);
    context.prompter.Debug("MEDIA CHANGED");
    // A dash display's drive is collected whatever the SD card settings say: the settings are the card's.
    if (HasDashFolder(context.files, folder)) {
        OnDashDrive(context, host, folder);
        return;
    }
    if (context.settings.GetInt("onetime", "sdcard_not_used", 0) != 0)
        return;
    // Once the wizard is complete, only the folder stored as the card's is handled. Before that,
    // any mounted media is looked at.
    if (context.settings.GetInt("onetime", "sdcard_setup_wizard_complete", 0) != 0 &&
        folder != CardFolder(context.settings))
        return;
    if (CardHasLogfiles(context.files, folder))
        OnCardWithLogfiles(context, host, folder);
    else
        OnMediaWithoutLogfiles(context, host);
}

} // namespace rlx
