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

// Whether the logfile type has the dialog. For the Standard Chronova edition, which never had these
// dialogs, and for a type this program does not know, the user is told and the answer is false.
[[nodiscard]] bool HasDocumentDialog(EDocumentDialog dialog, std::int32_t typeCode, CPrompter& prompter);

} // namespace rlx
