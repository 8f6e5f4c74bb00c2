// Importing 20,000 Firefox bookmarks from a profile database Firefox itself wrote (made by
// tools/library-fixtures/make-fixtures.sh --bench; its path in VIMEK_BENCH_PLACES): the
// private copy with its log, the query and the rows, next to Debian's sqlite3 tool running
// the same query on the same files. Target: at most 1.3 times the tool.

#include "library/FirefoxBookmarks.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

using namespace vimek;

namespace {

constexpr const char* query = "SELECT p.url, COALESCE(b.title, p.title, p.url) FROM moz_bookmarks b JOIN moz_places p "
                              "ON b.fk = p.id WHERE b.type = 1 AND p.url LIKE 'http%' ORDER BY b.dateAdded";

std::filesystem::path places()
{
    const char* path = std::getenv("VIMEK_BENCH_PLACES");
    return path ? path : "";
}

// One whole run of the tool, reading the database and its log read-only.
double sqliteToolSeconds(const std::filesystem::path& file)
{
    std::string command = "sqlite3 -readonly '" + file.string() + "' \"" + query + "\" >/dev/null";
    auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0)
        return 0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void FirefoxImport(benchmark::State& state)
{
    auto file = places();
    if (file.empty() || !std::filesystem::exists(file)) {
        state.SkipWithError("set VIMEK_BENCH_PLACES to a places.sqlite made by tools/library-fixtures/make-fixtures.sh --bench");
        return;
    }
    size_t links = 0;
    double ours = 0;
    double anchor = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        links = importFirefoxBookmarks(file).size();
        ours += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        anchor += sqliteToolSeconds(file);
        state.ResumeTiming();
    }
    auto n = static_cast<double>(state.iterations());
    state.SetLabel("import: 20,000 Firefox bookmarks|sqlite3 tool, same query and files");
    state.counters["bookmarks"] = static_cast<double>(links);
    state.counters["ours_ms"] = ours / n * 1000;
    if (anchor > 0)
        state.counters["anchor_ms"] = anchor / n * 1000;
    state.counters["target_ratio"] = 1.3;
}
BENCHMARK(FirefoxImport)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
