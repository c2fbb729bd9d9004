#include "core/old_logfile_transfer.h"

#include "core/ini_file.h"
#include "core/text.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "platform/prompter.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace rlx {

namespace {

constexpr const char* kTransferCaption = "Runlogix Transferring Logfiles";

// The names of a folder's logfiles (names ending in ".log" in any letter case), sorted. A folder that
// does not exist holds none; any other failure to read it is kept as its error number.
struct SLogfileListing {
    std::vector<std::string> names;
    int error = 0;
};

bool HasLogExtension(const std::string& name)
{
    return EqualsNoCase(std::filesystem::path(name).extension().string(), ".log");
}

int FolderReadError(const std::string& folder)
{
    std::error_code error;
    const std::filesystem::directory_iterator probe(folder, error);
    if (!error || error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)
        return 0;
    return error.value();
}

SLogfileListing ListLogfiles(const std::string& folder)
{
    SLogfileListing listing;
    for (std::string& name : ListFileNames(folder)) {
        if (HasLogExtension(name))
            listing.names.push_back(std::move(name));
    }
    if (listing.names.empty())
        listing.error = FolderReadError(folder);
    std::sort(listing.names.begin(), listing.names.end());
    return listing;
}

// The cause number a file-system failure is reported with, from the system's error number. A missing
// folder is no failure here: it only means that no older installation left logfiles there.
int FileExceptionCause(int errorNumber)
{
    switch (errorNumber) {
    case ENAMETOOLONG:
    case ELOOP:
        return 3;
    case EMFILE:
    case ENFILE:
        return 4;
    case EACCES:
    case EPERM:
    case EROFS:
        return 5;
    case EBADF:
        return 6;
    case ESPIPE:
        return 9;
    case EIO:
        return 10;
    case ENOSPC:
    case EDQUOT:
        return 13;
    default:
        return 1;
    }
}

void ReportListingFailure(CPrompter& prompter, int errorNumber)
{
    const int cause = FileExceptionCause(errorNumber);
    prompter.Message(Sprintf("Error %d transferring logfiles\n%s", cause, FileExceptionCauseText(cause).data()),
                     kTransferCaption, EIcon::Error);
}

// Copies every file that the target does not hold yet; stops at the first other failure, which it
// reports. Returns how many files were copied.
int CopyLogfiles(CPrompter& prompter, const std::string& folder, const std::vector<std::string>& names,
                 const std::string& target)
{
    int copied = 0;
    for (const std::string& name : names) {
        const std::string sourcePath = folder + "/" + name;
        const std::string targetPath = target + "/" + name;
        if (CopyFileNoOverwrite(sourcePath, targetPath)) {
            ++copied;
            continue;
        }
        const int error = errno;
        if (error == EEXIST)
            continue;
        prompter.Message(Sprintf("Error %ld copying logfile\n%s\nto\n%s\n\n%s", static_cast<long>(error),
                                 sourcePath.c_str(), targetPath.c_str(), SystemErrorText(error).c_str()),
                         kTransferCaption, EIcon::Error);
        break;
    }
    return copied;
}

} // namespace

std::array<SOldLogfileSource, 2> OldLogfileSources(const CIniFile& ini, const std::string& homeFolder)
{
    return {{
        {ini.GetString("transfer", "oldrunlogixfolder", homeFolder + "/Kestronix/Runlogix"), "Old Runlogix Logfiles",
         "Old RUNLOGIX logfiles found.\n\nDo you want me to copy them to the new standard location?  If you do, they "
         "will be copied to the event folder called 'Old Runlogix Logfiles'.",
         "Transfer of old Runlogix logfiles COMPLETE"},
        {ini.GetString("transfer", "oldveltrixfolder", homeFolder + "/Kestronix/Veltrix"), "Old Veltrix Logfiles",
         "Old VELTRIX/CHRONOVA logfiles found.\n\nDo you want me to copy them to the new standard location?  If you "
         "do, they will be copied to the event folder called 'Old Veltrix Logfiles'.",
         "Transfer of old Veltrix logfiles COMPLETE"},
    }};
}

void TransferOldLogfiles(CPrompter& prompter, std::span<const SOldLogfileSource> sources,
                         const std::string& eventsFolder)
{
    // One wait cursor for the whole transfer, ended whatever happened, so that a second Yes or a
    // transfer that copied nothing never leaves it behind.
    std::unique_ptr<CWaitCursor> waitCursor;
    int copiedInAll = 0;
    for (const SOldLogfileSource& source : sources) {
        const SLogfileListing old = ListLogfiles(source.folder);
        if (old.error != 0) {
            ReportListingFailure(prompter, old.error);
            continue;
        }
        if (old.names.empty())
            continue;
        const std::string target = eventsFolder + "/" + std::string(source.eventName);
        const SLogfileListing existing = ListLogfiles(target);
        if (existing.error != 0) {
            ReportListingFailure(prompter, existing.error);
            continue;
        }
        if (!existing.names.empty())
            continue;
        if (prompter.Ask(source.question, "Look for old logfiles", EButtons::YesNo, EAnswer::Yes) != EAnswer::Yes)
            continue;
        if (!waitCursor)
            waitCursor = std::make_unique<CWaitCursor>(prompter);
        prompter.Status("Transferring Old Logfiles...");
        // A folder that cannot be made shows up as the first copy's failure, with the system's reason.
        (void)MakeFolders(target);
        const int copied = CopyLogfiles(prompter, source.folder, old.names, target);
        if (copied > 0)
            prompter.Message(source.completion, kTransferCaption, EIcon::Information);
        copiedInAll += copied;
    }
    waitCursor.reset();
    if (copiedInAll > 0)
        prompter.Status("Transferring of Old Logfiles COMPLETE.");
}

std::string_view FileExceptionCauseText(int cause)
{
    switch (cause) {
    case 0:
        return "No error occurred.";
    case 1:
        return "An unspecified error occurred.";
    case 2:
        return "The file could not be located.";
    case 3:
        return "All or part of the path is invalid.";
    case 4:
        return "The permitted number of open files was exceeded.";
    case 5:
        return "The file could not be accessed.";
    case 6:
        return "There was an attempt to use an invalid file handle.";
    case 7:
        return "The current working directory cannot be removed.";
    case 8:
        return "There are no more directory entries.";
    case 9:
        return "There was an error trying to set the file pointer.";
    case 10:
        return "There was a hardware error.";
    case 11:
        return "SHARE.EXE was not loaded, or a shared region was locked.";
    case 12:
        return "There was an attempt to lock a region that was already locked.";
    case 13:
        return "The disk is full.";
    case 14:
        return "The end of file was reached.";
    default:
        return "Unknown File Exception";
    }
}

} // namespace rlx
