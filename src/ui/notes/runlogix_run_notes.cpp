/*
 * Reads the run notes block from the editor, not from the open file, and shows it in a single
 * three-column form. On save the form's changes are written into a copy of that block; only a copy
 * that differs is written into the file by the editor, after which the document reopens all
 * logfiles.
 */
#include "ui/notes/runlogix_run_notes.h"

#include "logfile/logfile_capabilities.h"
#include "ui/doc.h"
#include "ui/notes/notes_form.h"

namespace rlx::ui {

namespace {

constexpr int kFieldColumns = 3;

} // namespace

CRunlogixRunNotes::CRunlogixRunNotes(CLgvDoc& document, CLgvRunNotesEditor& editor, CPrompter& prompter,
                                     QWidget* parent)
    : CNotesDialog(document, prompter, QStringLiteral("Runlogix Combined Logfile and Run Notes"),
                   "Runlogix Run Notes Error", parent),
      m_editor(editor)
{
}

bool CRunlogixRunNotes::ReadNotes(CFile& /*file*/)
{
    // A logfile without a run notes block shows the fields of a default block.
    m_read = m_editor.GetRunNotesBlock().value_or(RunNotesBlock{});
    AddNote(QStringLiteral("For Runlogix, Logfile and Run notes are the same!"));
    AddPage(new CNotesForm(NamedRunNotesFields(), m_read, kFieldColumns), QStringLiteral("Run Notes"));
    return true;
}

bool CRunlogixRunNotes::SaveNotes(CFile& file)
{
    RunNotesBlock changed = m_read;
    WriteChanges(changed);
    // Nothing edited writes nothing, and still counts as saved so the dialog closes.
    if (changed == m_read)
        return true;
    if (!m_editor.WriteRunNotes(file, changed))
        return false;
    Document().PostReopenAllLogfiles();
    return true;
}

} // namespace rlx::ui
