#pragma once

#include <cstdint>

namespace rlx {

class CPrompter;

// The dialogs a document opens for its logfile's type.
enum class EDocumentDialog {
    LogfileNotes,
    RunNotes,
    Export,
};

// Opens the dialog of the logfile's type. The notes and export windows of the logfile types are not
// part of this version yet: the user is told so, as for the types that have none.
void ShowDocumentDialog(EDocumentDialog dialog, std::int32_t typeCode, CPrompter& prompter);

} // namespace rlx
