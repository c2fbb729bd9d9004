/*
 * Decides whether a logfile type code offers the logfile-notes, run-notes and export dialogs, and
 * tells the user through the prompter why not when it does not. Standard Chronova codes are tested
 * first, then the list of types that have the dialogs; any other code gets the unknown-type
 * message under a caption chosen for the dialog asked for.
 */
#include "core/document_dialogs.h"

#include "core/logfile_type.h"
#include "platform/prompter.h"

#include <string_view>

namespace rlx {

namespace {

std::string_view DialogCaption(EDocumentDialog dialog)
{
    // Export, and any value outside the enumerators, leave the switch and get "OnExport".
    switch (dialog) {
    case EDocumentDialog::LogfileNotes:
        return "OnLogfileNotes";
    case EDocumentDialog::RunNotes:
        return "OnRunNotes";
    case EDocumentDialog::Export:
        break;
    }
    return "OnExport";
}

// The Standard Chronova edition never had these dialogs.
void TellStandardHasNone(EDocumentDialog dialog, CPrompter& prompter)
{
    switch (dialog) {
    case EDocumentDialog::LogfileNotes:
        prompter.Message("Logfile notes for Standard Chronova not yet coded!", "OnLogfileNotes", EIcon::Information);
        return;
    case EDocumentDialog::RunNotes:
        prompter.Message("Run/Session notes for Standard Chronova not yet coded!", "OnLogfileNotes",
                         EIcon::Information);
        return;
    case EDocumentDialog::Export:
        break;
    }
    prompter.Message("Haven't coded EXPORT for Standard Chronova yet!", "OnExport", EIcon::Error);
}

bool HasDialogs(std::int32_t typeCode)
{
    return typeCode == TypeCode(ELogfileType::Drag) || typeCode == TypeCode(ELogfileType::DragPro) ||
           typeCode == TypeCode(ELogfileType::Veltrix) || typeCode == TypeCode(ELogfileType::Runlogix);
}

} // namespace

bool HasDocumentDialog(EDocumentDialog dialog, std::int32_t typeCode, CPrompter& prompter)
{
    constexpr std::int32_t kFirstStandardCode = 1;
    // Every code from 1 up to Standard's code is answered as Standard before the list of known
    // types is consulted; 0 and negative codes go on to that list and, not being in it, get the
    // unknown-type message.
    if (typeCode >= kFirstStandardCode && typeCode <= TypeCode(ELogfileType::Standard)) {
        TellStandardHasNone(dialog, prompter);
        return false;
    }
    if (!HasDialogs(typeCode)) {
        prompter.Message(kUnknownLogfileTypeText, DialogCaption(dialog), EIcon::Error);
        return false;
    }
    return true;
}

} // namespace rlx
