// The derived computation over the hour-long 40-channel recording (3,600,000 steps of 1 ms), without and
// with the extended calculations. The recording is opened once; each iteration gives the run fresh, empty
// derived channels before the clock starts and times only the computation. Baseline, measured first in
// the same run on the same opened recording: one sequential pass of GetNextSample over the driveshaft
// channel for the run length; each figure carries its time as a multiple of it (x_baseline). Times are
// thread CPU times.
#include "channels/channel_continuous.h"
#include "channels/derived_channels.h"
#include "core/cid.h"
#include "formats/runlogix/runlogix_logfile.h"
#include "platform/file.h"

#include "bench_recording.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>

namespace {

// Seconds per iteration of the baseline, which runs first.
double g_baselineSeconds = 0.0;

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A settings file like the bundled one with a vehicle weight, so that the horsepower channels are computed.
class CWeightedSettings : public rlx::bench::CSettingsCopy {
public:
    CWeightedSettings()
    {
        rlx::CIniFile settings(Path());
        if (!settings.WriteInt("vehicle", "weight", 3200))
            std::abort();
    }
};

// The opened recording, whose derived channels the benchmark can replace by empty ones.
class CBenchLogfile final : public rlx::CLgvRunlogixLogfile {
public:
    using CLgvRunlogixLogfile::CLgvRunlogixLogfile;

    void ReplaceDerivedChannels()
    {
        auto& channels = Channels();
        std::erase_if(channels, [](const std::unique_ptr<rlx::CLgvChannel>& channel) {
            return channel->GetCid() >= rlx::CID_CONVERTERSLIP && channel->GetCid() <= rlx::CID_HP_TORQUE;
        });
        CreateDerivedChannels();
    }
};

struct SOpenedRecording {
    explicit SOpenedRecording(bool extended)
    {
        switches.enableBeta = extended ? 1 : 0;
        if (!file.Open(rlx::bench::HourRecording().Path(), rlx::CFile::EMode::Read) || !logfile.OnOpenLogfile({}, file))
            std::abort();
        logfile.CountSessions(file);
        if (logfile.OpenRun(file) != 1)
            std::abort();
    }

    CWeightedSettings weighted;
    rlx::CRecordingPrompter prompter;
    rlx::CIniFile settings{weighted.Path()};
    rlx::CLgvSwitches switches;
    rlx::CLgvEnvironment env{prompter, settings, switches};
    rlx::CFile file;
    CBenchLogfile logfile{nullptr, env};
};

double DriveshaftPassSeconds(rlx::CLgvLogfile& logfile)
{
    auto& driveshaft = dynamic_cast<rlx::CLgvChannelContinuous&>(*logfile.FindChannel(rlx::CID_DRVSHF));
    const double start = CpuSeconds();
    bool valid = false;
    std::int64_t sum = driveshaft.GetSample(0, valid);
    for (int index = 1; index <= logfile.GetRunLength(); ++index)
        sum += driveshaft.GetNextSample(valid);
    benchmark::DoNotOptimize(sum);
    return CpuSeconds() - start;
}

void BM_DriveshaftPassBaseline(benchmark::State& state)
{
    SOpenedRecording opened(false);
    double seconds = 0.0;
    for (auto _ : state) {
        const double pass = DriveshaftPassSeconds(opened.logfile);
        state.SetIterationTime(pass);
        seconds += pass;
    }
    g_baselineSeconds = seconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DriveshaftPassBaseline)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Derived(benchmark::State& state)
{
    SOpenedRecording opened(state.range(0) != 0);
    double derivedSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        opened.logfile.ReplaceDerivedChannels();
        opened.prompter.Clear();
        rlx::CDRVDistance timing = opened.logfile.GetRunTiming();
        state.ResumeTiming();
        const double start = CpuSeconds();
        benchmark::DoNotOptimize(rlx::ComputeDerivedChannels(opened.logfile, timing));
        const double elapsed = CpuSeconds() - start;
        state.SetIterationTime(elapsed);
        derivedSeconds += elapsed;
    }
    if (g_baselineSeconds > 0.0)
        state.counters["x_baseline"] = derivedSeconds / static_cast<double>(state.iterations()) / g_baselineSeconds;
}
BENCHMARK(BM_Derived)->ArgName("enablebeta")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
