// Every recorded channel is filtered while its run opens, so a filter must cost about as much as
// reading the channel once, whatever its window. One channel of an hour at 1 ms (3,600,000
// samples) per filter code, with a 1 s window or half life and, for the windowed filters, also a
// 10 ms window. Baseline: a plain loop summing the same samples from a contiguous vector, timed in
// the same iterations; each figure carries its time as a multiple of that baseline (x_baseline).
// Times are thread CPU times.
#include "channels/channel_frequency.h"
#include "channels/channel_int.h"
#include "core/app_config.h"
#include "core/cid.h"
#include "core/environment.h"
#include "core/ini_file.h"
#include "core/ticks.h"
#include "logfile/logfile.h"
#include "platform/recording_prompter.h"

#include "bench_recording.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

namespace {

constexpr int kHourAt1Ms = 3'600'000;

class CBenchLogfile final : public rlx::CLgvLogfile {
public:
    explicit CBenchLogfile(rlx::CLgvEnvironment& env) : CLgvLogfile(nullptr, env)
    {
        SetRunLength(kHourAt1Ms - 1);
        if (!SetTimeScale(rlx::kRunlogixTimeScale))
            std::abort();
    }
};

// An engine speed wandering between 1000 and 9000 RPM with counting noise of a few pulses.
std::vector<std::int32_t> MakeRun()
{
    std::mt19937 random(3600);
    std::normal_distribution<double> drift(0.0, 2.0);
    std::uniform_int_distribution<std::int32_t> noise(-400'000, 400'000);
    std::vector<std::int32_t> samples(kHourAt1Ms);
    double rpm = 3000.0;
    for (std::int32_t& sample : samples) {
        rpm = std::clamp(rpm + drift(random), 1000.0, 9000.0);
        sample = static_cast<std::int32_t>(rpm * 10000.0) + noise(random);
    }
    return samples;
}

const std::vector<std::int32_t>& Run()
{
    static const std::vector<std::int32_t> run = MakeRun();
    return run;
}

struct SBenchEnvironment {
    rlx::bench::CSettingsCopy settingsCopy;
    rlx::CRecordingPrompter prompter;
    rlx::CIniFile settings{settingsCopy.Path()};
    rlx::CLgvSwitches switches;
    rlx::CLgvEnvironment env{prompter, settings, switches};
    CBenchLogfile logfile{env};
};

// A freshly loaded engine RPM channel (four pulses per revolution) holding the run.
std::unique_ptr<rlx::CLgvChannelFreq> LoadChannel(CBenchLogfile& logfile)
{
    auto channel = std::make_unique<rlx::CLgvChannelFreq>(rlx::CID_PRESSURE_1, rlx::SAMP_INT, "Engine RPM", "runlogix",
                                                          logfile, true, true, 0, "CID_BENCH", 4.0);
    int index = 0;
    for (const std::int32_t sample : Run())
        channel->AddSample(sample, false, index++);
    return channel;
}

// Thread CPU time: the figures should not depend on what else the machine is running.
double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double SumBaselineSeconds()
{
    const double start = CpuSeconds();
    std::int64_t sum = 0;
    for (const std::int32_t sample : Run())
        sum += sample;
    benchmark::DoNotOptimize(sum);
    return CpuSeconds() - start;
}

void BM_SumBaseline(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(SumBaselineSeconds());
}
BENCHMARK(BM_SumBaseline)->UseManualTime()->Unit(benchmark::kMillisecond);

// Arguments: filter code, window or half life in milliseconds.
void BM_Filter(benchmark::State& state)
{
    const auto code = static_cast<int>(state.range(0));
    const float seconds = static_cast<float>(state.range(1)) / 1000.0f;
    SBenchEnvironment bench;
    auto driveshaft = LoadChannel(bench.logfile);
    double filterSeconds = 0.0;
    double baselineSeconds = 0.0;
    std::unique_ptr<rlx::CLgvChannelFreq> channel;
    for (auto _ : state) {
        state.PauseTiming();
        channel.reset();
        channel = LoadChannel(bench.logfile);
        channel->SetFilterCode(code);
        channel->SetFilterNumbers(seconds, 0.0f, seconds, 0);
        baselineSeconds += SumBaselineSeconds();
        state.ResumeTiming();
        const double start = CpuSeconds();
        channel->ApplyFilter(kHourAt1Ms - 1, driveshaft.get());
        const double elapsed = CpuSeconds() - start;
        state.SetIterationTime(elapsed);
        filterSeconds += elapsed;
        if (channel->GetStoredCount(true) != kHourAt1Ms)
            state.SkipWithError("the filter did not fill the run");
    }
    state.counters["x_baseline"] = baselineSeconds > 0.0 ? filterSeconds / baselineSeconds : 0.0;
}
BENCHMARK(BM_Filter)
    ->ArgNames({"code", "ms"})
    ->Args({1, 10})
    ->Args({1, 1000})
    ->Args({2, 10})
    ->Args({2, 1000})
    ->Args({3, 10})
    ->Args({3, 1000})
    ->Args({4, 1000})
    ->Args({5, 1000})
    ->Args({6, 1000})
    ->Args({7, 0})
    ->Args({8, 0})
    ->Args({9, 0})
    ->Args({10, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
