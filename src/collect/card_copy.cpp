#include "collect/card_copy.h"

#include "collect/collect_context.h"
#include "collect/dash_copy.h"
#include "collect/file_pattern.h"
#include "collect/recording_check.h"
#include "collect/run_name.h"
#include "collect/verified_copy.h"
#include "core/ini_file.h"
#include "core/settings_write.h"
#include "core/text.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/prompter.h"

#include <cerrno>

namespace rlx {

namespace {

constexpr const char* kCardLogfilePattern = "RUNLGX*.LOG";
constexpr const char* kCopyErrorCaption = "SD Card Copy Error";
// Run numbers are tried up to here when a name is taken.
constexpr int kRunNumberLimit = 99;

// A card file whose copy was read back equal to it: what it was then, so that a file changed or replaced
// on the card since is never deleted.
struct SVerifiedSource {
    std::string path;
    SPathInfo info;
    std::string copy;
};

class CCardCopy {
public:
    CCardCopy(SCollectContext& context, SCurrentEvent& event, std::string cardFolder, const SCopyControl& control)
        : m_context(context), m_files(context.files), m_prompter(context.prompter), m_event(event),
          m_cardFolder(std::move(cardFolder)), m_control(control),
          m_nextRunNumber(context.settings.GetInt("global", "next_copysdcard_runnumber", 1))
    {
    }

    // Copies the files named, one after the other, until the user cancels or the card goes away.
    void CopyAll(const std::vector<std::string>& names);
    // The run numbers are counted in memory while the card is copied and stored once: every copy starts
    // from the numbers found in the event folder, and a taken name is never replaced, so nothing is lost
    // when a copy breaks off before.
    void StoreNextRunNumber() const;
    void DeleteCopiedFiles();
    void ShowSummary() const;
    SCardCopyResult TakeResult() { return std::move(m_result); }

private:
    // Copies one file; false when it stays on the card.
    bool CopyFile(const std::string& name);
    // Gives a verified copy its run number and name; false after the message when it could not be placed.
    bool PlaceCopy(CVerifiedCopy& copy, const std::string& source, const SPathInfo& info, bool recording);
    void ReportCopyError(int error, const std::string& source, const std::string& target);
    int TakeRunNumber();
    bool CardIsThere();
    // Deletes the verified files still on the card, side by side; false when a deletion failed and the
    // user asks for another pass.
    bool DeletionPass();

