/*
 * Notes dialogs for Veltrix and Chronova logfiles, built on CNotesDialog. Each concrete class only
 * supplies an SKind: the title, the family named in error captions, which block it edits, and
 * whether readings get a page of their own. The shared base reads the raw notes block into m_read
 * and lays out form pages over it. On save it writes the form changes into a copy of m_read and
 * stores that copy through CLgvNotesBlocks.
 */
#include "ui/notes/legacy_notes_dialogs.h"

#include "logfile/logfile.h"
#include "ui/doc.h"
#include "ui/notes/notes_form.h"

namespace rlx::ui {

namespace {

using EBlock = CLgvNotesBlocks::EBlock;

// Column counts handed to CNotesForm: three for notes fields, and four for the separate Readings
// page.
constexpr int kFieldColumns = 3;
constexpr int kReadingColumns = 4;

// Family "Veltrix" with a run block, for example, gives "Veltrix Run Notes Error".
std::string ErrorCaption(const char* family, EBlock block)
{
    return std::string(family) + (block == EBlock::Logfile ? " Logfile Notes Error" : " Run Notes Error");
}

} // namespace

CLegacyNotesDialog::CLegacyNotesDialog(CLgvDoc& document, CLgvNotesBlocks& blocks, CPrompter& prompter,
                                       const SKind& kind, QWidget* parent)
    : CNotesDialog(document, prompter, QString::fromUtf8(kind.title), ErrorCaption(kind.errorFamily, kind.block),
                   parent),
      m_blocks(blocks), m_kind(kind)
{
    // Turns on the save prompt for leaving the dialog while it is changed.
    AskBeforeLeaving();
}

bool CLegacyNotesDialog::ReadNotes(CFile& file)
{
    // A logfile or run without a notes block gets NotesBlockSize bytes, all zero, instead of a
    // failure; that is why this method always returns true.
    m_read = m_blocks.ReadNotesBlock(file, m_kind.block)
                 .value_or(std::vector<std::uint8_t>(m_blocks.NotesBlockSize(m_kind.block)));
    if (m_kind.block == EBlock::Logfile)
        AddLogfileNotesPage();
    else
        AddRunNotesPages(m_kind.readingsPage);
    return true;
}

void CLegacyNotesDialog::AddLogfileNotesPage()
{
    const CLgvLogfile* logfile = Document().GetLogfile();
    // With no logfile the note reads "0 Run(s)".
    AddNote(QStringLiteral("%1 Run(s)").arg(logfile ? logfile->GetSessionCount() : 0));
    AddPage(new CNotesForm(m_blocks.LogfileNotesFields(), m_read, kFieldColumns), QStringLiteral("Logfile Notes"));
}

void CLegacyNotesDialog::AddRunNotesPages(bool readingsPage)
{
    // Only CVeltrixRunNotes sets readingsPage. The named fields then go on a three-column page and
    // the readings on a four-column page of their own.
    if (readingsPage) {
        AddPage(new CNotesForm(NamedRunNotesFields(), m_read, kFieldColumns), QStringLiteral("Run Notes"));
        AddPage(new CNotesForm(m_blocks.RunNotesReadings(), m_read, kReadingColumns), QStringLiteral("Readings"));
        return;
    }
    // Otherwise the named fields and the readings are joined, named fields first, on one
    // three-column page.
    std::vector<SNamedRunNotesField> fields(NamedRunNotesFields().begin(), NamedRunNotesFields().end());
    fields.insert(fields.end(), m_blocks.RunNotesReadings().begin(), m_blocks.RunNotesReadings().end());
    AddPage(new CNotesForm(fields, m_read, kFieldColumns), QStringLiteral("Run Notes"));
}

bool CLegacyNotesDialog::SaveNotes(CFile& file)
{
    // Changes go into a copy, so a failed save leaves m_read holding the block as last read or
    // saved, and the next save starts from that again.
    std::vector<std::uint8_t> changed = m_read;
    WriteChanges(changed);
    if (!m_blocks.SaveNotesBlock(file, m_kind.block, changed))
        return false;
    m_read = std::move(changed);
    return true;
}

// Leaving readingsPage out of the braces gives false.
CVeltrixLogfileNotes::CVeltrixLogfileNotes(CLgvDoc& document, CLgvNotesBlocks& blocks, CPrompter& prompter,
                                           QWidget* parent)
    : CLegacyNotesDialog(document, blocks, prompter, {"Veltrix Logfile Notes", "Veltrix", EBlock::Logfile}, parent)
{
}

CVeltrixRunNotes::CVeltrixRunNotes(CLgvDoc& document, CLgvNotesBlocks& blocks, CPrompter& prompter, QWidget* parent)
    : CLegacyNotesDialog(document, blocks, prompter, {"Veltrix Run Notes", "Veltrix", EBlock::Run, true}, parent)
{
}

CProDragLogfileNotes::CProDragLogfileNotes(CLgvDoc& document, CLgvNotesBlocks& blocks, CPrompter& prompter,
                                           QWidget* parent)
    : CLegacyNotesDialog(document, blocks, prompter, {"Chronova Zav Iror Logfile Notes", "Zav Iror", EBlock::Logfile},
                         parent)
{
}

// The Chronova run notes leave readingsPage false, so all their fields share a single page.
CProDragRunNotes::CProDragRunNotes(CLgvDoc& document, CLgvNotesBlocks& blocks, CPrompter& prompter, QWidget* parent)
    : CLegacyNotesDialog(document, blocks, prompter, {"Chronova Zav Iror Run Notes", "Zav Iror", EBlock::Run}, parent)
{
}

CSportsmanLogfileNotes::CSportsmanLogfileNotes(CLgvDoc& document, CLgvNotesBlocks& blocks, CPrompter& prompter,
                                               QWidget* parent)
    : CLegacyNotesDialog(document, blocks, prompter,
                         {"Chronova Sportsman Drag Logfile Notes", "Sportsman", EBlock::Logfile}, parent)
{
}

CSportsmanRunNotes::CSportsmanRunNotes(CLgvDoc& document, CLgvNotesBlocks& blocks, CPrompter& prompter, QWidget* parent)
    : CLegacyNotesDialog(document, blocks, prompter, {"Chronova Sportsman Drag Run Notes", "Sportsman", EBlock::Run},
                         parent)
{
}

} // namespace rlx::ui
