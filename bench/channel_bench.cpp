// Views, filters and export read channels sample by sample, so a sequential read must cost little
// more than reading a plain array. One hour of a 1 ms channel, read with GetNextSample, with a
// CSampleCursor and block by block, against the same samples summed from a contiguous vector. The channel benchmarks
// report their processor time per pass as a multiple of the baseline's ("x_baseline"); the baseline runs first.
#include "channels/channel_runlogix.h"
#include "channels/sample_cursor.h"
#include "core/app_config.h"
#include "core/cid.h"
#include "core/environment.h"
#include "core/ini_file.h"
#include "core/ticks.h"
#include "platform/recording_prompter.h"

#include "bench_recording.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>
#include <numeric>
#include <vector>

namespace {

constexpr int kSamples = 3'600'000;

// A Runlogix run of kSamples milliseconds.
class CBenchLogfile final : public rlx::CLgvLogfile {
public:
    explicit CBenchLogfile(rlx::CLgvEnvironment& env) : CLgvLogfile(nullptr, env)
    {
        static_cast<void>(SetTimeScale(rlx::kRunlogixTimeScale));
        SetRunLength(kSamples - 1);
    }
};

struct SBenchRun {
    rlx::bench::CSettingsCopy settingsCopy;
    rlx::CRecordingPrompter prompter;
    rlx::CIniFile settings{settingsCopy.Path()};
    rlx::CLgvSwitches switches;
    rlx::CLgvEnvironment env{prompter, settings, switches};
    CBenchLogfile logfile{env};
    rlx::CLgvChannelRunlogixIntVarRate channel{
        rlx::CID_ENGINE, rlx::SAMP_INT, "Engine RPM", "runlogix", logfile, true, true, 0, "CID_ENGINE"};
    std::vector<std::int32_t> samples;

    SBenchRun()
    {
        samples.resize(kSamples);
        for (int index = 0; index < kSamples; ++index)
            samples[static_cast<std::size_t>(index)] =
                static_cast<std::int32_t>(std::int64_t{index} * 7919 % 80'000'000);
        for (int index = 0; index < kSamples; ++index)
            channel.AddSample(samples[static_cast<std::size_t>(index)], false, index);
    }
};

SBenchRun& Run()
{
    static SBenchRun run;
    return run;
}

// Processor seconds per pass of the last baseline run.
double g_baselineSeconds = 0.0;

// Processor time of this thread: the machine may be busy with other work while the benchmarks run.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double SecondsPerPass(double start, const benchmark::State& state)
{
    return (ThreadSeconds() - start) / static_cast<double>(state.iterations());
}

void ReportAgainstBaseline(benchmark::State& state, double start)
{
    if (g_baselineSeconds > 0.0)
        state.counters["x_baseline"] = SecondsPerPass(start, state) / g_baselineSeconds;
    state.SetItemsProcessed(state.iterations() * kSamples);
}

void BM_SumContiguousVector(benchmark::State& state)
{
    const std::vector<std::int32_t>& samples = Run().samples;
    const double start = ThreadSeconds();
    for (auto _ : state) {
        std::int64_t sum = std::accumulate(samples.begin(), samples.end(), std::int64_t{0});
        benchmark::DoNotOptimize(sum);
    }
    g_baselineSeconds = SecondsPerPass(start, state);
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_SumContiguousVector)->Unit(benchmark::kMillisecond);

void BM_ChannelGetNextSample(benchmark::State& state)
{
    rlx::CLgvChannelRunlogixIntVarRate& channel = Run().channel;
    const double start = ThreadSeconds();
    for (auto _ : state) {
        bool valid = false;
        std::int64_t sum = channel.GetSample(0, valid);
        for (std::int32_t value = channel.GetNextSample(valid); valid; value = channel.GetNextSample(valid))
            sum += value;
        benchmark::DoNotOptimize(sum);
    }
    ReportAgainstBaseline(state, start);
}
BENCHMARK(BM_ChannelGetNextSample)->Unit(benchmark::kMillisecond);

// The way passes that keep their own place read: a cursor in the caller's frame.
void BM_ChannelSampleCursor(benchmark::State& state)
{
    const rlx::CLgvChannelRunlogixIntVarRate& channel = Run().channel;
    const double start = ThreadSeconds();
    for (auto _ : state) {
        std::int64_t sum = 0;
        rlx::CSampleCursor cursor(channel, 0, channel.UsesFiltered());
        for (std::int32_t value = 0; cursor.Next(value);)
            sum += value;
        benchmark::DoNotOptimize(sum);
    }
    ReportAgainstBaseline(state, start);
}
BENCHMARK(BM_ChannelSampleCursor)->Unit(benchmark::kMillisecond);

// The way long passes (filters) read: one call per block.
void BM_ChannelForEachRawBlock(benchmark::State& state)
{
    const rlx::CLgvChannelRunlogixIntVarRate& channel = Run().channel;
    const double start = ThreadSeconds();
    for (auto _ : state) {
        std::int64_t sum = 0;
        channel.ForEachRawBlock(0, kSamples - 1, [&sum](int /*first*/, std::span<const std::int32_t> samples) {
            sum = std::accumulate(samples.begin(), samples.end(), sum);
        });
        benchmark::DoNotOptimize(sum);
    }
    ReportAgainstBaseline(state, start);
}
BENCHMARK(BM_ChannelForEachRawBlock)->Unit(benchmark::kMillisecond);

} // namespace
