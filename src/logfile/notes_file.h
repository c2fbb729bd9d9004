#pragma once

#include "platform/file.h"

#include <string>
#include <string_view>

namespace rlx {

class CPrompter;

// What a notes dialog says when the logfile can not be opened for its notes: a file it may not write is
// write-protected, anything else is an error with its number.
[[nodiscard]] std::string NotesOpenFailureText(int errorNumber, std::string_view path);

// The logfile's file, open for reading and writing while a notes dialog shows its notes, so that the
// notes are saved into the very file they were read from.
class CNotesFile {
public:
    // caption: the type's "... Run Notes Error" or "... Logfile Notes Error".
    CNotesFile(std::string path, std::string caption, CPrompter& prompter);

    // False after the message.
    [[nodiscard]] bool Open();
    [[nodiscard]] CFile& File() { return m_file; }
    // Whether the notes may be saved: false after the message when the logfile was deleted, renamed or
    // replaced by another file while its notes were open.
    [[nodiscard]] bool IsStillTheLogfile();
    [[nodiscard]] const std::string& Caption() const { return m_caption; }

private:
    std::string m_path;
    std::string m_caption;
    CPrompter& m_prompter;
    CFile m_file;
};

} // namespace rlx
