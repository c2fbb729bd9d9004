#pragma once

#include "logfile/logfile_capabilities.h"
#include "ui/notes/notes_dialog.h"

#include <vector>

namespace rlx::ui {

// The notes dialogs of the Veltrix and Chronova logfiles, which keep a notes block for the logfile and
// one for each run. Leaving a changed dialog without OK asks whether to save.
class CLegacyNotesDialog : public CNotesDialog {
    Q_OBJECT

protected:
    struct SKind {
        const char* title;
        const char* errorFamily; // names the type in error captions
        CLgvNotesBlocks::EBlock block;
        // The run's readings on a page of their own (the sheet of the Veltrix run notes).
        bool readingsPage = false;
    };

    CLegacyNotesDialog(CLgvDoc& document, CLgvNotesBlocks& blocks, CPrompter& prompter, const SKind& kind,
                       QWidget* parent);

private:
    [[nodiscard]] bool ReadNotes(CFile& file) override;
    [[nodiscard]] bool SaveNotes(CFile& file) override;
    void AddLogfileNotesPage();
    void AddRunNotesPages(bool readingsPage);

    CLgvNotesBlocks& m_blocks;
    SKind m_kind;
    // What the logfile holds; an empty block for a logfile or run without notes.
    std::vector<std::uint8_t> m_read;
};

class CVeltrixLogfileNotes final : public CLegacyNotesDialog {
    Q_OBJECT
public:
    CVeltrixLogfileNotes(CLgvDoc& document, CLgvNotesBlocks& blocks, CPrompter& prompter, QWidget* parent = nullptr);
};

class CVeltrixRunNotes final : public CLegacyNotesDialog {
    Q_OBJECT
public:
    CVeltrixRunNotes(CLgvDoc& document, CLgvNotesBlocks& blocks, CPrompter& prompter, QWidget* parent = nullptr);
};

class CProDragLogfileNotes final : public CLegacyNotesDialog {
    Q_OBJECT
public:
    CProDragLogfileNotes(CLgvDoc& document, CLgvNotesBlocks& blocks, CPrompter& prompter, QWidget* parent = nullptr);
};

class CProDragRunNotes final : public CLegacyNotesDialog {
    Q_OBJECT
public:
    CProDragRunNotes(CLgvDoc& document, CLgvNotesBlocks& blocks, CPrompter& prompter, QWidget* parent = nullptr);
};

class CSportsmanLogfileNotes final : public CLegacyNotesDialog {
    Q_OBJECT
public:
    CSportsmanLogfileNotes(CLgvDoc& document, CLgvNotesBlocks& blocks, CPrompter& prompter, QWidget* parent = nullptr);
};

class CSportsmanRunNotes final : public CLegacyNotesDialog {
    Q_OBJECT
public:
    CSportsmanRunNotes(CLgvDoc& document, CLgvNotesBlocks& blocks, CPrompter& prompter, QWidget* parent = nullptr);
};

} // namespace rlx::ui
