#pragma once

#include "ui/graph/table_cell.h"

#include <QRect>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QPainter;

namespace rlx::ui {

// A named row or column of a table and the cells in it. Setting its rectangle moves every cell to
// the line's span: a row gives its cells their top and bottom, a column their left and right.
template <void (CTableCel::*SetSpan)(const QRect&)>
class CTableLine {
public:
    explicit CTableLine(std::string name) : m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }
    const std::vector<CTableCel*>& Cells() const { return m_cells; }
    const QRect& Rect() const { return m_rect; }
    void SetRect(const QRect& rect)
    {
        m_rect = rect;
        for (CTableCel* cell : m_cells)
            (cell->*SetSpan)(rect);
    }
    void Add(CTableCel& cell)
    {
        m_cells.push_back(&cell);
        (cell.*SetSpan)(m_rect);
    }
    void Remove(const CTableCel& cell) { std::erase(m_cells, &cell); }

private:
    std::string m_name;
    std::vector<CTableCel*> m_cells;
    QRect m_rect;
};

using CTableRow = CTableLine<&CTableCel::SetVerticalSpan>;
using CTableCol = CTableLine<&CTableCel::SetHorizontalSpan>;

// How wide the columns and how high the rows of a table are.
struct STableMetrics {
    int firstColumnWidth = 0;
    int columnWidth = 0;
    int rowHeight = 0;
};

// A table of named rows and named columns whose cells it owns. Rows and columns are made as cells
// arrive and keep the order in which they were made.
class CTable {
public:
    CTable() = default;
    virtual ~CTable() = default;
    CTable(const CTable&) = delete;
    CTable& operator=(const CTable&) = delete;

    // Puts the cell at the row and column of these names, making either when it is new; the cell
    // takes the row's vertical and the column's horizontal span.
    template <class TCell> TCell& AddCell(std::unique_ptr<TCell> cell, std::string_view row, std::string_view column)
    {
        TCell& added = *cell;
        Place(std::move(cell), row, column);
        return added;
    }

    // Removes the cells picked; rows and columns left without cells go with them.
    void RemoveCells(const std::function<bool(const CTableCel& cell)>& pick);

    [[nodiscard]] const CTableRow* FindRow(std::string_view name) const;
    [[nodiscard]] const CTableCol* FindColumn(std::string_view name) const;
    const std::vector<CTableRow>& Rows() const { return m_rows; }
    const std::vector<CTableCol>& Columns() const { return m_columns; }
    // Every cell, in the order it was added.
    const std::vector<std::unique_ptr<CTableCel>>& Cells() const { return m_cells; }

    // Columns left to right from origin in slots, the first slot firstColumnWidth wide and the others
    // columnWidth; rows top to bottom, rowHeight each. A column named in slotNames takes the slot of
    // its name there, so that the columns of several tables line up; the other columns follow in
    // their own order.
    void LayOutTable(const QPoint& origin, const STableMetrics& metrics, std::span<const std::string> slotNames = {});
    // The slots the columns take in that layout.
    [[nodiscard]] int SlotCount(std::span<const std::string> slotNames = {}) const;
    // The cell under point; null between or outside the cells.
    [[nodiscard]] CTableCel* CellAt(const QPoint& point) const;
    // Paints the cells that meet area.
    void PaintCells(QPainter& painter, const SCellPaint& paint, const QRect& area) const;

private:
    [[nodiscard]] std::vector<int> ColumnSlots(std::span<const std::string> slotNames) const;
    void Place(std::unique_ptr<CTableCel> cell, std::string_view row, std::string_view column);

    std::vector<std::unique_ptr<CTableCel>> m_cells;
    std::vector<CTableRow> m_rows;
    std::vector<CTableCol> m_columns;
};

} // namespace rlx::ui
