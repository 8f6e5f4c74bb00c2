// Building the privacy report's tracker set from the shipped blocking list, against a bare
// JSON parse of the same file in the same run. Target: at most 1.5 times the parse.
#include "platform/Files.h"
#include "sitetools/privacy/TrackerHosts.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>

using namespace vimek;

namespace {

std::string shippedList()
{
    // Starts from the running binary, not the working directory: build/bench/x leads up two levels
    // to build/resources/adblock.json. A file that can't be read gives an empty string, which the
    // benchmark reports as an error.
    auto exe = std::filesystem::read_symlink("/proc/self/exe");
    auto text = files::read(exe.parent_path().parent_path() / "resources" / "adblock.json");
    return text ? *text : std::string();
}

void BuildTrackerSet(benchmark::State& state)
{
    const std::string text = shippedList();
    if (text.empty()) {
        state.SkipWithError("the build has no resources/adblock.json");
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{}, anchor{};
    std::size_t hosts = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        // With false as the last argument, malformed JSON yields a discarded value instead of an
        // exception.
        auto parsed = nlohmann::json::parse(text, nullptr, false);
        benchmark::DoNotOptimize(parsed);
        auto middle = Clock::now();
        auto set = TrackerHosts::fromRuleFile(text);
        benchmark::DoNotOptimize(set);
        // Three clock readings split each iteration into the bare parse and the set's
        // construction. Both results are destroyed after this one, so freeing them counts in
        // neither.
        auto end = Clock::now();
        anchor += middle - start;
        ours += end - middle;
        hosts = set.size();
    }
    double n = static_cast<double>(state.iterations());
    state.SetLabel("tracker set from the shipped list|JSON parse alone");
    state.counters["ours_ms"] = std::chrono::duration<double, std::milli>(ours).count() / n;
    state.counters["anchor_ms"] = std::chrono::duration<double, std::milli>(anchor).count() / n;
    state.counters["target_ratio"] = 1.5;
    state.counters["hosts"] = static_cast<double>(hosts);
}
// Runs for at least two seconds to steady the means. The library's own time column covers both
// halves together; the counters keep them apart.
BENCHMARK(BuildTrackerSet)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
