// Answering a Lapvault request about the hour-long recording: one time-scan query against 200 of them,
// spread over one or two channels. The baseline is one sequential read of the driveshaft channel over
// the run; each figure is reported as a multiple of it ("x_baseline") and of the one-query request
// ("x_one_query"). The logfile is opened once, before any clock starts.
#include "channels/channel_continuous.h"
#include "core/cid.h"
#include "export/lapvault_query.h"
#include "formats/runlogix/runlogix_logfile.h"
#include "platform/file.h"

#include "bench_recording.h"
#include "bench_timing.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

using rlx::bench::SecondsPerIteration;

struct SOpenedHour {
    rlx::bench::SBenchEnvironment environment;
    rlx::CLgvRunlogixLogfile logfile{nullptr, environment.env};

    SOpenedHour()
    {
        rlx::CFile file;
        if (!file.Open(rlx::bench::HourRecording().Path(), rlx::CFile::EMode::Read) || !logfile.OnOpenLogfile({}, file))
            std::abort();
        logfile.CountSessions(file);
        if (logfile.OpenRun(file) != 1)
            std::abort();
    }
};

SOpenedHour& OpenedHour()
{
    static SOpenedHour opened;
    return opened;
}

double g_baselineSeconds = 0.0;
double g_oneQuerySeconds = 0.0;

void BM_LapvaultBaselineDriveshaftPass(benchmark::State& state)
{
    auto& driveshaft = dynamic_cast<rlx::CLgvChannelContinuous&>(*OpenedHour().logfile.FindChannel(rlx::CID_DRVSHF));
    const int runLength = OpenedHour().logfile.GetRunLength();
    g_baselineSeconds = SecondsPerIteration(state, [&] {
        bool valid = false;
        std::int64_t sum = driveshaft.GetSample(0, valid);
        for (int i = 1; i <= runLength; ++i)
            sum += driveshaft.GetNextSample(valid);
        benchmark::DoNotOptimize(sum);
    });
}
BENCHMARK(BM_LapvaultBaselineDriveshaftPass)->Unit(benchmark::kMillisecond);

// Maxima and minima after and before times across the run, and the times the channels pass values.
std::string Request(int queries, int channels)
{
    const char* const labels[] = {"Drvshf RPM", "Engine RPM"};
    const char* const kinds[] = {R"("option":"Max","operator":">")", R"("option":"Min","operator":">")",
                                 R"("option":"Max","operator":"<")", R"("option":"Time","operator":">")"};
    std::string request = "[";
    for (int q = 0; q < queries; ++q) {
        const int kind = q % 4;
        // Times spread over the hour; values for "Time" spread over the RPM range.
        const std::string value = kind == 3 ? std::to_string(100 * (q % 80)) : std::to_string((q * 17) % 3600);
        request += std::string(q ? "," : "") + R"({"id":)" + std::to_string(q) + R"(,"channel":")" +
                   labels[q % channels] + "\"," + kinds[kind] + R"(,"value":")" + value + R"(","type":"number"})";
    }
    return request + "]";
}

void BM_LapvaultTimeScan(benchmark::State& state)
{
    const auto queries = static_cast<int>(state.range(0));
    const auto channels = static_cast<int>(state.range(1));
    const std::string text = Request(queries, channels);
    rlx::CLgvRunlogixLogfile& logfile = OpenedHour().logfile;
    const double seconds = SecondsPerIteration(state, [&] {
        std::string error;
        const std::optional<rlx::SLapvaultRequest> request = rlx::ParseLapvaultRequest(text, error);
        if (!request)
            std::abort();
        benchmark::DoNotOptimize(rlx::AnswerLapvaultQueries(logfile, request->queries));
    });
    if (queries == 1)
        g_oneQuerySeconds = seconds;
    if (g_baselineSeconds > 0.0)
        state.counters["x_baseline"] = seconds / g_baselineSeconds;
    if (g_oneQuerySeconds > 0.0)
        state.counters["x_one_query"] = seconds / g_oneQuerySeconds;
}
BENCHMARK(BM_LapvaultTimeScan)
    ->ArgNames({"queries", "channels"})
    ->Args({1, 1})
    ->Args({200, 1})
    ->Args({200, 2})
    ->Unit(benchmark::kMillisecond);

} // namespace
