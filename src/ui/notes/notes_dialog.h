#pragma once

#include "logfile/notes_file.h"

#include <QDialog>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class QTabWidget;
class QVBoxLayout;

namespace rlx {
class CPrompter;
}

namespace rlx::ui {

class CLgvDoc;
class CNotesForm;

// What the notes dialogs share: the logfile's file held open while they show its notes, forms on one page
// or on the pages of a sheet, and saving on OK when something changed. A dialog whose notes can not be
// saved stays open, so that nothing typed is lost.
class CNotesDialog : public QDialog {
    Q_OBJECT

public:
    // Opens the logfile and reads its notes into the forms; false after the message that says why not (the
    // dialog is then not shown).
    [[nodiscard]] bool Load();

    // The forms, in page order.
    [[nodiscard]] const std::vector<CNotesForm*>& Forms() const { return m_forms; }
    [[nodiscard]] bool IsChanged() const;

    void accept() override;
    void reject() override;

protected:
    // errorCaption names the type and the notes ("Veltrix Run Notes Error").
    CNotesDialog(CLgvDoc& document, CPrompter& prompter, const QString& title, std::string errorCaption,
                 QWidget* parent);

    // Reads the notes from the open file and adds the forms that show them.
    [[nodiscard]] virtual bool ReadNotes(CFile& file) = 0;
    // Saves the changed notes into the open file; false after the message.
    [[nodiscard]] virtual bool SaveNotes(CFile& file) = 0;
    // Asks before a changed dialog is left without OK.
    void AskBeforeLeaving() { m_askBeforeLeaving = true; }

    // A form on a page of its own; the first page's title shows only once there is a second.
    void AddPage(CNotesForm* form, const QString& title);
    void AddNote(const QString& text);
    // The changed fields of every form written into block.
    void WriteChanges(std::span<std::uint8_t> block) const;

    CLgvDoc& Document() { return m_document; }
    CPrompter& Prompter() { return m_prompter; }

private:
    [[nodiscard]] bool Save();

    CLgvDoc& m_document;
    CPrompter& m_prompter;
    CNotesFile m_file;
    QVBoxLayout* m_layout;
    QTabWidget* m_pages;
    std::vector<CNotesForm*> m_forms;
    bool m_askBeforeLeaving = false;
};

} // namespace rlx::ui
