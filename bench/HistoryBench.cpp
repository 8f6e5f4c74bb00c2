// History with 100,000 entries: how long the file takes to load, and how long one scored
// search over all of it takes per keystroke, next to one whole `fzf --filter` run (start,
// read and filter) over the same titles and addresses. Targets: load under 100 ms, a
// search under 4 ms (a quarter of a frame).

#include "HistoryPages.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace vimek;

namespace {

using namespace vimek::bench;

// The row of bench/run.sh's table: the label names the measure and its anchor.
void report(benchmark::State& state, const char* measure, double oursSeconds, double targetMs)
{
    state.SetLabel(std::string(measure) + "|fzf --filter, one whole run");
    state.counters["ours_ms"] = oursSeconds * 1000;
    state.counters["target_ms"] = targetMs;
    if (double fzf = meanFzfKeystroke(); fzf > 0)
        state.counters["anchor_ms"] = fzf * 1000;
}

void HistoryLoad(benchmark::State& state)
{
    fixture();
    double total = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        auto history = load();
        benchmark::DoNotOptimize(history->size());
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        history.reset();
        state.ResumeTiming();
    }
    state.counters["entries"] = static_cast<double>(entryCount);
    report(state, "history: load 100,000 entries", total / static_cast<double>(state.iterations()), 100);
}
BENCHMARK(HistoryLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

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
    report(state, "history: one search of 100,000 entries", ours, 4);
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
