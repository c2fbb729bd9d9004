#pragma once

#include "logfile/run_notes_layout.h"
#include "ui/notes/notes_dialog.h"

namespace rlx {
class CLgvRunNotesEditor;
}

namespace rlx::ui {

// The one notes sheet of a Runlogix logfile, which holds a single run: its logfile notes are its run
// notes. Saved notes are appended to the logfile and every logfile is reopened to show them.
class CRunlogixRunNotes final : public CNotesDialog {
    Q_OBJECT

public:
    CRunlogixRunNotes(CLgvDoc& document, CLgvRunNotesEditor& editor, CPrompter& prompter, QWidget* parent = nullptr);

private:
    [[nodiscard]] bool ReadNotes(CFile& file) override;
    [[nodiscard]] bool SaveNotes(CFile& file) override;

    CLgvRunNotesEditor& m_editor;
    // What the logfile holds; an empty block for a logfile without notes.
    RunNotesBlock m_read{};
};

} // namespace rlx::ui
