#pragma once

#include "logfile/run_notes_fields.h"

#include <QWidget>

#include <cstdint>
#include <span>
#include <vector>

class QLineEdit;
class QPlainTextEdit;

namespace rlx::ui {

// The fields of a notes block as edits, each no wider than its field: one-line fields in a grid, the
// free text ("Notes") below them. Only the fields the user changed are written back, so the bytes of
// the others stay exactly as the logfile holds them.
class CNotesForm final : public QWidget {
    Q_OBJECT

public:
    CNotesForm(std::span<const SNamedRunNotesField> fields, std::span<const std::uint8_t> block, int columns,
               QWidget* parent = nullptr);

    [[nodiscard]] bool IsChanged() const;
    // Writes the changed fields into block.
    void WriteChanges(std::span<std::uint8_t> block) const;

    // The edit of a one-line field; null for a name the form does not show.
    [[nodiscard]] QLineEdit* LineEdit(std::string_view name) const;
    // The free text's edit; null when the form has none.
    [[nodiscard]] QPlainTextEdit* TextEdit() const { return m_text; }

private:
    struct SLineField {
        SRunNotesField field;
        std::string_view name;
        QLineEdit* edit;
        QString shown;
    };

    void AddText(SRunNotesField field, std::span<const std::uint8_t> block);
    // Typing, pasting included, stops at the field's width.
    void KeepTextWithinField();

    std::vector<SLineField> m_lines;
    QPlainTextEdit* m_text = nullptr;
    SRunNotesField m_textField{};
    QString m_textShown;
};

} // namespace rlx::ui
