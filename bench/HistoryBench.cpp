// History with 100,000 entries: how long the file takes to load, and how long one scored
// search over all of it takes per keystroke, next to `fzf --filter` searching the same
// titles and addresses. Targets: load under 150 ms, a search under 8 ms (half a frame).

#include "HistoryPages.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace vimek;

namespace {

using namespace vimek::bench;

void HistoryLoad(benchmark::State& state)
{
    fixture();
    for (auto _ : state) {
        auto history = load();
        benchmark::DoNotOptimize(history->size());
        state.PauseTiming();
        history.reset();
        state.ResumeTiming();
    }
    state.counters["entries"] = static_cast<double>(entryCount);
    state.counters["target_ms"] = 150;
}
BENCHMARK(HistoryLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

void HistorySearchPerKeystroke(benchmark::State& state)
{
    auto history = load();
    const auto& queries = keystrokes();
    size_t next = 0;
    size_t found = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        auto results = history->search(queries[next], 12);
        found += results.size();
        benchmark::DoNotOptimize(results);
        next = (next + 1) % queries.size();
    }
    double ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                  static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(found);
    state.counters["target_ms"] = 8;
    static const double meanFzf = meanFzfKeystroke();
    if (double fzf = meanFzf; fzf > 0) {
        state.counters["fzf_ms"] = fzf * 1000;
        // Below 1 means faster than fzf on the same data.
        state.counters["ratio_to_fzf"] = ours / fzf;
    }
}
BENCHMARK(HistorySearchPerKeystroke)->Unit(benchmark::kMillisecond);

void FzfFilterPerKeystroke(benchmark::State& state)
{
    fixture();
    if (!haveFzf()) {
        state.SkipWithError("fzf is not installed");
        return;
    }
    const auto& queries = keystrokes();
    size_t next = 0;
    for (auto _ : state) {
        state.SetIterationTime(fzfSearch(queries[next]));
        next = (next + 1) % queries.size();
    }
}
BENCHMARK(FzfFilterPerKeystroke)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(17);

} // namespace
