// A focused sign-in field to its fill menu, with 1,000 saved logins in a private keyring:
// the focus message, the keyring's listing and the matching, until the menu is set. Next to
// `secret-tool search --all` over the same items in the same run. Target: at most 1× its
// time. Every keyring call is asynchronous, so the main loop never waits on it.
//
// Needs a session bus with an unlocked Secret Service of its own: bench/run.sh starts one.

#include "FakePage.h"
#include "model/Browser.h"
#include "platform/LibsecretPasswords.h"
#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"
#include "tab/PageScripts.h"

#include <benchmark/benchmark.h>
#include <glib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

using namespace vimek;

namespace {

constexpr int loginCount = 1000;
const std::string site = "localhost";

template <typename Done>
void runUntil(Done done)
{
    while (!done())
        g_main_context_iteration(nullptr, TRUE);
}

struct PasswordWorld {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("vimek-bench-pw-" + std::to_string(::getpid()));
    ManualTimeSource time;
    Settings settings{(std::filesystem::create_directories(folder), folder / "settings.json"), time};
    SessionStore store{folder / "profile", SessionStore::Writing::Inline};
    test::FakeDataStores dataStores;
    LibsecretPasswords passwords;
    std::shared_ptr<Browser> window;
    Tab* tab = nullptr;
    std::string error;

    PasswordWorld()
    {
        // One at a time, as a person saves them: the keyring answers its calls in turn.
        for (int i = 0; i < loginCount && error.empty(); ++i) {
            // A tenth belong to the site under test; the rest to other sites.
            std::string host = i % 10 == 0 ? site : "site" + std::to_string(i) + ".example";
            bool done = false;
            passwords.save(host, "user" + std::to_string(i), "password-" + std::to_string(i), [&](Result<void> r) {
                if (!r)
                    error = r.error().message;
                done = true;
            });
            runUntil([&] { return done; });
        }
        BrowserServices services;
        services.time = &time;
        services.settings = &settings;
        services.sessionStore = &store;
        services.dataStores = &dataStores;
        services.passwords = &passwords;
        services.makePageFactory = [](Privacy) { return std::make_unique<test::FakePageFactory>(); };
        window = Browser::create(Privacy::Ordinary, services);
        TabRecord r = window->freshRecord("http://localhost:8000/login");
        tab = &window->openTab(window->makeTab(r));
        window->selectTab(*tab);
        static_cast<test::FakePage*>(tab->page())->currentURL = r.url;
    }
    ~PasswordWorld() { std::filesystem::remove_all(folder); }
};

PasswordWorld& world()
{
    static PasswordWorld instance;
    return instance;
}

double secretToolSeconds()
{
    auto start = std::chrono::steady_clock::now();
    int status = std::system("secret-tool search --all xdg:schema org.vimek.WebsitePassword >/dev/null 2>&1");
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return status == 0 ? seconds : 0;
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
        runUntil([&] { return w.window->fillMenu().has_value(); });
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        offered = w.window->fillMenu()->creds.size();
    }
    state.counters["offered"] = static_cast<double>(offered);
    state.SetLabel("fill menu: focus to menu, 1,000 saved logins in the keyring|secret-tool search --all, same items");
    state.counters["ours_ms"] = total / static_cast<double>(state.iterations()) * 1000;
    double anchor = 0;
    for (int i = 0; i < 3; ++i)
        anchor += secretToolSeconds();
    if (anchor > 0)
        state.counters["anchor_ms"] = anchor / 3 * 1000;
    state.counters["target_ratio"] = 1;
}
BENCHMARK(PasswordFocusToFillMenu)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
