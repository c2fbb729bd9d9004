/*
 * Opens a logfile for reading and writing for a notes dialog. Before a save, it checks that the
 * path still names the file that was opened. Each failure is reported through the prompter under
 * the dialog's caption.
 */
#include "logfile/notes_file.h"

#include "core/text.h"
#include "platform/prompter.h"

#include <cerrno>

namespace rlx {

std::string NotesOpenFailureText(int errorNumber, std::string_view path)
{
    // All three errors are shown as write-protection because the file is always opened for
    // writing; e.g. a file on a read-only filesystem gives EROFS.
    if (errorNumber == EACCES || errorNumber == EPERM || errorNumber == EROFS)
        return "Logfile is write-protected.  Notes can not be viewed or changed.";
    return Sprintf("Error %d closing logfile\n%s", errorNumber, std::string(path).c_str());
}

CNotesFile::CNotesFile(std::string path, std::string caption, CPrompter& prompter)
    : m_path(std::move(path)), m_caption(std::move(caption)), m_prompter(prompter)
{
}

bool CNotesFile::Open()
{
    if (m_file.Open(m_path, CFile::EMode::ReadWrite))
        return true;
    m_prompter.Message(NotesOpenFailureText(m_file.LastError(), m_path), m_caption, EIcon::Error);
    return false;
}

bool CNotesFile::IsStillTheLogfile()
{
    // IsFileAt compares the device and inode of the open descriptor with those of whatever the
    // path names now. So a delete, rename or replacement after Open lands in the message below,
    // and so does a file that was never opened.
    if (m_file.IsFileAt(m_path))
        return true;
    m_prompter.Message(Sprintf("The logfile\n%s\nwas deleted or replaced while its notes were open.\nThe notes were "
                               "not saved.",
                               m_path.c_str()),
                       m_caption, EIcon::Error);
    return false;
}

} // namespace rlx
