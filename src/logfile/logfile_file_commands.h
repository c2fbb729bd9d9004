#pragma once

#include <functional>
#include <string>

namespace rlx {

class CLgvLogfile;
class CPrompter;

// The file commands of a document. The file dialogs that choose a path belong to the window; these
// take the path chosen and do the rest with the user's confirmation.

// "Delete Run": asks, then lets the logfile's type delete its current run from the file at path. True
// when the run was deleted; false when the user said no or after the message why it could not be.
[[nodiscard]] bool DeleteRun(CLgvLogfile& logfile, const std::string& path, CPrompter& prompter);

// "Delete Logfile" of the file at chosenPath, from the document showing documentPath. When the user
// confirms and the chosen file is the document's own, closeDocument is called before the file goes.
// True when the file was deleted.
[[nodiscard]] bool DeleteLogfile(const std::string& chosenPath, const std::string& documentPath, CPrompter& prompter,
                                 const std::function<void()>& closeDocument);

// "Rename Logfile": renames the document's file; false after telling the user why it failed.
[[nodiscard]] bool RenameLogfile(const std::string& oldPath, const std::string& newPath, CPrompter& prompter);

} // namespace rlx
