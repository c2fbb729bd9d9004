/*
 * Keeps a table's cells in one owning list, in placement order, while rows and columns, created on
 * first use by name, refer to those cells. Place and RemoveCells keep the three lists in step,
 * ColumnSlots and LayOutTable give each row and column its rectangle, and CellAt and PaintCells
 * then work on the rectangles the cells hold.
 */
#include "ui/graph/table.h"

#include <algorithm>

namespace rlx::ui {

namespace {

// Linear search by name; a new line goes at the end, so lines keep the order their names first
// appeared in.
template <class TLine> TLine& FindOrAppend(std::vector<TLine>& lines, std::string_view name)
{
    const auto found =
        std::find_if(lines.begin(), lines.end(), [name](const TLine& line) { return line.Name() == name; });
    if (found != lines.end())
        return *found;
    return lines.emplace_back(std::string(name));
}

template <class TLine> const TLine* FindLine(const std::vector<TLine>& lines, std::string_view name)
{
    const auto found =
        std::find_if(lines.begin(), lines.end(), [name](const TLine& line) { return line.Name() == name; });
    return found == lines.end() ? nullptr : &*found;
}

} // namespace

const CTableRow* CTable::FindRow(std::string_view name) const
{
    return FindLine(m_rows, name);
}

const CTableCol* CTable::FindColumn(std::string_view name) const
{
    return FindLine(m_columns, name);
}

void CTable::Place(std::unique_ptr<CTableCel> cell, std::string_view row, std::string_view column)
{
    CTableCel& placed = *m_cells.emplace_back(std::move(cell));
    FindOrAppend(m_rows, row).Add(placed);
    FindOrAppend(m_columns, column).Add(placed);
}

void CTable::RemoveCells(const std::function<bool(const CTableCel& cell)>& pick)
{
    const auto forget = [&pick](auto& lines) {
        for (auto& line : lines) {
            // Iterates over a copy because Remove changes the line's own list of cells.
            for (const CTableCel* cell : std::vector<CTableCel*>(line.Cells())) {
                if (pick(*cell))
                    line.Remove(*cell);
            }
        }
        // Rows and columns left without cells are dropped.
        std::erase_if(lines, [](const auto& line) { return line.Cells().empty(); });
    };
    forget(m_rows);
    forget(m_columns);
    // The owning list is pruned last, once no row or column still refers to the cells it destroys.
    std::erase_if(m_cells, [&pick](const auto& cell) { return pick(*cell); });
}

std::vector<int> CTable::ColumnSlots(std::span<const std::string> slotNames) const
{
    std::vector<int> slots;
    int nextFree = static_cast<int>(slotNames.size());
    for (const CTableCol& column : m_columns) {
        const auto named = std::find(slotNames.begin(), slotNames.end(), column.Name());
        // Named columns take their name's index, others the slots after all names in column order:
        // with names {A, B} and columns B, X, A, Y the slots are 1, 2, 0, 3.
        slots.push_back(named != slotNames.end() ? static_cast<int>(named - slotNames.begin()) : nextFree++);
    }
    return slots;
}

int CTable::SlotCount(std::span<const std::string> slotNames) const
{
    const std::vector<int> slots = ColumnSlots(slotNames);
    // Slots can leave gaps, so the count is the highest slot plus one: with names {A, B, C} and
    // only column C, the count is 3.
    return slots.empty() ? 0 : *std::max_element(slots.begin(), slots.end()) + 1;
}

void CTable::LayOutTable(const QPoint& origin, const STableMetrics& metrics, std::span<const std::string> slotNames)
{
    const std::vector<int> slots = ColumnSlots(slotNames);
    const int height = metrics.rowHeight * static_cast<int>(m_rows.size());
    int right = origin.x();
    for (std::size_t index = 0; index < m_columns.size(); ++index) {
        const int slot = slots[index];
        // Slot 0 is the wide first column; with firstColumnWidth 100 and columnWidth 60, slot 3
        // starts 100 + 2 × 60 = 220 right of the origin.
        const int left = origin.x() + (slot == 0 ? 0 : metrics.firstColumnWidth + (slot - 1) * metrics.columnWidth);
        const int width = slot == 0 ? metrics.firstColumnWidth : metrics.columnWidth;
        m_columns[index].SetRect(QRect(left, origin.y(), width, height));
        right = std::max(right, left + width);
    }
    int top = origin.y();
    for (CTableRow& row : m_rows) {
        // Every row spans from the origin to the right edge of the rightmost column.
        row.SetRect(QRect(origin.x(), top, right - origin.x(), metrics.rowHeight));
        top += metrics.rowHeight;
    }
}

CTableCel* CTable::CellAt(const QPoint& point) const
{
    // The first cell in placement order whose rectangle holds the point; null when none does.
    const auto found = std::find_if(m_cells.begin(), m_cells.end(),
                                    [&point](const auto& cell) { return cell->Rect().contains(point); });
    return found == m_cells.end() ? nullptr : found->get();
}

void CTable::PaintCells(QPainter& painter, const SCellPaint& paint, const QRect& area) const
{
    for (const auto& cell : m_cells) {
        if (cell->Rect().intersects(area))
            cell->Paint(painter, paint);
    }
}

} // namespace rlx::ui
