/*
 * Turns a CRunComparison into a Qt table model whose cells come from a cached text grid, m_grid.
 * SetRuns, SetReference and SortRunsBy each change the comparison or the display order m_order,
 * then call RebuildGrid inside a model reset, so views never see a grid that disagrees with the
 * row and column counts. Row 0 and column 0 of m_grid hold the headings, so data and headerData
 * read it offset by one. Colours, fonts and tooltips are worked out from the comparison each time
 * a view asks.
 */
#include "ui/compare/run_comparison_model.h"

#include "ui/qt_text.h"

#include <QColor>
#include <QFont>

#include <algorithm>
#include <numeric>

namespace rlx::ui {

namespace {

const QColor kBetter(0, 128, 0);
const QColor kWorse(192, 0, 0);

// A run's own figures stand out from the differences beside them.
QFont BoldFont()
{
    QFont font;
    font.setBold(true);
    return font;
}

} // namespace

CRunComparisonModel::CRunComparisonModel(QObject* parent) : QAbstractTableModel(parent)
{
    // Fills m_grid for the empty comparison, because rowCount and headerData read it before any
    // runs are set.
    RebuildGrid();
}

void CRunComparisonModel::SetRuns(std::vector<SSummarizedRun> runs)
{
    beginResetModel();
    m_comparison = CRunComparison(std::move(runs));
    m_order.resize(m_comparison.Runs().size());
    // The shown order starts as run-number order: 0, 1, 2 and so on, one entry for each run in the
    // comparison.
    std::iota(m_order.begin(), m_order.end(), std::size_t{0});
    // The sort row and direction referred to the old runs, so they are cleared.
    m_sortRow.reset();
    m_descending = false;
    RebuildGrid();
    endResetModel();
}

void CRunComparisonModel::SetReference(std::optional<std::size_t> run)
{
    beginResetModel();
    // The reference switches ColumnsPerRun between 2 and 3, which changes the whole grid and the
    // column count. That is why this is a reset rather than a data change.
    m_comparison.SetReference(run);
    RebuildGrid();
    endResetModel();
}

void CRunComparisonModel::SortRunsBy(int row)
{
    const std::optional<std::size_t> figure = FigureOfRow(row);
    if (!figure)
        return;
    // Clicking the same row again flips the direction, while a different row starts ascending. For
    // example, clicks on rows 2, 2 and 5 give ascending, then descending, then ascending.
    m_descending = m_sortRow == row && !m_descending;
    m_sortRow = row;
    const std::vector<std::optional<SComparedValue>>& cells = m_comparison.Rows()[*figure].cells;
    beginResetModel();
    std::stable_sort(m_order.begin(), m_order.end(), [&](std::size_t a, std::size_t b) {
        // Runs without the figure sort after those with it in both directions. Two missing values
        // compare equal, so stable_sort keeps their previous relative order.
        if (!cells[a] || !cells[b])
            return cells[a].has_value() && !cells[b].has_value();
        return m_descending ? cells[a]->value > cells[b]->value : cells[a]->value < cells[b]->value;
    });
    RebuildGrid();
    endResetModel();
}

std::size_t CRunComparisonModel::RunOfColumn(int column) const
{
    // Each run takes ColumnsPerRun consecutive columns. With a reference there are 3 per run, so
    // column 7 belongs to the third shown run, m_order[2].
    return m_order.at(static_cast<std::size_t>(column / ColumnsPerRun()));
}

int CRunComparisonModel::ColumnsPerRun() const
{
    return m_comparison.Reference() ? 3 : 2;
}

CRunComparisonModel::EColumn CRunComparisonModel::KindOfColumn(int column) const
{
    // With a reference, columns 0, 1 and 2 map to Value, ToPrevious and ToReference. Without one,
    // the remainder never reaches 2.
    return static_cast<EColumn>(column % ColumnsPerRun());
}

bool CRunComparisonModel::HasProblemRow() const
{
    const std::vector<SSummarizedRun>& runs = m_comparison.Runs();
    return std::any_of(runs.begin(), runs.end(), [](const SSummarizedRun& run) { return !run.summary; });
}

std::optional<std::size_t> CRunComparisonModel::FigureOfRow(int row) const
{
    // When any run lacks a summary, table row 0 is the problem row, so row r shows figure r - 1.
    const int figure = row - (HasProblemRow() ? 1 : 0);
    if (figure < 0 || static_cast<std::size_t>(figure) >= m_comparison.Rows().size())
        return std::nullopt;
    return static_cast<std::size_t>(figure);
}

void CRunComparisonModel::RebuildGrid()
{
    // The comparison's grid has the runs in run-number order, each in ColumnsPerRun() columns after the
    // figure's label; the table shows them in the order chosen.
    const std::vector<std::vector<std::string>> grid = ComparisonGrid(m_comparison);
    const auto perRun = static_cast<std::size_t>(ColumnsPerRun());
    m_grid.clear();
    for (const std::vector<std::string>& line : grid) {
        std::vector<std::string>& shown = m_grid.emplace_back(1, line.front());
        // Copies the perRun cells of the run at run-number position run. For example, with 2 cells
        // per run, run 3 takes cells 7 and 8 of the line.
        for (const std::size_t run : m_order)
            shown.insert(shown.end(), line.begin() + static_cast<std::ptrdiff_t>(1 + run * perRun),
                         line.begin() + static_cast<std::ptrdiff_t>(1 + (run + 1) * perRun));
    }
}

int CRunComparisonModel::rowCount(const QModelIndex& parent) const
{
    // The heading line of m_grid is not a table row, so it is left out of the count.
    return parent.isValid() ? 0 : static_cast<int>(m_grid.size()) - 1;
}

int CRunComparisonModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_order.size()) * ColumnsPerRun();
}

