/*
 * Compares runs side by side. Event folders are expanded into their logfiles, every logfile is
 * summarised by SummarizeLogfiles, and a CRunComparison is built over the summaries and printed as
 * aligned text, CSV or JSON. An optional reference run number is mapped to its column before
 * anything is printed, and a number with no column is a usage error. A logfile that fails to
 * summarise keeps its column, and its problem goes to the error stream. The command succeeds when
 * at least one summary was made.
 */
#include "app/cli/commands.h"

#include "analysis/run_comparison.h"
#include "collect/event_choice.h"
#include "core/environment.h"
#include "core/text.h"
#include "core/windows_1252.h"
#include "platform/file_system.h"
#include "platform/prompter.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <filesystem>
#include <ostream>

namespace rlx::cli {

namespace {

// The logfiles of the event folders among the paths, in the event's order, and the other paths as given.
std::vector<std::string> LogfilesToCompare(const std::vector<std::string>& paths)
{
    CPosixFileSystem files;
    std::vector<std::string> logfiles;
    for (const std::string& path : paths) {
        // Anything that is not a directory, including a path that does not exist, is passed on as
        // a logfile, so its failure later shows as that column's problem.
        if (!std::filesystem::is_directory(path)) {
            logfiles.push_back(path);
            continue;
        }
        // An event folder contributes its logfiles in the order EventLogfileList gives them, in
        // place of the folder's own position.
        const std::vector<std::string> event = EventLogfileList(files, path);
        logfiles.insert(logfiles.end(), event.begin(), event.end());
    }
    return logfiles;
}

const char* GroupName(EFigureGroup group)
{
    switch (group) {
    case EFigureGroup::TimeSlip:
        return "time slip";
    case EFigureGroup::Launch:
        return "launch";
    case EFigureGroup::GearChange:
        return "gear change";
    case EFigureGroup::Peak:
        return "peak";
    }
    // Reached only for a value outside the listed cases.
    return "";
}

const char* BetterName(EBetter better)
{
    switch (better) {
    case EBetter::Higher:
        return "higher";
    case EBetter::Lower:
        return "lower";
    case EBetter::Neither:
        // Neither falls through to the same text that any unlisted value gets.
        break;
    }
    return "neither";
}

// A value as a number rounded to its decimals, or null.
nlohmann::ordered_json Number(const std::optional<SComparedValue>& value)
{
    if (!value)
        return nullptr;
    // The value is formatted and parsed back so that the JSON number carries the same decimals as
    // the text table; if parsing fails, from_chars leaves rounded at 0.0.
    const std::string text = FormatValue(*value);
    double rounded = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    return rounded;
}

nlohmann::ordered_json ComparisonJson(const CRunComparison& comparison)
{
    nlohmann::ordered_json runs = nlohmann::ordered_json::array();
    for (const SSummarizedRun& run : comparison.Runs()) {
        runs.push_back({{"title", SystemTextToUtf8(run.Title())},
                        {"path", SystemTextToUtf8(run.path)},
                        {"run_number", run.runNumber >= 1 ? nlohmann::ordered_json(run.runNumber) : nullptr},
                        {"session", run.session},
                        {"problem", run.summary ? nullptr : nlohmann::ordered_json(SystemTextToUtf8(run.problem))}});
    }
    nlohmann::ordered_json figures = nlohmann::ordered_json::array();
    // Indexes are used rather than a range loop because ToPrevious and ToReference take a row and
    // a column.
    for (std::size_t row = 0; row < comparison.Rows().size(); ++row) {
        const SComparisonRow& figure = comparison.Rows()[row];
        nlohmann::ordered_json values = nlohmann::ordered_json::array();
        nlohmann::ordered_json toPrevious = nlohmann::ordered_json::array();
        nlohmann::ordered_json toReference = nlohmann::ordered_json::array();
        for (std::size_t column = 0; column < figure.cells.size(); ++column) {
            values.push_back(Number(figure.cells[column]));
            toPrevious.push_back(Number(comparison.ToPrevious(row, column)));
            toReference.push_back(Number(comparison.ToReference(row, column)));
        }
        figures.push_back({{"label", figure.label},
                           {"group", GroupName(figure.group)},
                           {"better", BetterName(figure.better)},
                           {"values", values},
                           {"to_previous", toPrevious},
                           {"to_reference", toReference}});
    }
    const std::optional<std::size_t> reference = comparison.Reference();
    // reference is a column index into runs, not the run number that was asked for.
    return {
        {"reference", reference ? nlohmann::ordered_json(*reference) : nullptr}, {"runs", runs}, {"figures", figures}};
}

} // namespace

int RunCompare(const SCompareOptions& options, CLgvEnvironment& env, std::ostream& out, std::ostream& err)
{
    const std::vector<std::string> logfiles = LogfilesToCompare(options.paths);
    if (logfiles.empty()) {
        err << "runlogix-cli: no logfiles to compare\n";
        return kExitFailed;
    }
    SSummaryControl control;
    // Progress goes to the prompter's status line, so it stays out of the compared output on out.
    control.progress = [&env](int done, int total) {
        env.prompter.Status(Sprintf("Comparing runs (%d of %d)", done, total));
    };
    CRunComparison comparison(SummarizeLogfiles(logfiles, env, control));
    if (options.reference != 0) {
        // An empty Reference() after SetReference is taken to mean that no column has that run
        // number.
        comparison.SetReference(comparison.ColumnOfRunNumber(options.reference));
        if (!comparison.Reference()) {
            err << "runlogix-cli: no run " << options.reference << " among the runs compared\n";
            // Nothing has been printed to out at this point.
            return kExitUsage;
        }
    }
    bool anySummary = false;
    for (const SSummarizedRun& run : comparison.Runs()) {
        if (run.summary)
            anySummary = true;
        else
            err << "runlogix-cli: " << run.path << ": " << run.problem << '\n';
    }
    if (options.json)
        out << ComparisonJson(comparison).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    else if (options.csv)
        out << DelimitedText(ComparisonGrid(comparison), ',');
    else
        out << AlignedText(ComparisonGrid(comparison));
    // The table is printed even when every run failed, but the exit status is then kExitFailed.
    return anySummary ? kExitOk : kExitFailed;
}

} // namespace rlx::cli
