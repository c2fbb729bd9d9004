// Runs side by side: the rows every run's figures give, the differences to the run before and to the
// reference run, whether a difference is good news, and the texts the comparison is written as.
#include "analysis/run_comparison.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace rlx {
namespace {

// A time-slip figure with three decimals where lower is better unless told otherwise. A nullopt
// value is a figure the run has but left empty.
SFigure Figure(std::string label, std::optional<double> value, int decimals = 3, EBetter better = EBetter::Lower)
{
    return {std::move(label), EFigureGroup::TimeSlip, decimals, better, value};
}

// A summed-up run whose path carries its run number.
SSummarizedRun Run(int runNumber, std::vector<SFigure> figures)
{
    SSummarizedRun run;
    run.path = "/event/Run " + std::to_string(runNumber) + " - x.log";
    run.runNumber = runNumber;
    run.summary = SRunSummary{std::move(figures)};
    return run;
}

// A run whose logfile did not open: no summary, only the problem text, so each of its cells is
// empty.
SSummarizedRun Failed(int runNumber)
{
    SSummarizedRun run;
    run.path = "/event/Run " + std::to_string(runNumber) + " - x.log";
    run.runNumber = runNumber;
    run.problem = "Error reading header.";
    return run;
}

// Keeps only the number of a compared value, so tests can compare against nullopt.
std::optional<double> Value(const std::optional<SComparedValue>& value)
{
    return value ? std::optional<double>(value->value) : std::nullopt;
}

// Columns 0 to 3 in the order given: run 1, the failed run 2, run 3 (the only one with Shift 2),
// and run 4 (whose E.T. is empty).
CRunComparison ThreeRuns()
{
    return CRunComparison({Run(1, {Figure("E.T.", 6.5), Figure("Shift 1", 1.8, 3, EBetter::Neither)}), Failed(2),
                           Run(3, {Figure("E.T.", 6.45), Figure("Shift 1", 1.75, 3, EBetter::Neither),
                                   Figure("Shift 2", 3.9, 3, EBetter::Neither)}),
                           Run(4, {Figure("E.T.", std::nullopt), Figure("Shift 1", 1.7, 3, EBetter::Neither)})});
}

// Labels appear in the order they are first met across the runs. Shift 2 is first met in run 3, so
// it comes last.
TEST(RunComparison, EveryFigureOfAnyRunIsARowInTheRunsOrder)
{
    const CRunComparison comparison = ThreeRuns();
    std::vector<std::string> labels;
    for (const SComparisonRow& row : comparison.Rows())
        labels.push_back(row.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"E.T.", "Shift 1", "Shift 2"}));
    // Cells are indexed by column. A run without the figure, or one that failed, has no cell.
    const SComparisonRow& shift2 = comparison.Rows()[2];
    EXPECT_FALSE(shift2.cells[0]);
    EXPECT_FALSE(shift2.cells[1]);
    EXPECT_DOUBLE_EQ(shift2.cells[2]->value, 3.9);
    EXPECT_FALSE(shift2.cells[3]);
}

// Arguments are (row, column); row 0 is E.T. and row 1 is Shift 1. Column 2 skips the failed
// column 1 and compares with run 1: 6.45 − 6.5 = −0.05.
TEST(RunComparison, TheRunBeforeIsTheNearestThatWasSummedUp)
{
    const CRunComparison comparison = ThreeRuns();
    EXPECT_EQ(Value(comparison.ToPrevious(0, 0)), std::nullopt);
    EXPECT_EQ(Value(comparison.ToPrevious(0, 1)), std::nullopt);    // the logfile that did not open
    EXPECT_NEAR(*Value(comparison.ToPrevious(0, 2)), -0.05, 1e-12); // run 3 against run 1
    EXPECT_EQ(Value(comparison.ToPrevious(0, 3)), std::nullopt);    // run 4 has no E.T.
    // Shift 1 of run 4 against run 3: 1.7 − 1.75 = −0.05.
    EXPECT_NEAR(*Value(comparison.ToPrevious(1, 3)), -0.05, 1e-12);
}

// Differences are the column's value less the reference's. The reference column itself gets none.
TEST(RunComparison, TheReferenceRunIsMeasuredAgainstNothing)
{
    CRunComparison comparison = ThreeRuns();
    EXPECT_EQ(Value(comparison.ToReference(1, 0)), std::nullopt); // no reference yet
    // Run number 3 sits in column 2, because run 2's failed column still counts.
    comparison.SetReference(comparison.ColumnOfRunNumber(3));
    ASSERT_EQ(comparison.Reference(), std::optional<std::size_t>(2));
    // Run 1's Shift 1 against run 3's: 1.8 − 1.75 = 0.05.
    EXPECT_NEAR(*Value(comparison.ToReference(1, 0)), 0.05, 1e-12);
    EXPECT_EQ(Value(comparison.ToReference(1, 2)), std::nullopt);
    EXPECT_NEAR(*Value(comparison.ToReference(1, 3)), -0.05, 1e-12);
    EXPECT_EQ(comparison.ColumnOfRunNumber(9), std::nullopt);
    // Column 7 lies past the four columns, and afterwards no reference is set.
    comparison.SetReference(7);
    EXPECT_EQ(comparison.Reference(), std::nullopt);
}

// The figure's better direction, a difference, its decimals, and the verdict ChangeOf must return.
struct SChangeCase {
    EBetter better;
    double difference;
    int decimals;
    EChange change;
};

