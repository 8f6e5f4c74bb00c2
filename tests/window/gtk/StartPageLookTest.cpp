/*
 * Takes pictures of the start page in a full browser window, once with nothing to offer and once
 * with visits and bookmarks. The fixture owns the history and bookmarks and lends them to the
 * window by pointer, then lets the main loop run so that drawing settles before each picture. The
 * same window is kept throughout, so the second half also checks that it picks up new data and a
 * changed setting while open.
 */
#include "../../library/LibraryTestSupport.h"
#include "../../model/BrowserFixture.h"
#include "../../ui/gtk/GtkTestSupport.h"
#include "../../ui/gtk/WidgetShot.h"
#include "library/Bookmarks.h"
#include "library/History.h"
#include "window/gtk/BrowserWindow.h"

#include <glibmm/main.h>
#include <gtk/gtk.h>
#include <gtkmm/init.h>
#include <gtkmm/settings.h>

#include <chrono>

using namespace vimek;
using namespace vimek::test;

namespace {

// A window without a current tab, over its own history and bookmarks.
class StartPageLook : public BrowserFixture {
protected:
    StartPageLook()
        : history(dir / "history.json", time, nullptr)
        , bookmarks(dir / "bookmarks.json", nullptr)
    {
        ensureGtk();
        // Both stores finish loading here, so the window never starts over half-loaded data and
        // later additions are not mixed with a pending load.
        history.finishLoading();
        waitForLoad(bookmarks);
    }
    ~StartPageLook() override
    {
        if (window)
            window->destroy();
        window.reset();
        // The toolkit's settings object is shared by the whole process, so a dark theme left on
        // would carry over into the next test.
        Gtk::Settings::get_default()->property_gtk_application_prefer_dark_theme() = false;
    }

    void show(std::shared_ptr<Browser> model)
    {
        browser = std::move(model);
        gtk::WindowContext context;
        context.pageWidget = [](Page&) -> Gtk::Widget* { return nullptr; };
        context.history = &history;
        context.bookmarks = &bookmarks;
        context.start.engineName = [] { return std::string("DuckDuckGo"); };
        context.start.bringArcOver = [](Browser&) {};
        window = std::make_unique<gtk::BrowserWindow>(browser, context);
        window->set_default_size(1000, 760);
        window->present();
        runFor(0.8);
    }

    // Saves two pictures per name, for example start-page-fresh-light and start-page-fresh-dark,
    // and leaves the theme light for the steps that follow.
    void shoot(const std::string& name)
    {
        for (const char* theme : {"light", "dark"}) {
            settings.set("theme", theme);
            runFor(0.5);
            WidgetShot shot(*window);
            EXPECT_TRUE(shot.valid()) << name << " " << theme;
            shot.save("start-page-" + name + "-" + theme);
        }
        settings.set("theme", "light");
    }

    ScopedProfile profileRoot;
    History history;
    Bookmarks bookmarks;
    std::shared_ptr<Browser> browser;
    std::unique_ptr<gtk::BrowserWindow> window;
};

} // namespace

TEST_F(StartPageLook, a_fresh_window_and_one_with_places_to_go_back_to)
{
    show(open());
    auto& area = window->root().pageArea();
    EXPECT_TRUE(area.showsStartPage());
    EXPECT_FALSE(area.bookmarksBar().get_visible()) << "the bar waits for its setting";
    shoot("fresh");

    for (int i = 0; i < 10; ++i) {
        time.advance(60);
        std::string url = "https://site" + std::to_string(i) + ".example/";
        // Gives the sites one to four visits: site 0 gets one, site 3 four, site 4 one again. With
        // the clock moved on before each site, they differ in both count and recency.
        for (int v = 0; v <= i % 4; ++v)
            history.recordVisit(url, "Site number " + std::to_string(i), WindowKind::Ordinary);
    }
    bookmarks.add("https://docs.example/", "Team docs");
    bookmarks.add("https://news.example/", "Morning news");
    bookmarks.addFolder("Reading");
    settings.set("showBookmarksBar", true);
    runFor(0.5);
    EXPECT_TRUE(area.bookmarksBar().get_visible());
    shoot("visited");
}