    SCollectContext& m_context;
    CFileSystem& m_files;
    CPrompter& m_prompter;
    SCurrentEvent& m_event;
    std::string m_cardFolder;
    const SCopyControl& m_control;
    std::vector<SVerifiedSource> m_verified;
    SCardCopyResult m_result;
    bool m_diskFull = false;
    int m_nextRunNumber;
};

void CCardCopy::CopyAll(const std::vector<std::string>& names)
{
    const int total = static_cast<int>(names.size());
    for (int done = 0; done < total; ++done) {
        if (m_control.progress)
            m_control.progress(done, total);
        if (m_control.cancelled && m_control.cancelled()) {
            m_result.cancelled = true;
            return;
        }
        // A card pulled out, or a full disk, fails every later file the same way: one message is enough.
        if (!CopyFile(names[static_cast<std::size_t>(done)]) && (m_diskFull || !CardIsThere()))
            return;
    }
    if (m_control.progress)
        m_control.progress(total, total);
}

bool CCardCopy::CopyFile(const std::string& name)
{
    m_prompter.Status("Copying " + name + " from SD Card");
    const std::string source = m_cardFolder + name;
    SPathInfo info;
    int error = m_files.Inspect(source, info);
    CVerifiedCopy copy(m_files, source, m_event.path);
    if (error == 0)
        error = copy.Make();
    if (error != 0) {
        m_diskFull = error == ENOSPC || error == EDQUOT;
        ReportCopyError(error, source,
                        m_event.path + "/" +
                            CopiedLogfileName(m_nextRunNumber, info.modifiedSeconds, m_event.description));
        return false;
    }
    const SRecordingCheck check =
        ScanForRecording(m_files, m_prompter, copy.TemporaryPath(), "ActualDownloadCopycard", kCopyErrorCaption);
    m_result.failed = m_result.failed || check.error != 0;
    const bool recording = check.recording;
    if (!PlaceCopy(copy, source, info, recording))
        return false;
    m_verified.push_back({source, info, copy.PlacedPath()});
    if (recording) {
        // A name listed as hidden by an earlier file must not hide the new recording.
        (void)m_files.SetHidden(copy.PlacedPath(), false);
        m_result.recordings.push_back(copy.PlacedPath());
        return true;
    }
    if (const int hideError = m_files.SetHidden(copy.PlacedPath(), true); hideError != 0)
        m_prompter.Debug(Sprintf("Error %d hiding %s", hideError, copy.PlacedPath().c_str()));
    // The number goes to the next file that holds a recording.
    --m_nextRunNumber;
    return true;
}

int CCardCopy::TakeRunNumber()
{
    return m_nextRunNumber++;
}

void CCardCopy::StoreNextRunNumber() const
{
    (void)WriteSetting(m_context.settings, m_prompter, "global", "next_copysdcard_runnumber",
                       std::to_string(m_nextRunNumber));
}

bool CCardCopy::PlaceCopy(CVerifiedCopy& copy, const std::string& source, const SPathInfo& info, bool recording)
{
    for (;;) {
        const int runNumber = TakeRunNumber();
        const std::string name = CopiedLogfileName(runNumber, info.modifiedSeconds, m_event.description);
        const int error = copy.PlaceAs(recording ? name : EmptyCopyName(name));
        if (error == 0)
            return true;
        // Only a name that is taken already moves on to the next run number; a logfile there is never
        // replaced.
        if (error != EEXIST || runNumber + 1 >= kRunNumberLimit) {
            ReportCopyError(error, source, m_event.path + "/" + name);
            return false;
        }
    }
}

void CCardCopy::ReportCopyError(int error, const std::string& source, const std::string& target)
{
    m_result.failed = true;
    if (error == EEXIST || error == EACCES) {
        m_prompter.Message(Sprintf("This logfile was previously copied.\nPerhaps you have been handling something "
                                   "manually?\n\nCopying\n%s\nto\n%s\n\n\nData will be left on SD card",
                                   source.c_str(), target.c_str()),
                           kCopyErrorCaption, EIcon::Error);
        return;
    }
    m_prompter.Message(Sprintf("Error %d copying logfile from\n%s\nto\n%s\n\n\nData will be left on SD card\n\n%s",
                               error, source.c_str(), target.c_str(), SystemErrorText(error).c_str()),
                       kCopyErrorCaption, EIcon::Error);
}

bool CCardCopy::CardIsThere()
{
    SPathInfo info;
    return m_files.Inspect(m_cardFolder, info) == 0 && info.kind == EPathKind::Folder;
}

bool CCardCopy::DeletionPass()
{
    std::vector<std::string> paths;
    for (const SVerifiedSource& source : m_verified) {
        // Gone already, or changed on the card since its copy was verified: left alone.
        SPathInfo now;
        if (m_files.Inspect(source.path, now) != 0 || now.size != source.info.size ||
            now.modifiedSeconds != source.info.modifiedSeconds)
            continue;
        m_prompter.Status("REMOVING " + source.path.substr(m_cardFolder.size()) + " from SD Card");
        paths.push_back(source.path);
    }
    const std::vector<int> errors = m_files.DeleteFiles(paths);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (errors[i] == 0)
            continue;
        const EAnswer answer = m_prompter.Ask(
            Sprintf("WARNING: Your SD Card may be WRITE PROTECTED.  This is preventing the program from deleting the "
                    "logfiles it's already copied.  Please remove the SD Card and move the tiny slide switch on the "
                    "side AWAY from the 'Locked' position.  Then re-insert the card and press OK.\n\nThere might be "
                    "something else wrong with your SD Card.  If you want to quit trying this right now, press the "
                    "CANCEL button.  Be aware that, if you press CANCEL, then next time you copy logfiles from this "
                    "card, you will get duplicates of the ones that couldn't be deleted just now.\n\n(The actual "
                    "error encountered was #%d removing logfile\n%s\nfrom SD card.)",
                    errors[i], paths[i].c_str()),
            "SD Card Remove File Error", EButtons::OkCancel, EAnswer::Cancel, EIcon::Warning);
        return answer != EAnswer::Ok;
    }
    return true;
}

void CCardCopy::DeleteCopiedFiles()
{
    // The copies go to the disk all at once, which lets the disk take them in one stream; a card file
    // is only deleted once its copy is there for good.
    std::vector<std::string> copies;
    for (const SVerifiedSource& source : m_verified)
        copies.push_back(source.copy);
    if (copies.empty())
        return;
    if (const int error = MakeDurable(m_files, copies, m_event.path); error != 0) {
        ReportCopyError(error, m_cardFolder, m_event.path);
        return;
    }
    // OK on the warning goes through the files again; those deleted already are gone.
    while (!DeletionPass()) {
    }
}

void CCardCopy::ShowSummary() const
{
    const int count = static_cast<int>(m_result.recordings.size());
    m_prompter.Message(count == 0 ? std::string("The SD Card did NOT have any actual logfile recordings.")
                                  : Sprintf("Successfully copied %d Logfiles.", count),
                       "SD Card Copy", EIcon::Information);
}

std::vector<std::string> CardLogfileNames(CFileSystem& files, const std::string& folder)
{
    std::vector<SFolderEntry> entries;
    (void)files.List(folder, entries);
    std::vector<std::string> names;
    for (const SFolderEntry& entry : entries) {
        if (entry.kind == EPathKind::File && MatchesPattern(entry.name, kCardLogfilePattern))
            names.push_back(entry.name);
    }
    return names;
}

// A copy that an error stopped before its first file.
SCardCopyResult StoppedByError()
{
    SCardCopyResult result;
    result.failed = true;
    return result;
}

// Makes the event folder, and the data folder above it, when they are missing.
int MakeEventFolder(SCollectContext& context, const std::string& path)
{
    int error = context.files.MakeFolder(path);
    if (error == ENOENT) {
        error = context.files.MakeFolder(context.dataRoot);
        if (error == 0 || error == EEXIST)
            error = context.files.MakeFolder(path);
    }
    return error == EEXIST ? 0 : error;
}

} // namespace

