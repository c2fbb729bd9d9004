/*
 * Opens the notes or export dialog that fits the logfile type of a document. RunDocumentDialog
 * first needs a logfile and the consent of HasDocumentDialog. Export then goes by type code to one
 * export dialog class. Notes use the logfile's run notes editor when it has one, for logfile notes
 * and run notes alike. Otherwise they use its notes blocks, with a logfile-notes or run-notes
 * dialog chosen by type. Type codes with no case here show nothing.
 */
#include "ui/document_dialogs.h"

#include "core/logfile_type.h"
#include "logfile/logfile.h"
#include "logfile/logfile_capabilities.h"
#include "ui/doc.h"
#include "ui/export/export_dialog.h"
#include "ui/notes/legacy_notes_dialogs.h"
#include "ui/notes/runlogix_run_notes.h"

namespace rlx::ui {

namespace {

// The dialog is built from the forwarded arguments and shown modally only when Load succeeds; a
// failed load shows nothing.
template <class TDialog, class... TArgs> void RunNotes(TArgs&&... args)
{
    TDialog dialog(std::forward<TArgs>(args)...);
    if (dialog.Load())
        dialog.exec();
}

// The caller has already checked that the document has a logfile before this dereferences it; the
// ending returned by Run is not used here.
template <class TExport> void RunExport(CLgvDoc& document, CPrompter& prompter, QWidget* parent)
{
    TExport dialog(*document.GetLogfile(), document.GetPath(), prompter, parent);
    (void)dialog.Run();
}

// The code is cast to ELogfileType; a code with no case returns without showing any dialog.
void RunExportOfType(std::int32_t typeCode, CLgvDoc& document, CPrompter& prompter, QWidget* parent)
{
    switch (static_cast<ELogfileType>(typeCode)) {
    case ELogfileType::Runlogix:
        RunExport<CRunlogixExport>(document, prompter, parent);
        return;
    case ELogfileType::Veltrix:
        RunExport<CVeltrixExport>(document, prompter, parent);
        return;
    case ELogfileType::DragPro:
        RunExport<CProDragExport>(document, prompter, parent);
        return;
    case ELogfileType::Drag:
        RunExport<CDragExport>(document, prompter, parent);
        return;
    default:
        return;
    }
}

// Both dialog classes take the same arguments; logfileNotes alone picks between them.
template <class TLogfileNotes, class TRunNotes>
void RunLegacyNotesOf(bool logfileNotes, CLgvDoc& document, CLgvNotesBlocks& blocks, CPrompter& prompter,
                      QWidget* parent)
{
    if (logfileNotes)
        RunNotes<TLogfileNotes>(document, blocks, prompter, parent);
    else
        RunNotes<TRunNotes>(document, blocks, prompter, parent);
}

// Only three types have notes-block dialogs; any other code returns without showing one.
void RunLegacyNotes(bool logfileNotes, std::int32_t typeCode, CLgvDoc& document, CLgvNotesBlocks& blocks,
                    CPrompter& prompter, QWidget* parent)
{
    switch (static_cast<ELogfileType>(typeCode)) {
    case ELogfileType::Veltrix:
        RunLegacyNotesOf<CVeltrixLogfileNotes, CVeltrixRunNotes>(logfileNotes, document, blocks, prompter, parent);
        return;
    case ELogfileType::DragPro:
        RunLegacyNotesOf<CProDragLogfileNotes, CProDragRunNotes>(logfileNotes, document, blocks, prompter, parent);
        return;
    case ELogfileType::Drag:
        RunLegacyNotesOf<CSportsmanLogfileNotes, CSportsmanRunNotes>(logfileNotes, document, blocks, prompter, parent);
        return;
    default:
        return;
    }
}

} // namespace

void RunDocumentDialog(EDocumentDialog dialog, CLgvDoc& document, CPrompter& prompter, QWidget* parent)
{
    CLgvLogfile* logfile = document.GetLogfile();
    // Without a logfile nothing is shown, not even the message that the dialog is unavailable.
    if (logfile == nullptr)
        return;
    const std::int32_t typeCode = logfile->GetTypeCode();
    // HasDocumentDialog is handed the prompter, so a type without this dialog is answered there
    // and this returns.
    if (!HasDocumentDialog(dialog, typeCode, prompter))
        return;
    if (dialog == EDocumentDialog::Export) {
        RunExportOfType(typeCode, document, prompter, parent);
        return;
    }
    // One Runlogix sheet serves as logfile notes and run notes.
    if (CLgvRunNotesEditor* editor = logfile->GetRunNotesEditor()) {
        RunNotes<CRunlogixRunNotes>(document, *editor, prompter, parent);
        return;
    }
    // A logfile with neither a run notes editor nor notes blocks gets no notes dialog.
    if (CLgvNotesBlocks* blocks = logfile->GetNotesBlocks())
        RunLegacyNotes(dialog == EDocumentDialog::LogfileNotes, typeCode, document, *blocks, prompter, parent);
}

} // namespace rlx::ui
