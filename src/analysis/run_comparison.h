#pragma once

#include "analysis/logfile_summaries.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace rlx {

// A figure's value in one run, shown with the decimals of the channel it comes from.
struct SComparedValue {
    double value = 0.0;
    int decimals = 0;
};

// One figure across the runs: its value in each run's column, empty where the run has none.
struct SComparisonRow {
    std::string label;
    EFigureGroup group = EFigureGroup::TimeSlip;
    EBetter better = EBetter::Neither;
    std::vector<std::optional<SComparedValue>> cells;
};

// What a difference between two runs is for a figure.
enum class EChange { Same, Better, Worse, Neither };

// Runs summed up side by side, a column per run in the order given and a row per figure that any run has,
// with the difference of each run to the run before it and to a reference run the racer picks.
class CRunComparison {
public:
    explicit CRunComparison(std::vector<SSummarizedRun> runs);

    const std::vector<SSummarizedRun>& Runs() const { return m_runs; }
    const std::vector<SComparisonRow>& Rows() const { return m_rows; }

    // The column of the run the others are measured against; none at first.
    std::optional<std::size_t> Reference() const { return m_reference; }
    // A column outside the comparison clears the reference.
    void SetReference(std::optional<std::size_t> column);
    // The first column whose logfile carries the run number.
    [[nodiscard]] std::optional<std::size_t> ColumnOfRunNumber(int runNumber) const;

    // The column's value less that of the nearest summed-up run to its left; none when there is no such
    // run or either value is empty.
    [[nodiscard]] std::optional<SComparedValue> ToPrevious(std::size_t row, std::size_t column) const;
    // The column's value less the reference run's; none without a reference, in the reference's own
    // column, or when either value is empty.
    [[nodiscard]] std::optional<SComparedValue> ToReference(std::size_t row, std::size_t column) const;

private:
    void AddRows(const SRunSummary& summary, std::size_t column);
    [[nodiscard]] std::optional<SComparedValue> Difference(std::size_t row, std::size_t column,
                                                           std::optional<std::size_t> other) const;

    std::vector<SSummarizedRun> m_runs;
    std::vector<SComparisonRow> m_rows;
    std::optional<std::size_t> m_reference;
};

// Whether a difference, as shown with its decimals, is good news for a figure.
[[nodiscard]] EChange ChangeOf(EBetter better, const SComparedValue& difference);

// "6.512": the value with its decimals, a point whatever the locale.
[[nodiscard]] std::string FormatValue(const SComparedValue& value);
// "+0.012", "-250", "0.000": a difference with its sign.
[[nodiscard]] std::string FormatDifference(const SComparedValue& difference);

// The comparison as a grid of texts: a heading row, what kept a logfile from being compared when one was
// not, then a row per figure. Each run has a column of values and one of differences to
// the run before it, and one of differences to the reference run when there is one.
[[nodiscard]] std::vector<std::vector<std::string>> ComparisonGrid(const CRunComparison& comparison);

// The grid as lines of fields between separators (a comma or a tab), quoted where a field holds the
// separator, a quote or a line break.
[[nodiscard]] std::string DelimitedText(const std::vector<std::vector<std::string>>& grid, char separator);
// The grid as columns padded with spaces: the first left-aligned, the others right-aligned.
[[nodiscard]] std::string AlignedText(const std::vector<std::vector<std::string>>& grid);

} // namespace rlx
