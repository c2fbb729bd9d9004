#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace rlx::bench {

// The mean wall time of one iteration of work, for benchmarks that report it as a ratio to a budget
// or to a baseline measured in the same run.
template <class TWork> double SecondsPerIteration(benchmark::State& state, TWork work)
{
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        work();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return seconds / static_cast<double>(state.iterations());
}

} // namespace rlx::bench
