// Settings › Passwords with 1,000 saved logins in a private keyring: from making the page in
// a shown window to the first frame painted after the keyring's listing arrived, every login
// row in it. Next to `secret-tool search --all` over the same items in the same run.
// Target: under 150 ms.
//
// Needs a display and a session bus with an unlocked Secret Service of its own: bench/run.sh
// starts both.

#include "../SavedLogins.h"
#include "platform/OwnerCheck.h"
#include "settings/gtk/PasswordSettingsView.h"

#include <benchmark/benchmark.h>
#include <glibmm/main.h>
#include <gtk/gtk.h>
#include <gtkmm/init.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/window.h>

#include <chrono>
#include <cstdlib>

using namespace vimek;
using namespace vimek::gtk;

namespace {

constexpr int loginCount = 1000;
// Reported as a counter only; a slower run does not fail.
constexpr double targetMs = 150;

void iterate(bool block) { Glib::MainContext::get_default()->iteration(block); }

// Answers inside the call itself, so no prompt or wait for a person enters the timing.
class NoOwnerCheck final : public OwnerCheck {
public:
    void confirm(const std::string&, std::function<void(OwnerAnswer)> done) override { done(OwnerAnswer::Unavailable); }
};

struct PasswordsWorld : bench::SavedLogins {
    NoOwnerCheck owner;

    // The index makes each host distinct: 7 gives site7.example.
    PasswordsWorld()
        : SavedLogins("pwpage", loginCount, [](int i) { return "site" + std::to_string(i) + ".example"; })
    {
    }
};

void PasswordsPageFirstFrame(benchmark::State& state)
{
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS") || !gtk_init_check()) {
        state.SkipWithError("needs a display and a session bus with a Secret Service (run through bench/run.sh)");
        return;
    }
    Gtk::init_gtkmm_internals();
    // Static, so the logins are set up once per process, after the checks above have passed, and
    // outside the timed loop.
    static PasswordsWorld w;
    if (!w.error.empty()) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    Gtk::Window window;
    window.set_default_size(900, 800);
    auto* scroller = Gtk::make_managed<Gtk::ScrolledWindow>();
    window.set_child(*scroller);
    window.present();
    GdkFrameClock* clock = nullptr;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // A widget has no frame clock until it is realized, so the main loop runs until one appears or
    // five seconds pass.
    while (!(clock = gtk_widget_get_frame_clock(GTK_WIDGET(window.gobj()))) && std::chrono::steady_clock::now() < end)
        iterate(true);
    if (!clock) {
        state.SkipWithError("the window was never shown");
        return;
    }
    bool painted = false;
    // The handler writes to a local variable, so it is disconnected before this function returns.
    gulong handler = g_signal_connect(clock, "after-paint", G_CALLBACK(+[](GdkFrameClock*, gpointer flag) {
        *static_cast<bool*>(flag) = true;
    }), &painted);
    double total = 0;
    std::size_t listed = 0;
    for (auto _ : state) {
        // The clock starts before the page is made, so building the widgets counts as well as the
        // listing and the paint.
        auto start = std::chrono::steady_clock::now();
        auto* page = Gtk::make_managed<PasswordSettingsView>(
            *w.window, PasswordPageServices {&w.settings, &w.passwords, &w.owner, nullptr});
        scroller->set_child(*page);
        auto deadline = start + std::chrono::seconds(10);
        while (!page->model().loaded() && std::chrono::steady_clock::now() < deadline)
            iterate(true);
        // Cleared once the listing is in: frames painted while the page was still loading set the
        // flag too, and would end the wait before the rows were drawn.
        painted = false;
        while (!painted && std::chrono::steady_clock::now() < deadline)
            iterate(true);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        // Read before the page is taken out below, which drops the managed widget. The last
        // iteration's count is the one reported.
        listed = page->model().logins().size();
        scroller->unset_child();
        // Runs the work left over from removing the page now, so that it does not fall into the
        // next iteration's time.
        while (Glib::MainContext::get_default()->iteration(false)) {
        }
    }
    g_signal_handler_disconnect(clock, handler);
    state.counters["listed"] = static_cast<double>(listed);
    state.SetLabel("Settings › Passwords: made to first frame, 1,000 logins in the keyring|secret-tool search --all, same items");
    // Mean per iteration in milliseconds: 1.2 seconds over 10 iterations gives 120.
    state.counters["ours_ms"] = total / static_cast<double>(state.iterations()) * 1000;
    // Without a positive time from the tool, the anchor counter is left out instead of showing
    // zero.
    if (double anchor = bench::secretToolMs(); anchor > 0)
        state.counters["anchor_ms"] = anchor;
    state.counters["target_ms"] = targetMs;
}
// Manual time means the result comes from SetIterationTime, so removing the page and draining the
// loop are not counted.
BENCHMARK(PasswordsPageFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace
