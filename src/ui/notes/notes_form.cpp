/*
 * Builds one edit per named field of a notes block and keeps the text each edit showed at first;
 * IsChanged and WriteChanges compare the current text against that, so only the fields that were
 * edited are written into a block. One-line fields flow across the given number of label and edit
 * column pairs, with wide fields on rows of their own. The field named "Notes" becomes a
 * multi-line edit below the grid, and KeepTextWithinField trims its text to what the field can
 * hold after each change.
 */
#include "ui/notes/notes_form.h"

#include "ui/logfile_text.h"
#include "ui/qt_text.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace rlx::ui {

namespace {

// A field with this name gets the multi-line edit instead of a line edit.
constexpr std::string_view kTextName = "Notes";
// Fields wider than this (descriptions, track and driver) take a row of their own.
constexpr std::size_t kNarrowFieldWidth = 16;

// Wide enough to show every character the field can hold.
void FitToField(QLineEdit& edit, std::size_t width)
{
    const int digit = edit.fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // Two extra digit widths over the field's characters: a 16-character field in a font with
    // 7-pixel digits is at least 126 pixels wide.
    edit.setMinimumWidth(digit * static_cast<int>(width + 2));
}

} // namespace

CNotesForm::CNotesForm(std::span<const SNamedRunNotesField> fields, std::span<const std::uint8_t> block, int columns,
                       QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    int row = 0;
    int column = 0;
    for (const SNamedRunNotesField& named : fields) {
        if (named.name == kTextName) {
            AddText(named.field, block);
            continue;
        }
        auto* edit = new QLineEdit(FromLogfileText(ReadRunNotesText(block, named.field)));
        // Typing into a one-line edit stops at the field's size.
        edit->setMaxLength(static_cast<int>(named.field.size));
        // Wide fields keep the narrow minimum and get their width by spanning the row instead.
        FitToField(*edit, std::min(named.field.size, kNarrowFieldWidth));
        const bool wide = named.field.size > kNarrowFieldWidth;
        // A wide field starts a fresh row when the current one already holds a field.
        if (wide && column > 0) {
            ++row;
            column = 0;
        }
        grid->addWidget(new QLabel(ToQString(named.name)), row, column * 2);
        // Each field column takes two grid columns, the label at 2c and the edit at 2c+1; with 3
        // columns a wide edit spans grid columns 1 to 5 after its label at 0.
        grid->addWidget(edit, row, column * 2 + 1, 1, wide ? columns * 2 - 1 : 1);
        m_lines.push_back({named.field, named.name, edit, edit->text()});
        // A wide field sets column to columns, so the check below ends its row.
        column = wide ? columns : column + 1;
        if (column == columns) {
            ++row;
            column = 0;
        }
    }
    // The free text is added after the grid loop, so it sits below every one-line field wherever
    // it stands in fields.
    if (m_text != nullptr) {
        layout->addWidget(new QLabel(ToQString(kTextName)));
        layout->addWidget(m_text, 1);
    }
}

void CNotesForm::AddText(SRunNotesField field, std::span<const std::uint8_t> block)
{
    m_textField = field;
    m_text = new QPlainTextEdit(FromLogfileText(ReadNotesEditorText(block, field)));
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The starting text is read back from the edit, so later comparisons are against what the edit
    // showed.
    m_textShown = m_text->toPlainText();
    connect(m_text, &QPlainTextEdit::textChanged, this, &CNotesForm::KeepTextWithinField);
}

void CNotesForm::KeepTextWithinField()
{
    const QString text = m_text->toPlainText();
    // fitting is how many characters of the text fit in the field; when it covers the whole text
    // there is nothing to cut.
    const std::size_t fitting = FittingNotesEditorText(ToLogfileText(text), m_textField.size);
    if (fitting >= static_cast<std::size_t>(text.size()))
        return;
    // The blocker keeps setPlainText from emitting textChanged and calling this slot again.
    const QSignalBlocker blocker(m_text);
    m_text->setPlainText(text.left(static_cast<qsizetype>(fitting)));
    // setPlainText moves the cursor to the start; it is put back at the end, where typing stopped.
    m_text->moveCursor(QTextCursor::End);
}

bool CNotesForm::IsChanged() const
{
    // A form without a free text counts only its one-line fields.
    const bool textChanged = m_text != nullptr && m_text->toPlainText() != m_textShown;
    return textChanged || std::any_of(m_lines.begin(), m_lines.end(),
                                      [](const SLineField& line) { return line.edit->text() != line.shown; });
}

void CNotesForm::WriteChanges(std::span<std::uint8_t> block) const
{
    for (const SLineField& line : m_lines) {
        if (line.edit->text() != line.shown)
            WriteRunNotesText(block, line.field, ToLogfileText(line.edit->text()));
    }
    if (m_text != nullptr && m_text->toPlainText() != m_textShown)
        WriteNotesEditorText(block, m_textField, ToLogfileText(m_text->toPlainText()));
}

QLineEdit* CNotesForm::LineEdit(std::string_view name) const
{
    // The first line field with that name is returned.
    const auto found =
        std::find_if(m_lines.begin(), m_lines.end(), [name](const SLineField& line) { return line.name == name; });
    return found == m_lines.end() ? nullptr : found->edit;
}

} // namespace rlx::ui
