// Display records are read at every paint, so a settings lookup must not parse the file again.
// Baseline: a fresh reader per lookup, which parses the whole file each time. Opening a run reads its
// settings in one batch, which looks at the file on disk once instead of at every lookup.
#include "core/ini_file.h"

#include <benchmark/benchmark.h>

namespace {

constexpr const char* kSettings = RUNLOGIX_SOURCE_DATA_DIR "/Runlogix.ini";

void BM_SettingsLookupCached(benchmark::State& state)
{
    rlx::CIniFile ini(kSettings);
    for (auto _ : state)
        benchmark::DoNotOptimize(ini.GetString("graphs,timegraph,runlogix", "TIME", ""));
}
BENCHMARK(BM_SettingsLookupCached);

void BM_SettingsLookupInReadBatch(benchmark::State& state)
{
    rlx::CIniFile ini(kSettings);
    const rlx::CIniFile::CReadBatch batch(ini);
    for (auto _ : state)
        benchmark::DoNotOptimize(ini.GetString("graphs,timegraph,runlogix", "TIME", ""));
}
BENCHMARK(BM_SettingsLookupInReadBatch);

void BM_SettingsLookupParseEachTime(benchmark::State& state)
{
    for (auto _ : state) {
        rlx::CIniFile ini(kSettings);
        benchmark::DoNotOptimize(ini.GetString("graphs,timegraph,runlogix", "TIME", ""));
    }
}
BENCHMARK(BM_SettingsLookupParseEachTime);

} // namespace
