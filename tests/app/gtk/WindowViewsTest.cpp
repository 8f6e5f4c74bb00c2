// Browser windows with real web views under the test display: what the views show, and
// pictures of the window for a person to look at.
#include "../../ui/gtk/GtkTestSupport.h"
#include "MainLoop.h"
#include "PageServer.h"
#include "TempDir.h"

#include "app/DefaultSettings.h"
#include "app/TabCommands.h"
#include "tab/gtk/WebKitDataStores.h"
#include "tab/gtk/WebKitPage.h"
#include "tab/gtk/WebKitPageFactory.h"
#include "model/Browser.h"
#include "platform/Settings.h"
#include "model/Overlay.h"
#include "window/gtk/BrowserWindow.h"

#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <gtkmm/snapshot.h>
#include <gtkmm/widgetpaintable.h>

#include <cstdlib>

namespace vimek::test {
namespace {

class WindowViews : public ::testing::Test {
protected:
    WindowViews()
        : settings(profile.root() / "settings.json", mainLoopTime())
        , store(profile.root().path() / "profile", SessionStore::Writing::Inline)
        , dataStores(profile.root().path() / "data", profile.root().path() / "cache")
    {
        ensureGtk();
        Browser::resetAllForTesting();
        registerDefaultSettings(settings);
        services.time = &mainLoopTime();
        services.settings = &settings;
        services.sessionStore = &store;
        services.dataStores = &dataStores;
        services.makePageFactory = [](Privacy) {
            WebKitPageOptions options;
            options.softwareRendering = onVirtualDisplay();
            return std::make_unique<WebKitPageFactory>(options);
        };
        context.pageWidget = [](Page& page) -> Gtk::Widget* {
            auto* p = dynamic_cast<WebKitPage*>(&page);
            return p ? Glib::wrap(p->widget()) : nullptr;
        };
        server.serveHtml("/page",
            "<title>Field notes</title><body style='font:16px sans-serif;margin:40px'><h1>Field notes</h1>"
            "<p>A page served on the loopback address for the window pictures.</p></body>");
    }
    ~WindowViews() override
    {
        windows.clear();
        Browser::resetAllForTesting();
    }

    gtk::BrowserWindow& openWindow(Privacy privacy)
    {
        auto model = Browser::create(privacy, services);
        windows.push_back(std::make_unique<gtk::BrowserWindow>(model, context));
        windows.back()->set_default_size(1100, 700);
        windows.back()->present();
        return *windows.back();
    }

    bool loaded(Browser& b)
    {
        return pumpMainLoopUntil([&] {
            Tab* t = b.activeTab();
            return t && t->page() && !t->loading() && t->record().title == "Field notes";
        });
    }

    // Renders the window as it is on screen into a PNG in the build folder.
    std::filesystem::path picture(gtk::BrowserWindow& window, const std::string& name)
    {
        runFor(0.6);
        int w = window.get_width(), h = window.get_height();
        auto paintable = Gtk::WidgetPaintable::create(window);
        auto snapshot = Gtk::Snapshot::create();
        paintable->snapshot(snapshot, w, h);
        GskRenderNode* node = gtk_snapshot_free_to_node(GTK_SNAPSHOT(g_object_ref(snapshot->gobj())));
        EXPECT_NE(node, nullptr);
        const char* build = std::getenv("VIMEK_TEST_BUILD_DIR");
        std::filesystem::path folder = std::filesystem::path(build ? build : ".") / "screenshots";
        std::filesystem::create_directories(folder);
        auto file = folder / (name + ".png");
        if (node) {
            graphene_rect_t bounds = GRAPHENE_RECT_INIT(0, 0, static_cast<float>(w), static_cast<float>(h));
            GdkTexture* texture = gsk_renderer_render_texture(gtk_native_get_renderer(GTK_NATIVE(window.gobj())), node, &bounds);
            EXPECT_TRUE(gdk_texture_save_to_png(texture, file.c_str()));
            g_object_unref(texture);
            gsk_render_node_unref(node);
        }
        return file;
    }

