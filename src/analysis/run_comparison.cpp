/*
 * Lays summed-up runs side by side and renders them as text. The constructor merges each run's
 * figures into rows keyed by label, with one cell per run. ComparisonGrid asks ToPrevious and
 * ToReference for the differences of every cell and builds a grid of strings, which DelimitedText
 * or AlignedText then render. Rounded is shared by ChangeOf, FormatValue and FormatDifference, so
 * a value's sign, whether it counts as the same, and its printed digits all agree.
 */
#include "analysis/run_comparison.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace rlx {

namespace {

constexpr int kMostDecimals = 10;

// Rounds at the value's own decimals, which are clamped to 0 through kMostDecimals, as it will be
// printed. For example, 0.0004 at 3 decimals gives round(0.4) / 1000 = 0, and -0.0004 gives a
// negative zero, which still compares equal to 0.0.
double Rounded(const SComparedValue& value)
{
    const double scale = std::pow(10.0, std::clamp(value.decimals, 0, kMostDecimals));
    return std::round(value.value * scale) / scale;
}

// A line break in a problem text would split its row across lines in the aligned output.
std::string OneLine(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// A field is returned unchanged unless it holds the separator, a quote or a line break; then it is
// wrapped in quotes with each inner quote doubled, so a"b becomes "a""b".
std::string Quoted(const std::string& field, char separator)
{
    if (field.find_first_of(std::string{separator, '"', '\n', '\r'}) == std::string::npos)
        return field;
    std::string quoted = "\"";
    for (const char c : field) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace

CRunComparison::CRunComparison(std::vector<SSummarizedRun> runs) : m_runs(std::move(runs))
{
    for (std::size_t column = 0; column < m_runs.size(); ++column) {
        if (m_runs[column].summary)
            AddRows(*m_runs[column].summary, column);
    }
}

void CRunComparison::AddRows(const SRunSummary& summary, std::size_t column)
{
    // A figure another run does not have goes after the figure that comes before it in this run.
    std::size_t insertAt = 0;
    for (const SFigure& figure : summary.figures) {
        auto row = std::find_if(m_rows.begin(), m_rows.end(),
                                [&figure](const SComparisonRow& known) { return known.label == figure.label; });
        if (row == m_rows.end()) {
            row = m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(insertAt),
                                SComparisonRow{figure.label, figure.group, figure.better,
                                               std::vector<std::optional<SComparedValue>>(m_runs.size())});
        }
        if (figure.value)
            row->cells[column] = SComparedValue{*figure.value, figure.decimals};
        // Taken from the row's actual position, since an existing row can lie anywhere in the
        // list.
        insertAt = static_cast<std::size_t>(row - m_rows.begin()) + 1;
    }
}

void CRunComparison::SetReference(std::optional<std::size_t> column)
{
    m_reference = column && *column < m_runs.size() ? column : std::nullopt;
}

std::optional<std::size_t> CRunComparison::ColumnOfRunNumber(int runNumber) const
{
    // -1 matches the first run whose name carries no number; for a logfile with several runs, its
    // first run is found.
    const auto found = std::find_if(m_runs.begin(), m_runs.end(),
                                    [runNumber](const SSummarizedRun& run) { return run.runNumber == runNumber; });
    return found == m_runs.end() ? std::nullopt : std::optional<std::size_t>(found - m_runs.begin());
}

std::optional<SComparedValue> CRunComparison::ToPrevious(std::size_t row, std::size_t column) const
{
    std::optional<std::size_t> previous;
    // Counts down from column - 1 to 0, skipping runs that gave no summary; column 0 finds none
    // and so has no difference.
    for (std::size_t before = column; before-- > 0;) {
        if (m_runs[before].summary) {
            previous = before;
            break;
        }
    }
    return Difference(row, column, previous);
}

std::optional<SComparedValue> CRunComparison::ToReference(std::size_t row, std::size_t column) const
{
    return column == m_reference ? std::nullopt : Difference(row, column, m_reference);
}

std::optional<SComparedValue> CRunComparison::Difference(std::size_t row, std::size_t column,
                                                         std::optional<std::size_t> other) const
{
    if (!other || row >= m_rows.size() || column >= m_runs.size())
        return std::nullopt;
    const std::optional<SComparedValue>& value = m_rows[row].cells[column];
    const std::optional<SComparedValue>& base = m_rows[row].cells[*other];
    if (!value || !base)
        return std::nullopt;
    // The difference keeps the finer decimals of the two: 6.51 at 2 less 6.498 at 3 gives 0.012 at
    // 3.
    return SComparedValue{value->value - base->value, std::max(value->decimals, base->decimals)};
}

EChange ChangeOf(EBetter better, const SComparedValue& difference)
{
    // Judged on the rounded value, so a difference that prints as 0.000 is Same whichever way it
    // leans; -0.012 where lower is better is Better.
    const double shown = Rounded(difference);
    if (shown == 0.0)
        return EChange::Same;
    switch (better) {
    case EBetter::Higher:
        return shown > 0.0 ? EChange::Better : EChange::Worse;
    case EBetter::Lower:
        return shown < 0.0 ? EChange::Better : EChange::Worse;
    case EBetter::Neither:
        break;
    }
    return EChange::Neither;
}

std::string FormatValue(const SComparedValue& value)
{
    std::array<char, 64> text{};
    // A value rounded to nothing below zero shows no minus sign.
    const double shown = Rounded(value) == 0.0 ? 0.0 : value.value;
    // Fixed notation always uses a point; a failed conversion, such as one too long for the
    // buffer, yields an empty field.
    const auto result = std::to_chars(text.data(), text.data() + text.size(), shown, std::chars_format::fixed,
                                      std::clamp(value.decimals, 0, kMostDecimals));
    return result.ec == std::errc() ? std::string(text.data(), result.ptr) : std::string();
}

std::string FormatDifference(const SComparedValue& difference)
{
    std::string text = FormatValue(difference);
    // The plus sign goes on only when the rounded value is above zero, so +0.0004 at 3 decimals
    // shows 0.000; negative values already carry the minus from FormatValue.
    if (Rounded(difference) > 0.0)
        text.insert(text.begin(), '+');
    return text;
}

std::vector<std::vector<std::string>> ComparisonGrid(const CRunComparison& comparison)
{
    const std::vector<SSummarizedRun>& runs = comparison.Runs();
    const std::optional<std::size_t> reference = comparison.Reference();
    // Every row adds the same two or three fields per run, so the heading, problem and figure rows
    // stay aligned column by column.
    const auto perRun = [&reference](std::vector<std::string>& line, std::string value, std::string toPrevious,
                                     std::string toReference) {
        line.push_back(std::move(value));
        line.push_back(std::move(toPrevious));
        if (reference)
            line.push_back(std::move(toReference));
    };
    std::vector<std::vector<std::string>> grid(1, {"Figure"});
    for (const SSummarizedRun& run : runs) {
        const std::string title = run.Title();
        perRun(grid[0], title, title + " vs previous", reference ? title + " vs " + runs[*reference].Title() : "");
    }
    // This row appears only when some run lacks a summary, and then every run contributes its
    // problem text.
    if (std::any_of(runs.begin(), runs.end(), [](const SSummarizedRun& run) { return !run.summary; })) {
        std::vector<std::string>& line = grid.emplace_back(1, "Problem");
        for (const SSummarizedRun& run : runs)
            perRun(line, OneLine(run.problem), "", "");
    }
    const auto text = [](const std::optional<SComparedValue>& value, std::string (*format)(const SComparedValue&)) {
        return value ? format(*value) : std::string();
    };
    for (std::size_t row = 0; row < comparison.Rows().size(); ++row) {
        std::vector<std::string>& line = grid.emplace_back();
        line.push_back(comparison.Rows()[row].label);
        for (std::size_t column = 0; column < runs.size(); ++column) {
            perRun(line, text(comparison.Rows()[row].cells[column], FormatValue),
                   text(comparison.ToPrevious(row, column), FormatDifference),
                   text(comparison.ToReference(row, column), FormatDifference));
        }
    }
    return grid;
}

std::string DelimitedText(const std::vector<std::vector<std::string>>& grid, char separator)
{
    std::string text;
    for (const std::vector<std::string>& line : grid) {
        for (std::size_t field = 0; field < line.size(); ++field) {
            if (field > 0)
                text += separator;
            text += Quoted(line[field], separator);
        }
        text += '\n';
    }
    return text;
}

std::string AlignedText(const std::vector<std::vector<std::string>>& grid)
{
    std::vector<std::size_t> widths;
    // Lines may hold different field counts, so the widths grow to the longest line; width is the
    // byte length of the string.
    for (const std::vector<std::string>& line : grid) {
        widths.resize(std::max(widths.size(), line.size()));
        for (std::size_t field = 0; field < line.size(); ++field)
            widths[field] = std::max(widths[field], line[field].size());
    }
    std::string text;
    for (const std::vector<std::string>& line : grid) {
        std::string out;
        for (std::size_t field = 0; field < line.size(); ++field) {
            const std::string padding(widths[field] - line[field].size(), ' ');
            // The first field is padded on the right; each other field gets a two-space gap and is
            // padded on the left.
            out += field == 0 ? line[field] + padding : "  " + padding + line[field];
        }
        // Trailing spaces, such as those of empty fields at the end of a line, are dropped; an
        // all-space line becomes empty because npos + 1 wraps to 0.
        out.erase(out.find_last_not_of(' ') + 1);
        text += out + '\n';
    }
    return text;
}

} // namespace rlx
