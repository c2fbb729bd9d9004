/*
 * Carries out three file commands, each talking to the user through the prompter: deleting the
 * current run from a logfile, deleting a logfile, and renaming one. Each returns true only when
 * its file operation succeeded. A No, a Cancel or a failed step returns false. Most failures show
 * a message first, but a refused DeleteLogfile and a failed DeleteSession return without one.
 */
#include "logfile/logfile_file_commands.h"

#include "core/text.h"
#include "logfile/logfile.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "platform/prompter.h"

#include <cerrno>

namespace rlx {

bool DeleteRun(CLgvLogfile& logfile, const std::string& path, CPrompter& prompter)
{
    constexpr const char* kCaption = "Delete Run";
    const std::int32_t session = logfile.GetCurrentSession();
    // The default answer is No, so a prompter that takes defaults, such as the console one without
    // answerYes, aborts the delete.
    const EAnswer answer =
        prompter.Ask(Sprintf("Are you sure you want to\ndelete run %d from logfile\n%s ?", session, path.c_str()),
                     kCaption, EButtons::YesNo, EAnswer::No);
    if (answer != EAnswer::Yes) {
        prompter.Message("Delete Aborted...\nNothing done.", kCaption, EIcon::Information);
        return false;
    }
    // The file is opened for reading and writing and passed to DeleteSession; CFile's destructor
    // closes it when DeleteRun returns.
    CFile file;
    if (!file.Open(path, CFile::EMode::ReadWrite)) {
        prompter.Message(Sprintf("Unable to open file before delete,\n error %d", file.LastError()), kCaption,
                         EIcon::Error);
        return false;
    }
    // Any non-zero result of DeleteSession counts as success; no message is shown here when it
    // returns zero.
    return logfile.DeleteSession(file, session) != 0;
}

bool DeleteLogfile(const std::string& chosenPath, const std::string& documentPath, CPrompter& prompter,
                   const std::function<void()>& closeDocument)
{
    const EAnswer answer =
        prompter.Ask("Are you sure you want to delete Logfile?", "Delete Logfile", EButtons::YesNoCancel, EAnswer::Yes);
    // None means the prompter gave no answer at all; No and Cancel both end quietly at the next
    // check.
    if (answer == EAnswer::None) {
        prompter.Message("Unable to confirm delete of logfile", "Delete Logfile", EIcon::Error);
        return false;
    }
    if (answer != EAnswer::Yes)
        return false;
    // When the chosen file is the one the document shows, the document is closed first, so it is
    // not left open on a file that is gone.
    if (IsSameFile(chosenPath, documentPath))
        closeDocument();
    if (DeleteFile(chosenPath))
        return true;
    prompter.Message(Sprintf("Error %d deleting logfile", errno), "Delete Logfile Error", EIcon::Error);
    return false;
}

bool RenameLogfile(const std::string& oldPath, const std::string& newPath, CPrompter& prompter)
{
    if (RenameFile(oldPath, newPath))
        return true;
    // The message tells the user the data stays under the old path.
    prompter.Message(Sprintf("Error %d renaming logfile from\n%s\nto\n%sData will be left in\n%s", errno,
                             oldPath.c_str(), newPath.c_str(), oldPath.c_str()),
                     "Rename Logfile Error", EIcon::Error);
    return false;
}

} // namespace rlx
