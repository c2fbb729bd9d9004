#include "core/document_dialogs.h"

#include "core/logfile_type.h"
#include "core/text.h"
#include "platform/prompter.h"

#include <string>
#include <string_view>

namespace rlx {

namespace {

std::string_view DialogCaption(EDocumentDialog dialog)
{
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
    prompter.Message("Haven't coded EXPORT for Standard Chronova yet!", "OnExport", EIcon::Information);
}

// The family name the dialogs of a type carry; empty for a type without dialogs.
std::string_view FamilyName(std::int32_t typeCode)
{
    switch (typeCode) {
    case TypeCode(ELogfileType::Drag):
        return "Drag/Sportsman";
    case TypeCode(ELogfileType::DragPro):
        return "Zav Iror";
    case TypeCode(ELogfileType::Veltrix):
        return "Veltrix";
    case TypeCode(ELogfileType::Runlogix):
        return "Runlogix";
    default:
        return {};
    }
}

std::string DialogName(EDocumentDialog dialog, std::int32_t typeCode)
{
    const std::string family(FamilyName(typeCode));
    // One Runlogix sheet serves as logfile notes and run notes.
    if (typeCode == TypeCode(ELogfileType::Runlogix) && dialog != EDocumentDialog::Export)
        return "Runlogix Combined Logfile and Run Notes";
    switch (dialog) {
    case EDocumentDialog::LogfileNotes:
        return family + " Logfile Notes";
    case EDocumentDialog::RunNotes:
        return family + " Run Notes";
    case EDocumentDialog::Export:
        break;
    }
    return family + " Export";
}

} // namespace

void ShowDocumentDialog(EDocumentDialog dialog, std::int32_t typeCode, CPrompter& prompter)
{
    constexpr std::int32_t kFirstStandardCode = 1;
    if (typeCode >= kFirstStandardCode && typeCode <= TypeCode(ELogfileType::Standard)) {
        TellStandardHasNone(dialog, prompter);
        return;
    }
    if (FamilyName(typeCode).empty()) {
        prompter.Message(kUnknownLogfileTypeText, DialogCaption(dialog), EIcon::Error);
        return;
    }
    prompter.Message(
        Sprintf("The %s window is not available in this version yet.", DialogName(dialog, typeCode).c_str()),
        DialogCaption(dialog), EIcon::Information);
}

} // namespace rlx
