/*
 * Holds the logfile's notes file open from construction, fills the forms through the subclass's
 * ReadNotes once Load has opened that file, and hands the file to SaveNotes on OK when some form
 * reports a change. Pages and notes are added by the subclass while reading, so Load is needed
 * before the dialog is shown. OK, Cancel, Escape and the close button all pass through accept or
 * reject, which keep the dialog open whenever saving fails.
 */
#include "ui/notes/notes_dialog.h"

#include "platform/prompter.h"
#include "ui/doc.h"
#include "ui/notes/notes_form.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace rlx::ui {

CNotesDialog::CNotesDialog(CLgvDoc& document, CPrompter& prompter, const QString& title, std::string errorCaption,
                           QWidget* parent)
    : QDialog(parent), m_document(document), m_prompter(prompter),
      m_file(document.GetPath(), std::move(errorCaption), prompter), m_layout(new QVBoxLayout(this)),
      m_pages(new QTabWidget)
{
    setWindowTitle(title);
    // The tab bar stays hidden until AddPage adds a second page.
    m_pages->tabBar()->hide();
    m_layout->addWidget(m_pages, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CNotesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CNotesDialog::reject);
    m_layout->addWidget(buttons);
}

bool CNotesDialog::Load()
{
    // The && makes ReadNotes run only once Open has succeeded.
    return m_file.Open() && ReadNotes(m_file.File());
}

void CNotesDialog::AddPage(CNotesForm* form, const QString& title)
{
    m_forms.push_back(form);
    m_pages->addTab(form, title);
    // With one page the tabs stay hidden and the form looks like a plain dialog; the second page
    // makes the bar, with the first page's title, appear.
    m_pages->tabBar()->setVisible(m_pages->count() > 1);
}

void CNotesDialog::AddNote(const QString& text)
{
    auto* note = new QLabel(text);
    note->setAlignment(Qt::AlignCenter);
    // Index 0 puts the note above the pages; a later note goes above an earlier one.
    m_layout->insertWidget(0, note);
}

bool CNotesDialog::IsChanged() const
{
    return std::any_of(m_forms.begin(), m_forms.end(), [](const CNotesForm* form) { return form->IsChanged(); });
}

void CNotesDialog::WriteChanges(std::span<std::uint8_t> block) const
{
    for (const CNotesForm* form : m_forms)
        form->WriteChanges(block);
}

bool CNotesDialog::Save()
{
    // SaveNotes is not reached unless the open file is still the logfile.
    return m_file.IsStillTheLogfile() && SaveNotes(m_file.File());
}

void CNotesDialog::accept()
{
    // An unchanged dialog closes without writing; a failed save returns here and leaves the dialog
    // open.
    if (IsChanged() && !Save())
        return;
    QDialog::accept();
}

void CNotesDialog::reject()
{
    if (m_askBeforeLeaving && IsChanged()) {
        switch (m_prompter.Ask("Notes have changed.\nSave changes?", windowTitle().toStdString(), EButtons::YesNoCancel,
                               EAnswer::Yes)) {
        case EAnswer::Yes:
            if (!Save())
                return;
            // Yes closes with the accepted result, as OK would after a save.
            QDialog::accept();
            return;
        case EAnswer::No:
            break;
        // Cancel, or any other answer, keeps the dialog open.
        default:
            return;
        }
    }
    QDialog::reject();
}

} // namespace rlx::ui
