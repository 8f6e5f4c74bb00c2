// Encoding and writing, and reading and decoding, a large session: 1,000 tabs in 20 spaces.
// Target: each under 5 ms.
#include "model/Session.h"
#include "model/SessionStore.h"
#include "platform/Files.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

using namespace vimek;

namespace {

Session largeSession()
{
    Session s;
    for (int i = 0; i < 20; ++i) {
        Space space;
        space.name = "Space " + std::to_string(i);
        space.color = "#CFE8D4";
        space.icon = "house";
        space.folders = std::vector<TabFolder>{TabFolder{Uuid::random(), "Folder", false, std::nullopt}};
        s.spaces.push_back(space);
    }
    // Must follow the loop above: it takes the id of the first space, and indexing an empty vector
    // would be undefined.
    s.activeSpace = s.spaces[0].id;
    for (int i = 0; i < 1000; ++i) {
        TabRecord r;
        // Tabs go round the spaces in turn, so each of the 20 gets 50: tab 43 lands in space 3.
        r.space = s.spaces[i % 20].id;
        r.url = "https://www.example.com/articles/" + std::to_string(i) + "?utm=none&page=2";
        r.title = "An article about something interesting, number " + std::to_string(i);
        // Pins 20 tabs: 0, 50, 100 and so on to 950. As 50 % 20 is 10, they fall by turns in
        // spaces 0 and 10, ten in each.
        r.pinned = i % 50 == 0;
        r.lastActive = Date{7.5e8 + i};
        if (r.pinned)
            r.homeURL = r.url;
        s.tabs.push_back(r);
    }
    return s;
}

// All three benchmarks get this same folder, so each works over what an earlier one left. A folder
// that already exists is no error.
std::filesystem::path benchFolder()
{
    auto folder = std::filesystem::temp_directory_path() / "vimek-bench-session";
    std::filesystem::create_directories(folder);
    return folder;
}

// The row of bench/run.sh's table, from the mean time of one iteration; no anchor.
void report(benchmark::State& state, const char* measure, std::chrono::steady_clock::duration total, double targetMs)
{
    // Call it after the timing loop, when the iteration count is final: 800 ms over 200 iterations
    // gives 4.
    state.SetLabel(measure);
    state.counters["ours_ms"] =
        std::chrono::duration<double, std::milli>(total).count() / static_cast<double>(state.iterations());
    state.counters["target_ms"] = targetMs;
}

void EncodeAndWrite(benchmark::State& state)
{
    Session s = largeSession();
    SessionStore store(benchFolder(), SessionStore::Writing::Inline);
    std::chrono::steady_clock::duration total{};
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        store.write(s, systemNow());
        total += std::chrono::steady_clock::now() - start;
    }
    report(state, "session of 1,000 tabs: encode and write", total, 5);
}
BENCHMARK(EncodeAndWrite)->Unit(benchmark::kMillisecond);

void ReadAndDecode(benchmark::State& state)
{
    SessionStore store(benchFolder(), SessionStore::Writing::Inline);
    // Stored before the loop, outside the timing, so that load has a full session to read
    // whichever benchmarks ran earlier.
    store.write(largeSession(), systemNow());
    std::chrono::steady_clock::duration total{};
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        Session s = store.load();
        // Keeps the compiler from dropping a result nobody uses. The session is destroyed after
        // the total is taken, so freeing it is not in ours_ms.
        benchmark::DoNotOptimize(s);
        total += std::chrono::steady_clock::now() - start;
    }
    report(state, "session of 1,000 tabs: read and decode", total, 5);
}
BENCHMARK(ReadAndDecode)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// What a debounced save costs the main loop: the snapshot handed to the writer thread.
// Target: under 2 ms, so a save never stalls a frame.
void MainLoopShareOfSave(benchmark::State& state)
{
    Session s = largeSession();
    SessionStore store(benchFolder(), SessionStore::Writing::OnWorkerThread);
    for (auto _ : state) {
        // Only this call is timed. The flush runs with the timer paused, and the result is the
        // library's own time, as report is not called.
        store.write(s, systemNow());
        state.PauseTiming();
        store.flush();
        state.ResumeTiming();
    }
}
BENCHMARK(MainLoopShareOfSave)->Unit(benchmark::kMillisecond);

} // namespace
