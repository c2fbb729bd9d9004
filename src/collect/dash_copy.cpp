/*
 * Collects a dash display's logfiles from a drive into event folders under the data root.
 * CopyDashFolder gives each subfolder of the drive's dash folder to one CDashCopy. That object
 * copies every "*.log" file through a CVerifiedCopy and scans the temporary copy for a recording.
 * It then places the copy under its own name or a numbered duplicate, and hides it when it holds
 * no recording. The card file is deleted only after the placed copy is made durable. Recordings
 * are counted across all events for the closing message.
 */
#include "collect/dash_copy.h"

#include "collect/collect_context.h"
#include "collect/file_pattern.h"
#include "collect/recording_check.h"
#include "collect/run_name.h"
#include "collect/verified_copy.h"
#include "core/text.h"
#include "platform/file_system.h"
#include "platform/prompter.h"

#include <cerrno>
#include <vector>

namespace rlx {

namespace {

constexpr const char* kScanCaption = "USB Storage Copy Error";
// A dash event holding this many files of one name gives up on the next.
constexpr int kLastDuplicateNumber = 999;

std::vector<SFolderEntry> EntriesOf(CFileSystem& files, const std::string& folder, EPathKind kind)
{
    std::vector<SFolderEntry> entries;
    (void)files.List(folder, entries);
    // Errors from List are ignored, so an unreadable folder gives an empty list.
    std::erase_if(entries, [kind](const SFolderEntry& entry) { return entry.kind != kind; });
    return entries;
}

// "name [n].log" for the n-th file of one name.
std::string DuplicateName(const std::string& name, int number)
{
    // rfind takes the last dot: "run.1.log" with 2 gives "run.1 [2].log", and "run" with no dot
    // gives "run [2]".
    const std::size_t dot = name.rfind('.');
    const std::size_t stem = dot == std::string::npos ? name.size() : dot;
    return name.substr(0, stem) + Sprintf(" [%d]", number) + name.substr(stem);
}

bool MakeFolderWhenMissing(CFileSystem& files, const std::string& path)
{
    const int error = files.MakeFolder(path);
    // EEXIST counts as success, so a folder from an earlier collection is reused.
    return error == 0 || error == EEXIST;
}

class CDashCopy {
public:
    explicit CDashCopy(SCollectContext& context) : m_context(context), m_files(context.files) {}

    void CopyEvent(const std::string& sourceFolder, const std::string& targetFolder);
    int Recordings() const { return m_recordings; }

private:
    void CopyFile(const std::string& source, const std::string& targetFolder, const std::string& name);
    // Gives the copy the file's name, or the first free "name [n].log"; false when none could be had.
    bool Place(CVerifiedCopy& copy, const std::string& name);

    SCollectContext& m_context;
    CFileSystem& m_files;
    int m_recordings = 0;
};

void CDashCopy::CopyEvent(const std::string& sourceFolder, const std::string& targetFolder)
{
    // When the target folder can not be made, the whole event is skipped and its files stay on the
    // drive.
    if (!MakeFolderWhenMissing(m_files, targetFolder))
        return;
    for (const SFolderEntry& file : EntriesOf(m_files, sourceFolder, EPathKind::File)) {
        if (MatchesPattern(file.name, "*.log"))
            CopyFile(sourceFolder + "/" + file.name, targetFolder, file.name);
    }
    (void)m_files.RemoveFolder(sourceFolder); // only when it is empty
}

void CDashCopy::CopyFile(const std::string& source, const std::string& targetFolder, const std::string& name)
{
    const std::string target = targetFolder + "/" + name;
    SPathInfo existing;
    // A target that already exists with equal contents means only the source is left to delete, so
    // no second copy is made.
    if (m_files.Inspect(target, existing) == 0 && CompareFiles(m_files, source, target) == 0) {
        (void)m_files.DeleteFile(source);
        return;
    }
    CVerifiedCopy copy(m_files, source, targetFolder);
    if (const int error = copy.Make(); error != 0) {
        // A failed copy only leaves a debug line, and the source stays on the drive.
        m_context.prompter.Debug(Sprintf("Error %d copying %s: kept on the drive", error, source.c_str()));
        return;
    }
    const bool recording =
        ScanForRecording(m_files, m_context.prompter, copy.TemporaryPath(), "ActualDownloadCopycard", kScanCaption)
            .recording;
    // When no name can be placed, the source is kept.
    if (!Place(copy, recording ? name : EmptyCopyName(name)))
        return;
    if (recording)
        ++m_recordings;
    else
        (void)m_files.SetHidden(copy.PlacedPath(), true);
    // The source is deleted only once its placed copy is durable. A failure here keeps it on the
    // drive.
    if (const int error = MakeDurable(m_files, {copy.PlacedPath()}, targetFolder); error != 0) {
        m_context.prompter.Debug(Sprintf("Error %d writing %s: kept on the drive", error, copy.PlacedPath().c_str()));
        return;
    }
    (void)m_files.DeleteFile(source);
}

bool CDashCopy::Place(CVerifiedCopy& copy, const std::string& name)
{
    // Number 1 is the plain name, so the first duplicate is " [2]". Any error other than EEXIST
    // stops at once.
    for (int number = 1; number <= kLastDuplicateNumber; ++number) {
        const int error = copy.PlaceAs(number == 1 ? name : DuplicateName(name, number));
        if (error == 0)
            return true;
        if (error != EEXIST)
            return false;
    }
    // All 999 names were taken, so the file stays on the drive.
    return false;
}

} // namespace

void CopyDashFolder(SCollectContext& context, const std::string& driveFolder)
{
    CPrompter& prompter = context.prompter;
    const std::string targetBase = context.dataRoot + "/" + kDashEventsFolder;
    // This is reported only as a debug line, and collecting goes on either way.
    prompter.Debug(MakeFolderWhenMissing(context.files, targetBase) ? "Created Path" : "Failed Folder Path");
    const std::string dashFolder = driveFolder + kDashFolder;
    std::vector<SFolderEntry> entries;
    (void)context.files.List(dashFolder, entries);
    // Subfolders and files alike count here. A dash folder holding only loose files skips this
    // message and ends in the "did NOT have any" message.
    if (entries.empty()) {
        prompter.Message("No logfiles found on this media.\n\nTo try this USB Storage again,\nplease remove and "
                         "re-insert it",
                         "Copying USB Storage to PC", EIcon::Information);
    } else {
        CDashCopy copy(context);
        // Only subfolders are events, so loose files in the dash folder are never copied.
        for (const SFolderEntry& event : EntriesOf(context.files, dashFolder, EPathKind::Folder))
            copy.CopyEvent(dashFolder + "/" + event.name, targetBase + "/" + event.name);
        // The count covers recordings only; copies without a recording are left out.
        prompter.Message(copy.Recordings() == 0
                             ? std::string("The USB Storage did NOT have any actual logfile "
                                           "recordings.")
                             : Sprintf("Successfully processed/copied %d Logfiles.", copy.Recordings()),
                         "USB Storage Copy", EIcon::Information);
    }
    (void)context.files.RemoveFolder(dashFolder);
    (void)context.files.RemoveFolder(driveFolder + "Kestronix");
}

} // namespace rlx
