// Each settings page built into a shown window, scrolling in it as the settings show it,
// until its first frame is painted: what the user waits for after choosing a section in the
// settings list. The anchor, measured in the same run and the same window, is the floor GTK
// itself sets for that page: a copy of the page's widget tree in GTK's plain widgets, with the
// same texts, icons, spacings and style classes (PlainCopy.h), made and painted the same way.
// A page of five hundred widgets cannot be drawn faster than GTK draws five hundred widgets;
// what the page adds beyond that is the browser's own widgets, drawing and models. Target:
// every page within 1.5 times its copy. One plain label is timed too (label_ms): the frame
// the display itself waits for, about 16 ms on an idle machine.
//
// Needs a display: run it as `xvfb-run -a build/bench/bench_SettingsPages`.

#include "FakeWindow.h"
#include "PlainCopy.h"
#include "ShownWindow.h"
#include "TempDir.h"
#include "model/Browser.h"
#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"
#include "settings/gtk/GeneralSettingsPage.h"
#include "settings/gtk/LookSettingsPage.h"
#include "settings/gtk/PrivacySettingsPage.h"
#include "settings/gtk/SitesSettingsPage.h"
#include "settings/gtk/SpacesSettingsPage.h"
#include "settings/gtk/TabSettingsPage.h"

#include <benchmark/benchmark.h>
#include <glibmm/main.h>
#include <gtk/gtk.h>
#include <gtkmm/init.h>
#include <gtkmm/label.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/window.h>

#include <chrono>
#include <functional>
#include <memory>

using namespace vimek;
using namespace vimek::bench;
using namespace vimek::gtk;
using namespace vimek::test;

namespace {

constexpr double firstFrameTargetRatio = 1.5;

// A window model with four spaces, some site rules and zooms (twenty sites unless told),
// as a settings page finds it.
struct Window : FakeWindow {
    explicit Window(int sites = 20)
    {
        for (const char* name : {"Work", "Reading", "Play"})
            browser->addSpace(name);
        json::Json rules = json::Json::object();
        json::Json zoom = json::Json::object();
        for (int i = 0; i < sites; ++i) {
            std::string host = "site" + std::to_string(i) + ".example";
            rules[host] = json::Json{{"hide", {".ad", "#banner", "div.popup > .close"}}};
            zoom[host] = 1.25;
        }
        settings.set("siteRules", rules);
        settings.set("siteZoom", zoom);
    }
};

std::function<Gtk::Widget*(Browser&)> pageMaker(int which)
{
    switch (which) {
    case 0:
        return makeTabSettingsPage;
    case 1:
        return makeGlanceSettingsPage;
    case 2:
        return [](Browser& b) { return makeGeneralSettingsPage(b, GeneralPageHooks{}); };
    case 3:
        return [](Browser& b) { return makeLookSettingsPage(b, [] {}); };
    case 4:
        return [](Browser& b) { return makeSpacesSettingsPage(b, makeRoutingSettingsSection({})); };
    case 5:
        return [](Browser& b) { return makePrivacySettingsPage(b, PrivacyPageHooks{}); };
    default:
        return [](Browser& b) { return makeSitesSettingsPage(b, {}); };
    }
}

const char* const pageNames[] = {"Tabs", "Glance", "General", "Look", "Spaces", "Privacy", "Sites"};

void BM_SettingsPageFirstFrame(benchmark::State& state)
{
    if (!startGtk()) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    const int which = static_cast<int>(state.range(0));
    Window w;
    auto make = pageMaker(which);
    ShownWindow shown(900, 800);
    if (!shown.shown()) {
        state.SkipWithError("the window was never shown");
        return;
    }
    // The theme's stylesheet is loaded once per process, before the first page.
    shown.window().set_child(*make(*w.browser));
    runPending();
    shown.window().unset_child();
    runPending();
    // As in the settings themselves, the page scrolls in the window's height: a page taller
    // than the window is painted as far as it shows.
    auto scrolled = [](Gtk::Widget* child) -> Gtk::Widget* {
        auto* scroller = Gtk::make_managed<Gtk::ScrolledWindow>();
        scroller->set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
        scroller->set_child(*child);
        return scroller;
    };
    auto page = [&] { return scrolled(make(*w.browser)); };
    auto label = [&] { return scrolled(Gtk::make_managed<Gtk::Label>("Settings")); };
    // The page once more, kept out of the window, for its plain copy to be made from.
    Gtk::ScrolledWindow model;
    model.set_child(*make(*w.browser));
    auto copy = [&] {
        GtkWidget* scroller = gtk_scrolled_window_new();
        gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
        gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(scroller), plainCopy(model.get_child()->gobj()));
        return scroller;
    };
    double total = 0;
    double anchor = 0;
    double labelTotal = 0;
    for (auto _ : state) {
        double seconds = shown.firstFrame(page);
        state.SetIterationTime(seconds);
        total += seconds;
        state.PauseTiming();
        anchor += shown.firstFrameOf(copy);
        labelTotal += shown.firstFrame(label);
        state.ResumeTiming();
    }
    auto perRun = [&](double sum) {
        return state.iterations() ? sum * 1000 / static_cast<double>(state.iterations()) : 0;
    };
    state.counters["ours_ms"] = perRun(total);
    state.counters["anchor_ms"] = perRun(anchor);
    state.counters["label_ms"] = perRun(labelTotal);
    state.counters["target_ratio"] = firstFrameTargetRatio;
    state.SetLabel(std::string("settings page ") + pageNames[which]
        + ": build, first layout and paint|the same widgets in plain GTK");
}
BENCHMARK(BM_SettingsPageFirstFrame)->DenseRange(0, 6)->UseManualTime()->Unit(benchmark::kMillisecond);

// Settings › Sites for a user who hid elements on and zoomed five hundred sites, against the
// same page with twenty, both in the same window and run: a page that makes only the rows on
// screen opens as fast whatever the number of sites. Target: within 1.5 times.
void BM_SitesPageAtSize(benchmark::State& state)
{
    if (!startGtk()) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    Window many(static_cast<int>(state.range(0)));
    Window few;
    ShownWindow shown(900, 800);
    if (!shown.shown()) {
        state.SkipWithError("the window was never shown");
        return;
    }
    auto page = [](Window& w) {
        return [&w]() -> Gtk::Widget* {
            auto* scroller = Gtk::make_managed<Gtk::ScrolledWindow>();
            scroller->set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
            scroller->set_child(*makeSitesSettingsPage(*w.browser, {}));
            return scroller;
        };
    };
    // The theme's stylesheet is loaded once per process, before the first page.
    shown.firstFrame(page(few));
    double total = 0;
    double anchor = 0;
    for (auto _ : state) {
        double seconds = shown.firstFrame(page(many));
        state.SetIterationTime(seconds);
        total += seconds;
        state.PauseTiming();
        anchor += shown.firstFrame(page(few));
        state.ResumeTiming();
    }
    auto perRun = [&](double sum) {
        return state.iterations() ? sum * 1000 / static_cast<double>(state.iterations()) : 0;
    };
    state.counters["ours_ms"] = perRun(total);
    state.counters["anchor_ms"] = perRun(anchor);
    state.counters["target_ratio"] = firstFrameTargetRatio;
    state.SetLabel("settings page Sites with " + std::to_string(state.range(0)) + " sites: first frame|the page with 20 sites");
}
BENCHMARK(BM_SitesPageAtSize)->Arg(500)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
