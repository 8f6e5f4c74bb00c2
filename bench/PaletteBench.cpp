// The palette per keystroke of a typed phrase in a big profile: 1,000 tabs in 5 spaces,
// 100,000 history entries and 10,000 bookmarks. Each keystroke does the text-change work
// (completion, then the rows), next to `fzf --filter` over the same candidate lines (tab,
// history and bookmark titles and addresses). Targets: under 8 ms per keystroke, and at
// most 0.05 × fzf's time.

#include "FakePage.h"
#include "HistoryPages.h"
#include "library/Bookmarks.h"
#include "model/Browser.h"
#include "palette/PaletteState.h"
#include "palette/PaletteTargets.h"
#include "platform/Settings.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace vimek;
using namespace vimek::bench;

namespace {

// The label in report() spells out the tab and bookmark counts as text, so a change here needs one
// there too.
constexpr size_t tabCount = 1000;
constexpr size_t spaceCount = 5;
constexpr size_t bookmarkCount = 10000;

// The window's services and the targets take plain addresses of members, so an instance must stay
// where it was built. The window is declared last and lets go of its share before the settings,
// stores and history are destroyed.
struct PaletteWorld {
    fs::path linesFile = fixture().folder / "palette-lines.txt";
    Settings settings{fixture().folder / "settings.json", fixture().time};
    SessionStore store{fixture().folder / "profile", SessionStore::Writing::Inline};
    test::FakeDataStores dataStores;
    std::unique_ptr<History> history = load();
    Bookmarks bookmarks{fixture().folder / "bookmarks.json", nullptr};
    PaletteTargets targets;
    std::shared_ptr<Browser> window;

    PaletteWorld()
    {
        BrowserServices services;
        services.time = &fixture().time;
        services.settings = &settings;
        services.sessionStore = &store;
        services.dataStores = &dataStores;
        window = Browser::create(Privacy::Ordinary, services);
        // Starts at 1 because a new window is expected to have one space already. The four added
        // here bring it to the five that the tab loop indexes.
        for (size_t s = 1; s < spaceCount; ++s)
            window->addSpace("Space " + std::to_string(s));

        // A fixed seed gives the same number sequence on every run, which keeps the generated
        // titles and addresses comparable from run to run.
        std::mt19937 rng(11);
        const char* words[] = {"pull", "request", "github", "release", "guide", "news", "video", "merge", "review",
                               "question", "travel", "recipe", "build", "error", "docs"};
        auto word = [&] { return std::string(words[rng() % std::size(words)]); };
        std::string lines;
        for (size_t i = 0; i < tabCount; ++i) {
            TabRecord r = window->freshRecord("https://tab" + std::to_string(i) + ".example/" + word());
            // Deals the tabs out in turn, 200 to a space: tab 7 goes to index 2, the third space.
            r.space = window->spaces()[i % spaceCount].id;
            r.title = word() + " " + word() + " tab " + std::to_string(i);
            lines += r.title + "\t" + r.url + "\n";
            window->openTab(window->makeTab(r));
        }
        std::vector<Bookmark> links;
        for (size_t i = 0; i < bookmarkCount; ++i) {
            auto link = Bookmark::link("https://mark" + std::to_string(i) + ".example/" + word(), word() + " " + word() + " mark");
            // The line for fzf is written before the link is moved into the list, since its title
            // and address can't be relied on afterwards.
            lines += link.title + "\t" + *link.url + "\n";
            links.push_back(std::move(link));
        }
        bookmarks.setItems(std::move(links));
        for (const auto& entry : history->entries())
            lines += entry.title + "\t" + entry.url + "\n";
        (void)files::writeAtomically(linesFile, lines);

        targets.history = history.get();
        targets.bookmarks = &bookmarks;
        // Always answers with no text, so what is on the desktop's clipboard can't change the
        // rows.
        targets.clipboardText = [] { return std::optional<std::string>(); };
    }
};

PaletteWorld& world()
{
    // Built on first use and shared by every benchmark here. typePhrase asks for it before
    // starting its clock, so filling the profile is not timed.
    static PaletteWorld instance;
    return instance;
}

// The text-change work of every keystroke of the phrase, retyped from its first letter,
// in seconds per keystroke.
double typePhrase(benchmark::State& state)
{
    PaletteWorld& w = world();
    PaletteState palette(*w.window, w.targets, fixture().time);
    w.window->setOverlay(Overlay{PaletteMode::Search});
    palette.open(PaletteMode::Search);
    const auto& queries = keystrokes();
    size_t next = 0;
    size_t rows = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Each round of the phrase starts from an empty field, not from the whole phrase cut back
        // to one letter. The clearing is inside the timed span: a phrase of 10 queries makes 11
        // setText calls, spread over 10 iterations.
        if (next == 0)
            palette.setText("");
        palette.setText(queries[next]);
        // Asking for the rows after each change keeps them part of the measured keystroke, and the
        // sum gives them a use.
        rows += palette.rows().size();
        next = (next + 1) % queries.size();
    }
    benchmark::DoNotOptimize(rows);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(state.iterations());
}

// The rows of bench/run.sh's table: the measure, its anchor and one target each.
void report(benchmark::State& state, double oursSeconds)
{
    state.SetLabel("palette: one keystroke, 1,000 tabs, 100,000 history, 10,000 bookmarks|fzf --filter, one whole run");
    state.counters["ours_ms"] = oursSeconds * 1000;
    // The anchor is set only when fzf gave a time above zero; otherwise the counter is left out,
    // so no row shows an anchor of 0. The file fzf reads was written by the world's constructor.
    if (double fzf = meanFzfKeystroke(world().linesFile); fzf > 0)
        state.counters["anchor_ms"] = fzf * 1000;
}

void PaletteTextChangePerKeystroke(benchmark::State& state)
{
    // The argument is evaluated first, so the whole timed loop has ended before report() starts
    // fzf.
    report(state, typePhrase(state));
    state.counters["target_ms"] = 8;
}
BENCHMARK(PaletteTextChangePerKeystroke)->Unit(benchmark::kMillisecond);

void PaletteTextChangeBesideFzf(benchmark::State& state)
{
    report(state, typePhrase(state));
    // The same work as the benchmark above, held to a share of fzf's time instead of a fixed
    // limit: if fzf takes 100 ms, a keystroke may take 5 ms.
    state.counters["target_ratio"] = 0.05;
}
BENCHMARK(PaletteTextChangeBesideFzf)->Unit(benchmark::kMillisecond);

void PaletteSelectionMove(benchmark::State& state)
{
    PaletteWorld& w = world();
    PaletteState palette(*w.window, w.targets, fixture().time);
    w.window->setOverlay(Overlay{PaletteMode::Search});
    palette.open(PaletteMode::Search);
    // The query is set before the loop, so the iterations time moving the selection and not the
    // text change.
    palette.setText("github pull");
    for (auto _ : state)
        palette.moveSelection(1);
    benchmark::DoNotOptimize(palette.selection());
}
BENCHMARK(PaletteSelectionMove)->Unit(benchmark::kMicrosecond);

} // namespace