std::string CardFolder(const CIniFile& settings)
{
    return FolderWithSlash(settings.GetString("communications", "sdcardpath", ""));
}

std::string FolderWithSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

bool CardHasLogfiles(CFileSystem& files, const std::string& folder)
{
    return !CardLogfileNames(files, folder).empty();
}

SCardCopyResult ActualDownloadCopycard(SCollectContext& context, SCurrentEvent& event, const std::string& mediaFolder,
                                       ECopyCaller caller, const EventChooser& chooseEvent, const SCopyControl& control)
{
    const std::string cardFolder = FolderWithSlash(mediaFolder);
    context.prompter.Debug("LOG LOCATION=" + cardFolder);
    if (cardFolder.empty()) {
        context.prompter.Message("No SD Card location is set up yet.\n\nPlease run the SD Card Setup Wizard from the "
                                 "'Download' menu.",
                                 "Copying logfiles to PC", EIcon::Warning);
        return {};
    }
    SPathInfo dash;
    if (context.files.Inspect(cardFolder + kDashFolder, dash) == 0 && dash.kind == EPathKind::Folder) {
        CopyDashFolder(context, cardFolder);
        return {};
    }
    if (caller == ECopyCaller::DeviceArrival)
        return {};
    const std::vector<std::string> names = CardLogfileNames(context.files, cardFolder);
    if (names.empty()) {
        context.prompter.Message("No logfiles found on this media.\n\nTo try this SD Card / USB drive again,\nplease "
                                 "remove and re-insert it",
                                 "Copying logfiles to PC", EIcon::Information);
        return {};
    }
    if (caller == ECopyCaller::Command) {
        const std::optional<SEventChoice> choice = chooseEvent();
        if (!choice)
            return {};
        if (!StartCopyEvent(context, event, *choice))
            return StoppedByError();
    }
    if (const int error = MakeEventFolder(context, event.path); error != 0) {
        context.prompter.Message(Sprintf("Error %d creating event folder\n%s\n%s\n\n\nData will be left on SD card",
                                         error, SystemErrorText(error).c_str(), event.path.c_str()),
                                 kCopyErrorCaption, EIcon::Error);
        return StoppedByError();
    }
    CCardCopy copy(context, event, cardFolder, control);
    copy.CopyAll(names);
    copy.StoreNextRunNumber();
    copy.DeleteCopiedFiles();
    copy.ShowSummary();
    return copy.TakeResult();
}

} // namespace rlx
