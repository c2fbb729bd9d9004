#pragma once

#include "analysis/run_comparison.h"

#include <QAbstractTableModel>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace rlx::ui {

// The comparison of an event's runs as a table: a row per figure (below a row of problems when a logfile
// did not open) and, per run, a column of its values, one of the differences to the run before it and,
// with a reference run, one of the differences to that run. Differences are green where they are good
// news for the figure and red where they are bad. The runs can be ordered by any figure; the run before
// a run stays the one with the run number before it.
class CRunComparisonModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit CRunComparisonModel(QObject* parent = nullptr);

    // The runs to show, in run-number order; the reference and the order by a figure start afresh.
    void SetRuns(std::vector<SSummarizedRun> runs);
    const CRunComparison& Comparison() const { return m_comparison; }
    // The run (in run-number order) the others are measured against; none removes the reference columns.
    void SetReference(std::optional<std::size_t> run);

    // Orders the runs by the figure of a row, lowest first, and the other way when they are ordered by it
    // already; runs without the figure go last. A row that is no figure leaves the order as it is.
    void SortRunsBy(int row);
    // The figure row the runs are ordered by, and whether the highest comes first.
    [[nodiscard]] std::optional<int> SortRow() const { return m_sortRow; }
    [[nodiscard]] bool SortedDescending() const { return m_descending; }

    // The run (in run-number order) a column belongs to.
    [[nodiscard]] std::size_t RunOfColumn(int column) const;
    // The table as shown, its headings included, for copying and saving.
    [[nodiscard]] const std::vector<std::vector<std::string>>& ShownGrid() const { return m_grid; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    enum class EColumn { Value, ToPrevious, ToReference };

    [[nodiscard]] int ColumnsPerRun() const;
    [[nodiscard]] EColumn KindOfColumn(int column) const;
    [[nodiscard]] bool HasProblemRow() const;
    // The figure of a table row; none for the problem row.
    [[nodiscard]] std::optional<std::size_t> FigureOfRow(int row) const;
    [[nodiscard]] QVariant ChangeColor(int row, int column) const;
    // Lays out the grid of texts again after the runs, their order or the reference changed.
    void RebuildGrid();

    CRunComparison m_comparison{{}};
    // The runs in the order shown, as indexes into the comparison's runs.
    std::vector<std::size_t> m_order;
    std::optional<int> m_sortRow;
    bool m_descending = false;
    std::vector<std::vector<std::string>> m_grid;
};

} // namespace rlx::ui
