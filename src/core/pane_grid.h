#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rlx {

class CIniFile;
class CPrompter;

// The kinds of pane a cell of the document frame can hold.
enum class EPaneKind {
    Time,   // "timepane": the time graph
    Cursor, // "cursorpane": the cursor readout
};

// One configured cell: its pane and the size it starts with, in pixels.
struct SPaneCell {
    EPaneKind kind = EPaneKind::Time;
    int width = 0;
    int height = 0;
};

// Rows and columns count from 1, as the settings keys "pane(row,column)" do.
struct SPanePosition {
    int row = 1;
    int column = 1;

    bool operator==(const SPanePosition&) const = default;
};

// The pane grid of a graph: which pane each cell holds; empty cells are the ones the settings got wrong.
class CPaneGrid {
public:
    // More rows or columns than this are no layout anybody can use; the grid is cut to it.
    static constexpr int kMaxSide = 16;

    CPaneGrid(int rows, int columns);

    int Rows() const { return m_rows; }
    int Columns() const { return m_columns; }
    // The cell's pane; none for an empty cell or a position outside the grid.
    std::optional<SPaneCell> Cell(SPanePosition position) const;
    void SetCell(SPanePosition position, const SPaneCell& cell);
    // The cell of the time graph (the last one named, should there be several); none without one.
    const std::optional<SPanePosition>& TimePane() const { return m_timePane; }
    const std::optional<SPanePosition>& CursorPane() const { return m_cursorPane; }

private:
    bool Contains(SPanePosition position) const;
    std::size_t IndexOf(SPanePosition position) const;

    int m_rows;
    int m_columns;
    std::vector<std::optional<SPaneCell>> m_cells;
    std::optional<SPanePosition> m_timePane;
    std::optional<SPanePosition> m_cursorPane;
};

// The section that holds the cells of a graph: "graphs,<graph>,panes".
[[nodiscard]] std::string PaneSection(std::string_view graphName);

// Reads every cell of a rows x columns grid from the graph's pane section. A missing cell, one without
// "width=" or "height=" and one naming no known pane are each reported under "OnCreateClient" and left
// empty; the rest of the grid is read all the same.
[[nodiscard]] CPaneGrid ReadPaneGrid(const CIniFile& ini, std::string_view graphName, int rows, int columns,
                                     CPrompter& prompter);

} // namespace rlx