class ChangeTest : public ::testing::TestWithParam<SChangeCase> {};

TEST_P(ChangeTest, ADifferenceIsGoodNewsByWhatTheFigureMeans)
{
    // The difference is judged at the figure's own decimals.
    EXPECT_EQ(ChangeOf(GetParam().better, {GetParam().difference, GetParam().decimals}), GetParam().change);
}

// Lower-is-better and higher-is-better flip the sign's verdict; EBetter::Neither gives Neither for
// any difference that shows. A zero difference is Same whatever the direction.
INSTANTIATE_TEST_SUITE_P(Figures, ChangeTest,
                         ::testing::Values(SChangeCase{EBetter::Lower, -0.012, 3, EChange::Better},
                                           SChangeCase{EBetter::Lower, 0.012, 3, EChange::Worse},
                                           SChangeCase{EBetter::Higher, 1.5, 2, EChange::Better},
                                           SChangeCase{EBetter::Higher, -1.5, 2, EChange::Worse},
                                           SChangeCase{EBetter::Neither, 250.0, 0, EChange::Neither},
                                           // Shown as 0.000, it is no change at all.
                                           SChangeCase{EBetter::Lower, 0.0004, 3, EChange::Same},
                                           SChangeCase{EBetter::Neither, 0.0, 0, EChange::Same}));

// A value and its decimals, with the text FormatValue and FormatDifference must return.
struct SFormatCase {
    double value;
    int decimals;
    const char* shown;
    const char* difference;
};

class FormatTest : public ::testing::TestWithParam<SFormatCase> {};

TEST_P(FormatTest, ValuesKeepTheirChannelsDecimals)
{
    EXPECT_EQ(FormatValue({GetParam().value, GetParam().decimals}), GetParam().shown);
    EXPECT_EQ(FormatDifference({GetParam().value, GetParam().decimals}), GetParam().difference);
}

INSTANTIATE_TEST_SUITE_P(Values, FormatTest,
                         ::testing::Values(SFormatCase{6.512, 3, "6.512", "+6.512"},
                                           SFormatCase{8544.5742, 0, "8545", "+8545"},
                                           SFormatCase{-0.0123, 2, "-0.01", "-0.01"},
                                           SFormatCase{-0.0004, 3, "0.000", "0.000"},
                                           SFormatCase{12.35, 1, "12.3", "+12.3"}));

// One label column, then three columns per run: value, against the previous run, and against the
// reference. That makes 1 + 4 × 3 = 13 columns, and run 2's value sits in column 4.
TEST(RunComparison, GridHasAValueAndTwoDifferenceColumnsPerRun)
{
    CRunComparison comparison = ThreeRuns();
    comparison.SetReference(0);
    const std::vector<std::vector<std::string>> grid = ComparisonGrid(comparison);
    ASSERT_EQ(grid.size(), 5u); // heading, problem, three figures
    EXPECT_EQ(grid[0], (std::vector<std::string>{"Figure", "Run 1", "Run 1 vs previous", "Run 1 vs Run 1", "Run 2",
                                                 "Run 2 vs previous", "Run 2 vs Run 1", "Run 3", "Run 3 vs previous",
                                                 "Run 3 vs Run 1", "Run 4", "Run 4 vs previous", "Run 4 vs Run 1"}));
    EXPECT_EQ(grid[1][0], "Problem");
    EXPECT_EQ(grid[1][4], "Error reading header.");
    // Run 1 has nothing before it and is the reference, so both its differences are empty. Run 3
    // is compared with run 1 on both counts. Run 4's E.T. is empty.
    EXPECT_EQ(grid[2],
              (std::vector<std::string>{"E.T.", "6.500", "", "", "", "", "", "6.450", "-0.050", "-0.050", "", "", ""}));
}

TEST(RunComparison, DelimitedTextQuotesWhatWouldSplitAField)
{
    const std::vector<std::vector<std::string>> grid = {
        {"Figure", "Run 1"}, {"Peak EGT, left", "say \"hot\""}, {"tab\there", "two\nlines"}};
    // A field is quoted when it holds the delimiter, a quote or a newline, and inner quotes are
    // doubled. A tab splits nothing in comma text, and a comma splits nothing in tab text. Every
    // row ends in a newline.
    EXPECT_EQ(DelimitedText(grid, ','),
              "Figure,Run 1\n\"Peak EGT, left\",\"say \"\"hot\"\"\"\ntab\there,\"two\nlines\"\n");
    EXPECT_EQ(DelimitedText(grid, '\t'),
              "Figure\tRun 1\nPeak EGT, left\t\"say \"\"hot\"\"\"\n\"tab\there\"\t\"two\nlines\"\n");
}

TEST(RunComparison, AlignedTextPadsTheColumns)
{
    // Each column is as wide as its longest entry: 15 for "Peak engine RPM", 5, then 6. The first
    // column is left-aligned and the others right-aligned, two spaces apart. An empty trailing
    // cell leaves no padding, so the E.T. row ends at 6.512.
    EXPECT_EQ(AlignedText({{"Figure", "Run 1", "Run 10"}, {"E.T.", "6.512", ""}, {"Peak engine RPM", "8545", "9001"}}),
              "Figure           Run 1  Run 10\n"
              "E.T.             6.512\n"
              "Peak engine RPM   8545    9001\n");
}

} // namespace
} // namespace rlx
