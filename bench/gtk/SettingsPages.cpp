// Each settings page built into a shown window, scrolling in it as the settings show it,
// until its first frame is painted: what the user waits for after choosing a section in the
// settings list. The anchor, measured in the same run and the same window, is the floor GTK
// itself sets for that page: a copy of the page's widget tree as its first frame painted it,
// in GTK's plain widgets, with the same texts, icons, spacings and style classes
// (PlainCopy.h), made and painted the same way. A page of five hundred widgets cannot be
// drawn faster than GTK draws five hundred widgets; what the page adds beyond that is the
// browser's own widgets, drawing and models. Target: every page within 1.5 times its copy.
//
// The copy is taken from the page just painted: a page kept out of any window is not the
// tree the user sees, since a list view makes its rows only once it is in a window, and a
// copy of it would hold empty rows. Each side is timed as the work from building to the end
// of its first frame's paint, without the frame clock's wait for its beat (ShownWindow.h):
// that wait fills up to a refresh after whatever frame came before, so a side timed after a
// long frame would wait less than one timed after a short one. Each side follows the same
// frame, one plain label, so each repaints what differs from that bare page: following the
// page itself, the copy would repaint little of a picture that did not change. The label's
// own frame is timed too (label_ms), and the wall times with the wait are given beside
// (wall_ms, anchor_wall_ms, label_wall_ms).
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
    // As in the settings themselves, the page scrolls in the window's height: a page taller
    // than the window is painted as far as it shows.
    auto scrolled = [](Gtk::Widget* child) -> Gtk::Widget* {
        auto* scroller = Gtk::make_managed<Gtk::ScrolledWindow>();
        scroller->set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
        scroller->set_child(*child);
        return scroller;
    };
    Gtk::Widget* shownPage = nullptr;
    auto page = [&] { return scrolled(shownPage = make(*w.browser)); };
    auto label = [&] { return scrolled(Gtk::make_managed<Gtk::Label>("Settings")); };
    // The plain copy of the page as its last first frame painted it, kept outside any window;
    // each anchor frame builds its own copy of it. Not timed.
    GtkWidget* painted = nullptr;
    auto keepCopy = [&] {
        if (painted)
            g_object_unref(painted);
        painted = GTK_WIDGET(g_object_ref_sink(plainCopy(shownPage->gobj())));
    };
    auto copy = [&] {
        GtkWidget* scroller = gtk_scrolled_window_new();
        gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
        gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(scroller), plainCopy(painted));
        return scroller;
    };
    // The theme's stylesheet is loaded once per process, before the first timed page; that
    // page gives the first copy.
    shown.firstFrame(page, keepCopy);
    double total = 0;
    double anchor = 0;
    double labelTotal = 0;
    double wall = 0;
    double anchorWall = 0;
    double labelWall = 0;
    shown.firstFrame(label);
    for (auto _ : state) {
        wall += shown.firstFrame(page, keepCopy);
        state.SetIterationTime(shown.lastWorkSeconds());
        total += shown.lastWorkSeconds();
        state.PauseTiming();
        labelWall += shown.firstFrame(label);
        labelTotal += shown.lastWorkSeconds();
        anchorWall += shown.firstFrameOf(copy);
        anchor += shown.lastWorkSeconds();
        shown.firstFrame(label);
        state.ResumeTiming();
    }
    if (painted)
        g_object_unref(painted);
    auto perRun = [&](double sum) {
        return state.iterations() ? sum * 1000 / static_cast<double>(state.iterations()) : 0;
    };
    state.counters["ours_ms"] = perRun(total);
    state.counters["anchor_ms"] = perRun(anchor);
    state.counters["label_ms"] = perRun(labelTotal);
    state.counters["wall_ms"] = perRun(wall);
    state.counters["anchor_wall_ms"] = perRun(anchorWall);
    state.counters["label_wall_ms"] = perRun(labelWall);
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
