/*
 * Reads a graph's pane layout from the settings file into a grid of fixed size. ReadPaneGrid
 * builds a CPaneGrid of the clamped size and walks every cell row by row. For each cell it reads
 * the key "pane(row,column)" from the graph's section and hands the value to ParseCell. ParseCell
 * takes the pane name before the first comma and the numbers after "width=" and "height=". Each
 * valid cell goes into the grid through SetCell, which also records where the time and cursor
 * panes are.
 */
#include "core/pane_grid.h"

#include "core/ini_file.h"
#include "core/text.h"
#include "platform/prompter.h"

#include <algorithm>

namespace rlx {

namespace {

constexpr const char* kCaption = "OnCreateClient";

// The number after name= anywhere in the value, never below 0; none when the value has no name=.
std::optional<int> ReadSize(std::string_view value, std::string_view name)
{
    // A plain substring search, so the order of width= and height= in the value does not matter.
    // In "timepane,width=300,height=200" the search for "width=" finds 300.
    const std::size_t at = value.find(name);
    if (at == std::string_view::npos)
        return std::nullopt;
    // A negative number is raised to 0, so "width=-5" gives a width of 0.
    return std::max(0, CIniFile::ParseLeadingInt(value.substr(at + name.size())));
}

std::optional<EPaneKind> PaneKind(std::string_view name)
{
    if (name == "timepane")
        return EPaneKind::Time;
    if (name == "cursorpane")
        return EPaneKind::Cursor;
    return std::nullopt;
}

// The cell a key's value describes; none after telling the user what is wrong with it.
std::optional<SPaneCell> ParseCell(const std::string& value, const std::string& section, const std::string& key,
                                   CPrompter& prompter)
{
    const std::optional<int> width = ReadSize(value, "width=");
    const std::optional<int> height = ReadSize(value, "height=");
    if (!width || !height) {
        prompter.Message(Sprintf("Invalid INI configuration for graph\nsection: %-32.32s\nkeyword: %-32.32s\n",
                                 section.c_str(), key.c_str()),
                         kCaption, EIcon::Error);
        return std::nullopt;
    }
    // The name is everything before the first comma, or the whole value when there is none. It
    // must match exactly, so "TimePane" is rejected.
    const std::optional<EPaneKind> kind = PaneKind(std::string_view(value).substr(0, value.find(',')));
    if (!kind) {
        prompter.Message(Sprintf("Unrecognized pane in INI configuration for graph\nsection: %-20.20s\nkeyword: "
                                 "%-20.20s\n",
                                 section.c_str(), key.c_str()),
                         kCaption, EIcon::Error);
        return std::nullopt;
    }
    return SPaneCell{*kind, *width, *height};
}

} // namespace

// Both sides are clamped to 1..kMaxSide before the cell vector is sized, so 0 rows gives 1 and 40
// columns gives 16. Every cell starts empty.
CPaneGrid::CPaneGrid(int rows, int columns)
    : m_rows(std::clamp(rows, 1, kMaxSide)), m_columns(std::clamp(columns, 1, kMaxSide)),
      m_cells(static_cast<std::size_t>(m_rows * m_columns))
{
}

std::size_t CPaneGrid::IndexOf(SPanePosition position) const
{
    // Row-major from 1: in a grid of 3 columns, position (2,3) maps to 1*3 + 2 = 5. Callers check
    // Contains first.
    return static_cast<std::size_t>((position.row - 1) * m_columns + (position.column - 1));
}

bool CPaneGrid::Contains(SPanePosition position) const
{
    return position.row >= 1 && position.row <= m_rows && position.column >= 1 && position.column <= m_columns;
}

std::optional<SPaneCell> CPaneGrid::Cell(SPanePosition position) const
{
    return Contains(position) ? m_cells[IndexOf(position)] : std::nullopt;
}

void CPaneGrid::SetCell(SPanePosition position, const SPaneCell& cell)
{
    if (!Contains(position))
        return;
    m_cells[IndexOf(position)] = cell;
    (cell.kind == EPaneKind::Time ? m_timePane : m_cursorPane) = position;
}

std::string PaneSection(std::string_view graphName)
{
    return "graphs," + std::string(graphName) + ",panes";
}

CPaneGrid ReadPaneGrid(const CIniFile& ini, std::string_view graphName, int rows, int columns, CPrompter& prompter)
{
    CPaneGrid grid(rows, columns);
    const std::string section = PaneSection(graphName);
    // An absent key reads as this, which no configured cell holds.
    constexpr std::string_view kMissing = "missing";
    for (int row = 1; row <= grid.Rows(); ++row) {
        for (int column = 1; column <= grid.Columns(); ++column) {
            const std::string key = Sprintf("pane(%d,%d)", row, column);
            const std::string value = ini.GetString(section, key, kMissing);
            // A missing key is reported and its cell left empty, and reading goes on with the next
            // cell.
            if (value == kMissing) {
                prompter.Message(Sprintf("Missing INI configuration for graph\nsection: %-32.32s\nkeyword: %-32.32s\n",
                                         section.c_str(), key.c_str()),
                                 kCaption, EIcon::Error);
                continue;
            }
            if (const std::optional<SPaneCell> cell = ParseCell(value, section, key, prompter))
                grid.SetCell({row, column}, *cell);
        }
    }
    return grid;
}

} // namespace rlx
