#include "../../model/BrowserFixture.h"
#include "../../ui/gtk/WidgetShot.h"
#include "sidebar/gtk/Column.h"
#include "sidebar/gtk/SpaceTabs.h"
#include "window/gtk/BrowserWindow.h"

#include <glibmm/main.h>
#include <gtk/gtk.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/init.h>
#include <gtkmm/settings.h>

#include <chrono>
#include <clocale>
#include <functional>
#include <set>

using namespace vimek;
using namespace vimek::test;

namespace {

void ensureGtk()
{
    static bool started = [] {
        gtk_init();
        Gtk::init_gtkmm_internals();
        return true;
    }();
    (void)started;
}

bool runUntil(const std::function<bool()>& done, double seconds = 5)
{
    auto context = Glib::MainContext::get_default();
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        if (!context->iteration(false))
            g_usleep(1000);
    }
    return true;
}

void settle(double seconds)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    runUntil([&] { return std::chrono::steady_clock::now() > end; }, seconds + 1);
}

// Where a point of `widget` shows in the picture of `window`, in points. The picture holds
// the window's frame too, which the window's own coordinates leave out.
graphene_point_t pointIn(Gtk::Widget& widget, Gtk::Widget& window, double x, double y)
{
    graphene_point_t in = GRAPHENE_POINT_INIT(float(x), float(y)), out = GRAPHENE_POINT_INIT(0, 0);
    EXPECT_TRUE(gtk_widget_compute_point(widget.gobj(), window.gobj(), &in, &out));
    double frameX = 0, frameY = 0;
    gtk_native_get_surface_transform(GTK_NATIVE(window.gobj()), &frameX, &frameY);
    out.x += float(frameX);
    out.y += float(frameY);
    return out;
}

// A whole browser window, as the program shows it, with a few tabs in its column.
class WindowLook : public BrowserFixture {
protected:
    ~WindowLook() override
    {
        if (window)
            window->destroy();
        window.reset();
        Gtk::Settings::get_default()->property_gtk_application_prefer_dark_theme() = false;
    }

    // `pageWidget` stands in for the engine's view of each page; none by default.
    void showWindow(std::shared_ptr<Browser> model, std::function<Gtk::Widget*(Page&)> pageWidget = {})
    {
        browser = model;
        auto put = [&](const std::string& url, const std::string& title, bool pinned) -> Tab& {
            TabRecord r = record(browser->activeSpaceID(), url, pinned);
            r.title = title;
            if (pinned)
                r.homeURL = url;
            return browser->openTab(browser->makeTab(r));
        };
        put("https://docs.example/", "Team docs", true);
        selected = &put("https://news.example/", "Morning news", false);
        put("https://shop.example/", "Shopping list", false);
        browser->selectTab(*selected);
        browser->dismissToast();
        gtk::WindowContext context;
        context.pageWidget = pageWidget ? pageWidget : [](Page&) -> Gtk::Widget* { return nullptr; };
        window = std::make_unique<gtk::BrowserWindow>(browser, context);
        window->set_default_size(900, 560);
        window->present();
        ASSERT_TRUE(runUntil([&] { return window->get_mapped() && window->get_width() > 0 && column(); }));
        settle(0.4);
    }

    Column* column() { return window ? window->root().column() : nullptr; }
    TabRow& selectedRow() { return *column()->activePage()->row(selected->id()); }

    // The picture of the whole window, once what it shows has come to rest.
    WidgetShot shoot(const std::string& name)
    {
        settle(0.6);
        WidgetShot shot(*window);
        EXPECT_TRUE(shot.valid()) << name;
        shot.save("window-" + name);
        return shot;
    }

    // How many distinct colours a row of pixels of the empty column below the tabs holds:
    // a solid background has one, the grain many.
    size_t backgroundColours(const WidgetShot& shot)
    {
        auto& page = *column()->activePage();
        graphene_point_t below = pointIn(page.dropArea(), *window, 0, page.dropArea().get_height() + 30);
        std::set<std::string> colours;
        for (int x = int(below.x) + 20; x < int(below.x) + 120; ++x)
            colours.insert(shot.at(x, int(below.y)).opacity(1).hex());
        return colours.size();
    }

    // The selected surface's colour: inside the row's left padding, where nothing else draws.
    Color selectedSurface(const WidgetShot& shot)
    {
        graphene_point_t p = pointIn(selectedRow(), *window, 4, selectedRow().get_height() / 2.0);
        return shot.at(int(p.x), int(p.y));
    }

    struct GtkStarted {
        GtkStarted() { ensureGtk(); }
    } gtkStarted;
    ScopedProfile profileRoot;
    std::shared_ptr<Browser> browser;
    Tab* selected = nullptr;
    std::unique_ptr<gtk::BrowserWindow> window;
};

} // namespace

