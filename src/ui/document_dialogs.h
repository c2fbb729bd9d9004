#pragma once

#include "core/document_dialogs.h"

class QWidget;

namespace rlx {
class CPrompter;
}

namespace rlx::ui {

class CLgvDoc;

// Runs the notes or export dialog of the document's logfile type modally; a type without it is told so.
void RunDocumentDialog(EDocumentDialog dialog, CLgvDoc& document, CPrompter& prompter, QWidget* parent);

} // namespace rlx::ui
