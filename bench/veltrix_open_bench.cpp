// Opening a Veltrix logfile of four super-sampled ten-minute runs: the header, then every run with its
// frames decoded and the post-load step (filters and derived channels). The baseline reads the same
// file in 64 KiB blocks and sums its bytes; the figure is reported as a multiple of it ("x_baseline").
// Compare whole processes too: `runlogix-cli info FILE --run N` for N = 1 to 4 against `md5sum FILE`.
#include "formats/legacy/veltrix_logfile.h"
#include "platform/file.h"
#include "synth/synth_file.h"
#include "synth/veltrix_synth.h"

#include "bench_recording.h"
#include "bench_timing.h"
#include "byte_sum.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

constexpr std::size_t kBaselineBlockSize = 65536;

class CVeltrixRecording {
public:
    CVeltrixRecording()
    {
        rlx::SVeltrixSynthOptions options;
        options.runs = 4;
        options.seconds = 600.0;
        options.suspension = true;
        int error = 0;
        if (!rlx::WriteSynthBytes(m_path, rlx::SynthesizeVeltrix(options).bytes, error))
            std::abort();
    }

    [[nodiscard]] const std::string& Path() const { return m_path; }

private:
    rlx::bench::CTempFolder m_folder;
    std::string m_path = m_folder.Path() + "/veltrix.log";
};

const CVeltrixRecording& FourRuns()
{
    static const CVeltrixRecording recording;
    return recording;
}

double g_baselineSeconds = 0.0;

void BM_VeltrixBaselineSumBytes(benchmark::State& state)
{
    const std::string& path = FourRuns().Path(); // synthesised before the clock starts
    g_baselineSeconds = rlx::bench::SecondsPerIteration(
        state, [&path] { benchmark::DoNotOptimize(rlx::bench::SumFileBytes(path.c_str(), kBaselineBlockSize)); });
}
BENCHMARK(BM_VeltrixBaselineSumBytes)->Unit(benchmark::kMillisecond);

void BM_VeltrixOpenEveryRun(benchmark::State& state)
{
    rlx::bench::SBenchEnvironment environment;
    const std::string& path = FourRuns().Path();
    const double seconds = rlx::bench::SecondsPerIteration(state, [&environment, &path] {
        rlx::CLgvVeltrixLogfile logfile(nullptr, environment.env);
        rlx::CFile file;
        rlx::LogfileHeader header{};
        if (!file.Open(path, rlx::CFile::EMode::Read) || file.Read(header.data(), header.size()) != header.size() ||
            !logfile.OnOpenLogfile(header, file))
            std::abort();
        logfile.CountSessions(file);
        for (std::int32_t run = 1; run <= logfile.GetSessionCount(); ++run)
            benchmark::DoNotOptimize(logfile.GoToSession(file, run - 1, rlx::EStep::Forward, "This Run"));
    });
    if (g_baselineSeconds > 0.0)
        state.counters["x_baseline"] = seconds / g_baselineSeconds;
}
BENCHMARK(BM_VeltrixOpenEveryRun)->Unit(benchmark::kMillisecond);

} // namespace
