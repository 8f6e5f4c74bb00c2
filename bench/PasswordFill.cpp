// A focused sign-in field to its fill menu, with 1,000 saved logins in a private keyring:
// the focus message, the keyring's listing and the matching, until the menu is set. Next to
// `secret-tool search --all` over the same items in the same run. Target: at most 1× its
// time. Every keyring call is asynchronous, so the main loop never waits on it.
//
// Needs a session bus with an unlocked Secret Service of its own: bench/run.sh starts one.

#include "SavedLogins.h"
#include "tab/PageScripts.h"

#include <benchmark/benchmark.h>
#include <glib.h>

#include <chrono>
#include <cstdlib>

using namespace vimek;

namespace {

constexpr int loginCount = 1000;
// Logins are kept by origin: the page's scheme and port are part of the site.
const std::string signInPage = "http://localhost:8000/login";
const std::string site = "http://localhost:8000";

// Turns the main loop until `done`; false when it still is not after 30 s.
template <typename Done>
bool runUntil(Done done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Wakes the loop now and then to look at the clock, when nothing else does.
    const guint tick = g_timeout_add(200, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
    bool reached = true;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            reached = false;
            break;
        }
        g_main_context_iteration(nullptr, TRUE);
    }
    g_source_remove(tick);
    return reached;
}

// The logins, a tenth of them for the site under test, and a tab on its sign-in page.
struct PasswordWorld : bench::SavedLogins {
    Tab* tab = nullptr;

    PasswordWorld()
        : SavedLogins("pw", loginCount, [](int i) { return i % 10 == 0 ? site : "site" + std::to_string(i) + ".example"; })
    {
        TabRecord r = window->freshRecord(signInPage);
        tab = &window->openTab(window->makeTab(r));
        window->selectTab(*tab);
        static_cast<test::FakePage*>(tab->page())->currentURL = r.url;
    }
};

PasswordWorld& world()
{
    static PasswordWorld instance;
    return instance;
}

void PasswordFocusToFillMenu(benchmark::State& state)
{
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        state.SkipWithError("no session bus with a Secret Service (run through bench/run.sh)");
        return;
    }
    PasswordWorld& w = world();
    if (!w.error.empty()) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    auto* page = static_cast<test::FakePage*>(w.tab->page());
    double total = 0;
    std::size_t offered = 0;
    for (auto _ : state) {
        w.window->closeFillMenu();
        auto start = std::chrono::steady_clock::now();
        page->scriptMessage.emit(passwordsHandlerName,
            nlohmann::json{{"t", "focus"}, {"x", 10}, {"y", 20}, {"href", page->currentURL}});
        if (!runUntil([&] { return w.window->fillMenu().has_value(); })) {
            state.SkipWithError("the fill menu never opened");
            return;
        }
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        offered = w.window->fillMenu()->creds.size();
    }
    state.counters["offered"] = static_cast<double>(offered);
    state.SetLabel("fill menu: focus to menu, 1,000 saved logins in the keyring|secret-tool search --all, same items");
    state.counters["ours_ms"] = total / static_cast<double>(state.iterations()) * 1000;
    if (double anchor = bench::secretToolMs(); anchor > 0)
        state.counters["anchor_ms"] = anchor;
    state.counters["target_ratio"] = 1;
}
BENCHMARK(PasswordFocusToFillMenu)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
