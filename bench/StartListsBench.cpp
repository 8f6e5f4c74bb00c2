// The start page's lists from 100,000 history entries and 5,000 bookmarks (the frequent and
// recent sites, the first bookmark links in their rows), worked out on every drawing of the
// page, next to one full std::sort of those entries by visits in the same run. Targets:
// under 3 ms, and at most 0.3× the sort.

#include "HistoryPages.h"

#include "window/StartLists.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

using namespace vimek;

namespace {

using namespace vimek::bench;

std::vector<Bookmark> bookmarkTree()
{
    // 5,000 links: 50 folders of 99 links each and 50 loose links at the top.
    std::vector<Bookmark> tree;
    for (int f = 0; f < 50; ++f) {
        Bookmark folder = Bookmark::folder("Folder " + std::to_string(f));
        for (int i = 0; i < 99; ++i)
            folder.children->push_back(
                Bookmark::link("https://site" + std::to_string(f) + ".example/" + std::to_string(i), "Link"));
        tree.push_back(std::move(folder));
    }
    for (int i = 0; i < 50; ++i)
        tree.push_back(Bookmark::link("https://top.example/" + std::to_string(i), "Top"));
    return tree;
}

double startListsSeconds(const History& history, const std::vector<Bookmark>& tree, int rounds)
{
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
        VisitedLists lists = visitedLists(history);
        auto recent = lists.recentlyVisited();
        auto rows = bookmarkRows(startBookmarks(tree));
        benchmark::DoNotOptimize(lists.frequentlyVisited().data());
        benchmark::DoNotOptimize(recent.data());
        benchmark::DoNotOptimize(rows.data());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

double fullSortSeconds(const History& history, int rounds)
{
    double total = 0;
    for (int i = 0; i < rounds; ++i) {
        auto entries = history.entries();
        auto start = std::chrono::steady_clock::now();
        std::sort(entries.begin(), entries.end(),
            [](const HistoryEntry& a, const HistoryEntry& b) { return a.visits > b.visits; });
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(entries.data());
    }
    return total / rounds;
}

void measure(benchmark::State& state, bool ratio)
{
    auto history = load();
    auto tree = bookmarkTree();
    double ours = 0;
    for (auto _ : state)
        ours = startListsSeconds(*history, tree, 20);
    double anchor = fullSortSeconds(*history, 5);
    state.SetLabel(ratio ? "start page lists, 100,000 entries and 5,000 bookmarks|std::sort of the entries by visits"
                         : "start page lists, 100,000 entries and 5,000 bookmarks (time)|std::sort of the entries by visits");
    state.counters["ours_ms"] = ours * 1000;
    state.counters["anchor_ms"] = anchor * 1000;
    if (ratio)
        state.counters["target_ratio"] = 0.3;
    else
        state.counters["target_ms"] = 3;
}

void StartListsTime(benchmark::State& state) { measure(state, false); }
BENCHMARK(StartListsTime)->Unit(benchmark::kMillisecond)->Iterations(5);

void StartListsAgainstSort(benchmark::State& state) { measure(state, true); }
BENCHMARK(StartListsAgainstSort)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
