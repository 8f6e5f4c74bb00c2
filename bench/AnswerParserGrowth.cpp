// The answer's text parsers on inputs that once made them slow as they grew: emphasis marks
// that never close ("*a " over and over, and its "_" and "**" forms), code spans and link
// labels that never close, and long runs of citation marks ("t [[2: q]]" over and over)
// as the inline markup, the links and the Copy text read them. Each row is the time for
// ten times the text against the time for the text itself, in the same run. Target: at
// most 12 times, which only a parser whose cost follows the length of its input meets.

#include "ai/panel/markdown/Citations.h"
#include "ai/panel/markdown/InlineMarkup.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

using namespace vimek;

namespace {

using Clock = std::chrono::steady_clock;
constexpr double growthTarget = 12;

std::string repeated(const std::string& piece, std::size_t bytes)
{
    std::string text;
    while (text.size() < bytes)
        text += piece;
    return text;
}

double timedMs(const std::function<std::size_t(const std::string&)>& parse, const std::string& text)
{
    const auto start = Clock::now();
    benchmark::DoNotOptimize(parse(text));
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One row: `what` of `piece` repeated to ten times `bytes`, against the same to `bytes`.
void growthRow(benchmark::State& state, const std::string& what, const std::string& piece, std::size_t bytes,
    const std::function<std::size_t(const std::string&)>& parse)
{
    const std::string small = repeated(piece, bytes);
    const std::string large = repeated(piece, bytes * 10);
    // The two sizes take turns and each gives its fastest run, so a busy spell on a shared
    // machine cannot land on one side only, nor hold up the figure.
    double ours = 0, anchor = 0;
    for (auto _ : state) {
        std::vector<double> smallRuns, largeRuns;
        for (int run = 0; run < 9; ++run) {
            smallRuns.push_back(timedMs(parse, small));
            largeRuns.push_back(timedMs(parse, large));
        }
        anchor = *std::min_element(smallRuns.begin(), smallRuns.end());
        ours = *std::min_element(largeRuns.begin(), largeRuns.end());
    }
    state.SetLabel(what + " of \"" + piece + "\" repeated, " + std::to_string(bytes * 10 / 1000) + " KB|the same at "
        + std::to_string(bytes / 1000) + " KB");
    state.counters["ours_ms"] = ours;
    state.counters["anchor_ms"] = anchor;
    state.counters["target_ratio"] = growthTarget;
}

std::size_t markup(const std::string& text)
{
    return inlineMarkup(text).size();
}

void EmphasisNeverClosing(benchmark::State& state)
{
    growthRow(state, "inline markup", "*a ", 30'000, markup);
}
BENCHMARK(EmphasisNeverClosing)->Iterations(1)->Unit(benchmark::kMillisecond);

void UnderscoreNeverClosing(benchmark::State& state)
{
    growthRow(state, "inline markup", "_a ", 30'000, markup);
}
BENCHMARK(UnderscoreNeverClosing)->Iterations(1)->Unit(benchmark::kMillisecond);

void StrongNeverClosing(benchmark::State& state)
{
    growthRow(state, "inline markup", "**a ", 30'000, markup);
}
BENCHMARK(StrongNeverClosing)->Iterations(1)->Unit(benchmark::kMillisecond);

void CodeAndLinksNeverClosing(benchmark::State& state)
{
    growthRow(state, "inline markup", "``a ` [b ", 30'000, markup);
}
BENCHMARK(CodeAndLinksNeverClosing)->Iterations(1)->Unit(benchmark::kMillisecond);

void CitationLinks(benchmark::State& state)
{
    growthRow(state, "citation links", "t [[2: q]]", 200'000,
        [](const std::string& text) { return linkCitations(text).size(); });
}
BENCHMARK(CitationLinks)->Iterations(1)->Unit(benchmark::kMillisecond);

void CitationsStripped(benchmark::State& state)
{
    growthRow(state, "answer without citations", "t [[2: q]]",
        200'000, [](const std::string& text) { return stripCitations(text).size(); });
}
BENCHMARK(CitationsStripped)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
