/*
 * Carries out the event browser's deletions and renames on disk, and brings the browser's
 * SEventItem up to date after a rename. Deletions ask first, twice for an event, and recurse
 * through folders with DeleteFolderTree, stopping at the first error. Renames use RenameNoReplace,
 * so an existing file or folder is never overwritten. Each failure is reported through the
 * prompter with the system's error text and returns false before the item is touched.
 */
#include "collect/event_edit.h"

#include "collect/event_choice.h"
#include "collect/event_tree.h"
#include "collect/run_name.h"
#include "core/text.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/prompter.h"

#include <cerrno>
#include <vector>

namespace rlx {

namespace {

constexpr const char* kBrowserCaption = "EventBrowser";
// The comment is tried as given and then in eight retry forms, nine names in all.
constexpr int kLastRenameAttempt = 9;
// Folders inside an event deeper than this are not a racer's; deleting stops there.
constexpr int kDeepestDeletion = 16;

// Deletes everything in a folder and the folder itself, links as links.
int DeleteFolderTree(CFileSystem& files, const std::string& folder, int depth)
{
    // Depth 0 is the event folder itself, so 17 levels are entered before ELOOP. The error ends
    // the whole delete, and whatever was already deleted stays gone.
    if (depth > kDeepestDeletion)
        return ELOOP;
    std::vector<SFolderEntry> entries;
    if (const int error = files.List(folder, entries); error != 0)
        return error;
    // Only entries listed as Folder are entered; every other kind is removed with DeleteFile.
    for (const SFolderEntry& entry : entries) {
        const std::string path = folder + "/" + entry.name;
        const int error =
            entry.kind == EPathKind::Folder ? DeleteFolderTree(files, path, depth + 1) : files.DeleteFile(path);
        if (error != 0)
            return error;
    }
    // The folder is removed last, once it is empty. Any earlier error returns before this point,
    // so the folder remains.
    return files.RemoveFolder(folder);
}

} // namespace

bool DeleteLogfileItem(CFileSystem& files, CPrompter& prompter, const SEventItem& item)
{
    const std::string path = item.Path();
    // The default answer is No, so anything but an explicit Yes leaves the file.
    if (prompter.Ask("Are you sure you want to delete logfile\n" + path, kBrowserCaption, EButtons::YesNo,
                     EAnswer::No) != EAnswer::Yes)
        return false;
    if (const int error = files.DeleteFile(path); error != 0) {
        prompter.Message(
            Sprintf("Error %d deleting logfile\n%s\n%s", error, path.c_str(), SystemErrorText(error).c_str()),
            kBrowserCaption, EIcon::Error);
        return false;
    }
    return true;
}

bool DeleteEventItem(CFileSystem& files, CPrompter& prompter, const SEventItem& item)
{
    const std::string path = item.Path();
    // Both answers must be Yes, and the second question is only asked after a Yes to the first.
    if (prompter.Ask("Are you sure you want to delete event\n" + path, kBrowserCaption, EButtons::YesNo, EAnswer::No) !=
            EAnswer::Yes ||
        prompter.Ask("Are you REALLY sure you want to delete this event\nAND ALL LOGFILES (RUNS) WITHIN THIS EVENT?",
                     kBrowserCaption, EButtons::YesNo, EAnswer::No) != EAnswer::Yes)
        return false;
    SPathInfo info;
    // The path is inspected rather than assumed to be a folder. Anything not reported as a folder
    // is removed as a single entry with DeleteFile.
    int error = files.Inspect(path, info);
    if (error == 0)
        error = info.kind == EPathKind::Folder ? DeleteFolderTree(files, path, 0) : files.DeleteFile(path);
    if (error != 0) {
        prompter.Message(
            Sprintf("Error %d deleting event\n%s\n%s", error, path.c_str(), SystemErrorText(error).c_str()),
            kBrowserCaption, EIcon::Error);
        return false;
    }
    return true;
}

bool RenameRunItem(CFileSystem& files, CPrompter& prompter, SEventItem& item, int runNumber, const std::string& comment)
{
    const SRunName& run = item.run;
    const std::string oldPath = item.Path();
    // tried carries forward, so each retry builds on the previous attempt's comment rather than
    // the original.
    std::string tried = comment;
    std::string newName;
    int error = 0;
    for (int attempt = 1; attempt <= kLastRenameAttempt; ++attempt) {
        if (attempt > 1)
            tried = RetryComment(tried, attempt);
        // Only the run number and comment change; the time stamp and event name come from the
        // item's parsed run.
        newName = ConventionalName(runNumber, run.timeStamp, tried, run.eventName);
        // Keeping the name it has is no collision.
        error = newName == item.name ? 0 : files.RenameNoReplace(oldPath, item.folder + "/" + newName);
        // Any error, not only a taken name, moves on to the next attempt, and the last attempt's
        // error is the one reported.
        if (error == 0)
            break;
    }
    if (error != 0) {
        const std::string newPath = item.folder + "/" + newName;
        // EEXIST or EACCES after the last attempt is reported as all nine names being taken; any
        // other error shows both paths.
        if (error == EEXIST || error == EACCES)
            prompter.Message("The logfile rename has been aborted.\n\nThere are already nine logfiles with the same "
                             "run number, date/time stamp, and comment.",
                             "Rename Logfile Aborted", EIcon::Error);
        else
            prompter.Message(Sprintf("ERROR!  Perhaps this run and comment already exist...\n\nError %d renaming "
                                     "logfile from\n%s\nto\n%s\n%s",
                                     error, oldPath.c_str(), newPath.c_str(), SystemErrorText(error).c_str()),
                             "Rename Logfile Error", EIcon::Error);
        return false;
    }
    item.name = newName;
    item.run.runNumber = runNumber;
    item.run.comment = tried;
    // run refers to item.run, whose timeStamp and eventName are not changed above, so reading them
    // after the assignments is unaffected. The new sort key lets the caller call SortEventItems.
    item.run.sortKey = RunSortKey(runNumber, run.timeStamp, tried, run.eventName);
    item.sortKey = item.run.sortKey;
    item.text = ConventionalDisplayText(runNumber, run.timeStamp, tried);
    item.run.displayText = item.text;
    return true;
}

std::string DashEventUserName(const std::string& folderName)
{
    const std::size_t dollar = folderName.find('$');
    // The text after the first '$', so "a$b$c" gives "b$c".
    return dollar == std::string::npos ? std::string() : folderName.substr(dollar + 1);
}

bool RenameDashEventItem(CFileSystem& files, CPrompter& prompter, SEventItem& item, const std::string& userName)
{
    // With no '$', one is appended followed by the user name. Otherwise everything after the first
    // '$' is replaced and the part before it kept. An empty userName leaves the name ending in
    // '$'.
    const std::size_t dollar = item.name.find('$');
    const std::string newName =
        dollar == std::string::npos ? item.name + "$" + userName : item.name.substr(0, dollar + 1) + userName;
    if (const std::optional<std::string> problem = EventNameProblem(newName);
        problem || userName.find('/') != std::string::npos) {
        prompter.Message(problem.value_or("An event name can not contain the character '/'."), "Error", EIcon::Warning);
        return false;
    }
    // item.folder is the event folder itself, so only its last element is renamed. With no '/',
    // npos + 1 wraps to 0 and the new folder is just the new name.
    const std::size_t slash = item.folder.rfind('/');
    const std::string newFolder = item.folder.substr(0, slash + 1) + newName;
    // An existing folder of the new name makes this fail instead of being replaced.
    if (const int error = files.RenameNoReplace(item.folder, newFolder); error != 0) {
        prompter.Message(Sprintf("Sorry, failed to change event name\n\n%s", SystemErrorText(error).c_str()), "Error",
                         EIcon::Error);
        return false;
    }
    // Updated only after the rename succeeded; the browser text and sort key become the full
    // folder name, '$' included.
    item.folder = newFolder;
    item.name = newName;
    item.text = newName;
    item.sortKey = newName;
    return true;
}

} // namespace rlx
