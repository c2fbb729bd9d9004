// Opening an hour-long Runlogix recording of 40 channels: the configuration pass, the sample pass
// with channel storage, and the whole session opening. The baseline reads the same file in the
// reader's block size and sums its bytes; each figure is reported as a multiple of it ("x_baseline").
// Compare whole processes too: `runlogix-cli info FILE` against `runlogix_sum_bytes FILE` and
// `md5sum FILE`.
#include "formats/runlogix/can_record_reader.h"
#include "formats/runlogix/runlogix_logfile.h"
#include "platform/file.h"

#include "bench_recording.h"
#include "bench_timing.h"
#include "byte_sum.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

// Seconds per iteration of the last baseline run.
double g_baselineSeconds = 0.0;

void Report(benchmark::State& state, double seconds)
{
    if (g_baselineSeconds > 0.0)
        state.counters["x_baseline"] = seconds / g_baselineSeconds;
}

void BM_OpenBaselineSumBytes(benchmark::State& state)
{
    const std::string& path = rlx::bench::HourRecording().Path(); // synthesised before the clock starts
    g_baselineSeconds = rlx::bench::SecondsPerIteration(state, [&path] {
        benchmark::DoNotOptimize(rlx::bench::SumFileBytes(path.c_str(), rlx::CCanRecordReader::kBlockSize));
    });
}
BENCHMARK(BM_OpenBaselineSumBytes)->Unit(benchmark::kMillisecond);

// How far an opening goes: the configuration pass alone, then also the sample pass, or the whole
// session opening with its post-load step.
enum EOpening { kConfigurationPass, kSamplePass, kWholeSession };

void BM_Open(benchmark::State& state)
{
    const auto opening = static_cast<EOpening>(state.range(0));
    const std::string& path = rlx::bench::HourRecording().Path(); // synthesised before the clock starts
    rlx::bench::SBenchEnvironment environment;
    const double seconds = rlx::bench::SecondsPerIteration(state, [&environment, &path, opening] {
        rlx::CLgvRunlogixLogfile logfile(nullptr, environment.env);
        rlx::CFile file;
        if (!file.Open(path, rlx::CFile::EMode::Read) || !logfile.OnOpenLogfile({}, file))
            std::abort();
        if (opening == kWholeSession) {
            logfile.CountSessions(file);
            benchmark::DoNotOptimize(logfile.OpenRun(file));
            return;
        }
        benchmark::DoNotOptimize(logfile.ScanCAN(file, rlx::EScanPass::Configuration));
        if (opening == kSamplePass)
            benchmark::DoNotOptimize(logfile.ScanCAN(file, rlx::EScanPass::Samples));
    });
    Report(state, seconds);
}
BENCHMARK(BM_Open)
    ->ArgName("opening") // 0 configuration pass, 1 with the sample pass, 2 the whole session
    ->Arg(kConfigurationPass)
    ->Arg(kSamplePass)
    ->Arg(kWholeSession)
    ->Unit(benchmark::kMillisecond);

} // namespace