QVariant CRunComparisonModel::ChangeColor(int row, int column) const
{
    const std::optional<std::size_t> figure = FigureOfRow(row);
    // Only difference columns are coloured, and never on the problem row.
    if (!figure || KindOfColumn(column) == EColumn::Value)
        return {};
    const std::size_t run = RunOfColumn(column);
    const std::optional<SComparedValue> difference = KindOfColumn(column) == EColumn::ToPrevious
                                                         ? m_comparison.ToPrevious(*figure, run)
                                                         : m_comparison.ToReference(*figure, run);
    if (!difference)
        return {};
    // ChangeOf judges the difference against the figure's better direction. Same and Neither fall
    // through to the default colour.
    switch (ChangeOf(m_comparison.Rows()[*figure].better, *difference)) {
    case EChange::Better:
        return kBetter;
    case EChange::Worse:
        return kWorse;
    case EChange::Same:
    case EChange::Neither:
        break;
    }
    return {};
}

QVariant CRunComparisonModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const bool problemRow = !FigureOfRow(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // Both indices skip past m_grid's heading row and label column.
        return FromSystemText(
            m_grid[static_cast<std::size_t>(index.row()) + 1][static_cast<std::size_t>(index.column()) + 1]);
    case Qt::TextAlignmentRole:
        // Problem texts are left-aligned, while figures align right so their digits line up.
        return QVariant::fromValue(Qt::AlignVCenter | (problemRow ? Qt::AlignLeft : Qt::AlignRight));
    case Qt::ForegroundRole:
        return ChangeColor(index.row(), index.column());
    case Qt::FontRole:
        return KindOfColumn(index.column()) == EColumn::Value && !problemRow ? BoldFont() : QVariant();
    case Qt::ToolTipRole:
        // On the problem row, the value cell's tooltip gives that run's problem text.
        if (problemRow && KindOfColumn(index.column()) == EColumn::Value)
            return FromSystemText(m_comparison.Runs()[RunOfColumn(index.column())].problem);
        return {};
    default:
        return {};
    }
}

QVariant CRunComparisonModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role != Qt::DisplayRole || section < 0 || section >= rowCount())
            return {};
        const QString label = FromSystemText(m_grid[static_cast<std::size_t>(section) + 1].front());
        if (m_sortRow != section)
            return label;
        // The sort row's label gets a down triangle when sorted descending and an up triangle when
        // ascending.
        return label + (m_descending ? QStringLiteral(" \u25BC") : QStringLiteral(" \u25B2"));
    }
    if (section < 0 || section >= columnCount())
        return {};
    const SSummarizedRun& run = m_comparison.Runs()[RunOfColumn(section)];
    if (role == Qt::ToolTipRole)
        return FromSystemText(run.path);
    if (role != Qt::DisplayRole)
        return {};
    switch (KindOfColumn(section)) {
    case EColumn::Value:
        return FromSystemText(run.Title());
    case EColumn::ToPrevious:
        return tr("vs previous");
    case EColumn::ToReference:
        // This case is only reached when a reference is set, because otherwise KindOfColumn never
        // yields ToReference.
        return tr("vs %1").arg(FromSystemText(m_comparison.Runs()[*m_comparison.Reference()].Title()));
    }
    return {};
}

} // namespace rlx::ui
