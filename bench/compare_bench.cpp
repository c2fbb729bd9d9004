// Comparing an event of 50 synthesised one-minute passes with `runlogix-cli compare FOLDER`, against the
// baseline of opening each run alone with `runlogix-cli info RUN`, one process after the other. Both are
// measured as whole processes. The figure is the comparison's wall time as a multiple of the summed time of
// the infos ("x_info_sum"), and its peak resident memory as a multiple of the largest peak of one info
// ("x_one_run_memory"). The event is synthesised once, before any clock starts.
#include "bench_recording.h"

#include "synth/runlogix_synth.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kRuns = 50;
constexpr double kRunSeconds = 60.0;

double g_infoSumSeconds = 0.0;
long g_oneRunPeakKb = 0;

// The event folder, with a copy of the bundled settings beside it.
class CBenchEvent {
public:
    CBenchEvent()
    {
        std::filesystem::create_directory(m_event);
        for (int run = 1; run <= kRuns; ++run) {
            rlx::SSynthOptions options;
            options.seconds = kRunSeconds;
            options.seed = static_cast<std::uint32_t>(run);
            const std::string path = m_event + "/Run " + std::to_string(run) + " - Sat 01.00PM Bench Day.log";
            int error = 0;
            if (!rlx::WriteRunlogixLogfile(path, options, error))
                std::abort();
            m_runs.push_back(path);
        }
    }

    [[nodiscard]] const std::string& Folder() const { return m_event; }
    [[nodiscard]] const std::vector<std::string>& Runs() const { return m_runs; }
    [[nodiscard]] const std::string& Settings() const { return m_settings.Path(); }

private:
    rlx::bench::CTempFolder m_folder;
    rlx::bench::CSettingsCopy m_settings;
    std::string m_event = m_folder.Path() + "/Bench Day";
    std::vector<std::string> m_runs;
};

const CBenchEvent& Event()
{
    static const CBenchEvent event;
    return event;
}

struct SProcessCost {
    double seconds = 0.0;
    long peakKb = 0;
};

// Runs the command line with the bench's settings, through the helper that measures it; its wall time and
// peak resident memory.
SProcessCost RunCli(std::vector<std::string> arguments)
{
    static const rlx::bench::CTempFolder reportFolder;
    const std::string report = reportFolder.Path() + "/cost";
    arguments.insert(arguments.begin(),
                     {RUNLOGIX_RUN_MEASURED, report, RUNLOGIX_CLI, "--settings", Event().Settings()});
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = 0;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0 ||
        ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::abort();
    SProcessCost cost;
    std::ifstream(report) >> cost.seconds >> cost.peakKb;
    return cost;
}

void BM_CompareBaselineInfoEachRun(benchmark::State& state)
{
    const CBenchEvent& event = Event(); // synthesised before the clock starts
    double seconds = 0.0;
    long peakKb = 0;
    for (auto _ : state) {
        double iteration = 0.0;
        for (const std::string& run : event.Runs()) {
            const SProcessCost cost = RunCli({"info", run});
            iteration += cost.seconds;
            peakKb = std::max(peakKb, cost.peakKb);
        }
        state.SetIterationTime(iteration);
        seconds += iteration;
    }
    g_infoSumSeconds = seconds / static_cast<double>(state.iterations());
    g_oneRunPeakKb = peakKb;
    state.counters["peak_kb"] = static_cast<double>(peakKb);
}
BENCHMARK(BM_CompareBaselineInfoEachRun)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Compare(benchmark::State& state)
{
    const CBenchEvent& event = Event();
    double seconds = 0.0;
    long peakKb = 0;
    for (auto _ : state) {
        const SProcessCost cost = RunCli({"compare", event.Folder()});
        state.SetIterationTime(cost.seconds);
        seconds += cost.seconds;
        peakKb = std::max(peakKb, cost.peakKb);
    }
    seconds /= static_cast<double>(state.iterations());
    state.counters["peak_kb"] = static_cast<double>(peakKb);
    if (g_infoSumSeconds > 0.0)
        state.counters["x_info_sum"] = seconds / g_infoSumSeconds;
    if (g_oneRunPeakKb > 0)
        state.counters["x_one_run_memory"] = static_cast<double>(peakKb) / static_cast<double>(g_oneRunPeakKb);
}
BENCHMARK(BM_Compare)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
