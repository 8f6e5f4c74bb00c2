// History with 100,000 entries: how long the file takes to load, and how long one scored
// search over all of it takes per keystroke, next to one whole `fzf --filter` run (start,
// read and filter) over the same titles and addresses. Targets: load under 100 ms, a
// search under 4 ms (a quarter of a frame).

#include "library/History.h"
#include "platform/Files.h"
#include "platform/ManualTimeSource.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

using namespace vimek;

namespace {

namespace fs = std::filesystem;

constexpr size_t entryCount = 100000;

// What a user types, one keystroke at a time.
const std::vector<std::string>& keystrokes()
{
    static const std::vector<std::string> queries = [] {
        std::vector<std::string> all;
        const std::string typed = "github pull requests";
        for (size_t i = 1; i <= typed.size(); ++i) {
            if (typed[i - 1] != ' ')
                all.push_back(typed.substr(0, i));
        }
        return all;
    }();
    return queries;
}

struct Fixture {
    fs::path folder;
    fs::path historyFile;
    fs::path linesFile;
    ManualTimeSource time{Date{800000000}};

    Fixture()
    {
        std::string pattern = (fs::temp_directory_path() / "vimek-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        folder = pattern;
        historyFile = folder / "history.json";
        linesFile = folder / "lines.txt";
        write();
    }
    ~Fixture()
    {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // Realistic pages: many sites, paths and titles made of common words, a few accented.
    void write()
    {
        const char* hosts[] = {"github.com", "www.wikipedia.org", "news.ycombinator.com", "docs.python.org",
                               "stackoverflow.com", "www.youtube.com", "mail.example.com", "developer.mozilla.org",
                               "www.reddit.com", "crates.io", "en.cppreference.com", "www.bbc.co.uk"};
        const char* words[] = {"pull", "request", "issue", "release", "guide", "reference", "video", "news",
                               "comments", "settings", "profile", "search", "café", "résumé", "naïve", "über",
                               "documentation", "tutorial", "error", "build", "requests", "merge", "branch",
                               "review", "question", "answer", "weather", "football", "recipe", "travel"};
        std::mt19937 rng(7);
        auto pick = [&](auto& list) { return std::string(list[rng() % std::size(list)]); };
        json::Json document = json::Json::object();
        std::string lines;
        for (size_t i = 0; i < entryCount; ++i) {
            std::string url = "https://" + pick(hosts) + "/" + pick(words) + "/" + pick(words) + "-" +
                              std::to_string(i) + "?ref=" + std::to_string(rng() % 1000);
            std::string title = pick(words) + " " + pick(words) + " " + pick(words) + " – " + pick(hosts);
            title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
            double last = time.now().seconds - static_cast<double>(rng() % (86400 * 365));
            document[url] = {{"url", url}, {"title", title}, {"visits", 1 + rng() % 40}, {"last", last}};
            lines += title + "\t" + url + "\n";
        }
        (void)files::writeAtomically(historyFile, document.dump());
        (void)files::writeAtomically(linesFile, lines);
    }
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

std::unique_ptr<History> load()
{
    auto history = std::make_unique<History>(fixture().historyFile, fixture().time, nullptr);
    history->finishLoading();
    return history;
}

bool haveFzf()
{
    return std::system("command -v fzf >/dev/null 2>&1") == 0;
}

// One `fzf --filter` run over the same titles and addresses, start to finish, in seconds.
double fzfSearch(const std::string& query)
{
    std::string command = "fzf --filter='" + query + "' < '" + fixture().linesFile.string() + "' 2>/dev/null";
    auto start = std::chrono::steady_clock::now();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return 0;
    char buffer[65536];
    size_t lines = 0;
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) {
        for (size_t i = 0; i < n; ++i)
            lines += buffer[i] == '\n';
    }
    pclose(pipe);
    benchmark::DoNotOptimize(lines);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double meanFzfKeystroke()
{
    static const double mean = [] {
        if (!haveFzf())
            return 0.0;
        double total = 0;
        for (const auto& query : keystrokes())
            total += fzfSearch(query);
        return total / static_cast<double>(keystrokes().size());
    }();
    return mean;
}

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