TEST_F(WindowLook, solid_and_glass_in_both_schemes)
{
    showWindow(open());
    struct Shot {
        const char* theme;
        const char* material;
    };
    const Shot shots[] = {{"light", "solid"}, {"light", "glass"}, {"dark", "solid"}, {"dark", "glass"}};
    for (const Shot& s : shots) {
        settings.set("theme", s.theme);
        settings.set("material", s.material);
        std::string name = std::string(s.material) + "-" + s.theme;
        WidgetShot shot = shoot(name);
        const bool glass = std::string(s.material) == "glass";
        const bool dark = std::string(s.theme) == "dark";
        size_t colours = backgroundColours(shot);
        if (glass)
            EXPECT_GT(colours, 4u) << name << ": the grain shows over the glass";
        else
            EXPECT_EQ(colours, 1u) << name << ": a solid background has no grain";

        Color surface = selectedSurface(shot);
        double lum = luminance(surface);
        if (dark)
            EXPECT_LT(lum, 0.45) << name << ": the selected surface stays dark";
        else if (glass)
            EXPECT_TRUE(lum > 0.85 && lum < 0.99) << name << ": the glass surface is white at 72 %, got " << lum;
        else
            EXPECT_GT(lum, 0.99) << name << ": the solid surface is white";
    }

    // With the grain off the glass is smooth again.
    settings.set("theme", "light");
    settings.set("glassGrain", false);
    EXPECT_EQ(backgroundColours(shoot("glass-light-no-grain")), 1u);
    settings.set("glassGrain", true);

    // A value from an older version draws as solid until the launch migration turns it into
    // glass.
    settings.set("material", "frosted");
    EXPECT_EQ(backgroundColours(shoot("frosted-light")), 1u);
}

TEST_F(WindowLook, a_private_window)
{
    showWindow(open(Privacy::Private));
    WidgetShot shot = shoot("private");
    // The column stands on the window's dark private tint, not on an empty canvas.
    auto& page = *column()->activePage();
    graphene_point_t below = pointIn(page.dropArea(), *window, 40, page.dropArea().get_height() + 30);
    Color background = shot.at(int(below.x), int(below.y));
    EXPECT_DOUBLE_EQ(background.alpha, 1.0);
    EXPECT_LT(luminance(background), 0.3);
}

TEST_F(WindowLook, the_address_pill_under_the_pointer_stays_a_light_surface)
{
    showWindow(open());
    for (const char* theme : {"light", "dark"}) {
        settings.set("theme", theme);
        auto& pill = window->pill();
        pill.unset_state_flags(Gtk::StateFlags::PRELIGHT);
        WidgetShot resting = shoot(std::string("pill-") + theme);
        pill.set_state_flags(Gtk::StateFlags::PRELIGHT, false);
        WidgetShot hovered = shoot(std::string("pill-hover-") + theme);
        pill.unset_state_flags(Gtk::StateFlags::PRELIGHT);
        // Just inside the pill's top edge, above its text, and just above the pill.
        graphene_point_t inside = pointIn(pill, *window, pill.get_width() / 2.0, 3);
        graphene_point_t above = pointIn(pill, *window, pill.get_width() / 2.0, -4);
        double background = luminance(resting.at(int(above.x), int(above.y)));
        double atRest = luminance(resting.at(int(inside.x), int(inside.y)));
        double underPointer = luminance(hovered.at(int(inside.x), int(inside.y)));
        EXPECT_GT(atRest, background) << theme;
        EXPECT_GE(underPointer, atRest) << theme << ": hovering only lightens the pill";
    }
}

TEST_F(WindowLook, the_page_corners_follow_their_setting_at_once)
{
    // A page that fills its card with black.
    showWindow(open(), [](Page&) -> Gtk::Widget* {
        auto* page = Gtk::make_managed<Gtk::DrawingArea>();
        page->set_draw_func([](const Cairo::RefPtr<Cairo::Context>& cr, int, int) {
            cr->set_source_rgb(0, 0, 0);
            cr->paint();
        });
        return page;
    });
    auto& card = window->root().pageArea().card();
    // How far in from the card's top-left corner, along its top row, the page begins: the
    // card's edges are found in the picture itself, from the middle of the black page.
    auto cornerGap = [&](const std::string& name) {
        WidgetShot shot = shoot(name);
        graphene_point_t mid = pointIn(card, *window, card.get_width() / 2.0, card.get_height() / 2.0);
        auto black = [&](int x, int y) { return luminance(shot.at(x, y)) < 0.1; };
        int left = int(mid.x), top = int(mid.y);
        while (left > 0 && black(left - 1, int(mid.y)))
            --left;
        while (top > 0 && black(int(mid.x), top - 1))
            --top;
        int gap = 0;
        while (gap < 40 && !black(left + gap, top))
            ++gap;
        return gap;
    };
    settings.set("pageRadius", 0.0);
    EXPECT_LE(cornerGap("corners-square"), 1) << "a square corner";
    // Under a locale that writes decimal commas, as the toolkit sets it from the session.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.utf8");
    settings.set("pageRadius", 18.0);
    std::setlocale(LC_NUMERIC, before.c_str());
    // The stylesheet's own 10 points leave about 9, 18 points about 17.
    EXPECT_GE(cornerGap("corners-round"), 13) << "a corner of 18 points";
}