    ScopedProfile profile;
    Settings settings;
    SessionStore store;
    WebKitDataStores dataStores;
    BrowserServices services;
    gtk::WindowContext context;
    PageServer server;
    std::vector<std::unique_ptr<gtk::BrowserWindow>> windows;
};

TEST_F(WindowViews, pictures_of_a_light_a_dark_and_a_private_window)
{
    struct Case {
        const char* name;
        const char* theme;
        Privacy privacy;
    };
    for (auto c : {Case{"window-light", "light", Privacy::Ordinary}, Case{"window-dark", "dark", Privacy::Ordinary},
             Case{"window-private", "light", Privacy::Private}}) {
        SCOPED_TRACE(c.name);
        settings.set("theme", c.theme);
        auto& window = openWindow(c.privacy);
        openTabForURL(window.browser(), server.url("/page"));
        ASSERT_TRUE(loaded(window.browser()));
        window.browser().showToast("Pinned. Closing it brings it back to its home page.");
        auto file = picture(window, c.name);
        EXPECT_GT(std::filesystem::file_size(file), 10000u);
        EXPECT_EQ(window.get_title(), c.privacy == Privacy::Private ? "Private" : "Vimek");
        window.close();
    }
}

TEST_F(WindowViews, the_pill_and_buttons_follow_the_current_tab)
{
    auto& window = openWindow(Privacy::Ordinary);
    Browser& b = window.browser();
    EXPECT_EQ(window.pill().shownText(), "Search or enter address");
    EXPECT_FALSE(window.navButtons().back().get_sensitive());
    EXPECT_FALSE(window.navButtons().reload().get_sensitive());
    EXPECT_TRUE(window.root().pageArea().showsStartPage());

    openTabForURL(b, server.url("/page"));
    ASSERT_TRUE(loaded(b));
    EXPECT_EQ(window.pill().shownText(), "127.0.0.1");
    EXPECT_TRUE(window.navButtons().reload().get_sensitive());
    EXPECT_FALSE(window.root().pageArea().showsStartPage());

    g_signal_emit_by_name(window.pill().gobj(), "clicked");
    ASSERT_TRUE(b.overlay());
    EXPECT_EQ(b.overlay()->mode, PaletteMode::Address);
    EXPECT_TRUE(window.root().palette().get_visible());
}

TEST_F(WindowViews, a_page_moves_to_another_window_without_reloading)
{
    auto& first = openWindow(Privacy::Ordinary);
    openTabForURL(first.browser(), server.url("/page"));
    ASSERT_TRUE(loaded(first.browser()));
    Tab* tab = first.browser().activeTab();
    const Gtk::Widget* view = first.root().pageArea().card().host().hosted();
    ASSERT_NE(view, nullptr);
    int hits = server.hits("/page");

    auto& second = openWindow(Privacy::Private);
    gtk::WebHost other(context);
    second.root().pageArea().card().host().show(nullptr);
    other.show(tab);
    EXPECT_EQ(other.hosted(), view);
    EXPECT_EQ(first.root().pageArea().card().host().hosted(), nullptr);
    // Showing it again where it already is changes nothing.
    other.show(tab);
    EXPECT_EQ(other.hosted(), view);
    drainMainLoop(300);
    EXPECT_EQ(server.hits("/page"), hits);
    EXPECT_EQ(tab->record().title, "Field notes");
}

TEST_F(WindowViews, a_toast_button_runs_once_and_takes_the_toast_away)
{
    auto& window = openWindow(Privacy::Ordinary);
    Browser& b = window.browser();
    auto& toast = window.root().toast();
    EXPECT_FALSE(toast.get_visible());

    b.showToast("Saved");
    EXPECT_TRUE(toast.get_visible());
    EXPECT_FALSE(toast.button().get_visible());
    // Without a button, clicks pass through to the page.
    EXPECT_FALSE(toast.get_can_target());

    int runs = 0;
    b.showToastWithAction("Closed 3 tabs", "Undo", [&] { ++runs; });
    EXPECT_EQ(toast.text(), "Closed 3 tabs");
    ASSERT_TRUE(toast.button().get_visible());
    EXPECT_EQ(toast.button().get_label(), "Undo");
    g_signal_emit_by_name(toast.button().gobj(), "clicked");
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(toast.get_visible());
}

} // namespace
} // namespace vimek::test
