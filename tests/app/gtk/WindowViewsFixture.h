/*
 * Sets up everything a browser window needs around one temporary profile, so that a test can open
 * windows, wait for the served page and save what is on screen. The constructor stores the
 * addresses of fixture members in the services, and openWindow passes the services to a new model
 * and that model, with the context, to a new window. A test usually goes from openWindow to loaded
 * and then picture, which run the main loop where GTK or the web view needs time.
 */
#pragma once

// A window model with real web views on the test display, the loopback page server and
// pictures of windows written to the build folder.
#include "../../ui/gtk/GtkTestSupport.h"
#include "MainLoop.h"
#include "PageServer.h"
#include "TempDir.h"

#include "app/DefaultSettings.h"
#include "app/TabCommands.h"
#include "app/gtk/ToolkitRendering.h"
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
        // The privacy argument is not used: ordinary and private factories get the same options.
        // The rendering choice is a function static, made when the first factory is built and kept
        // for the rest of the process.
        services.makePageFactory = [](Privacy) {
            WebKitPageOptions options;
            // The views draw the way the program's would on this display.
            static const bool software = chooseRendering(std::nullopt, gtk::displayGLRenderer()).softwarePages;
            options.softwareRendering = software;
            return std::make_unique<WebKitPageFactory>(options);
        };
        // A page of another type gives a null widget instead of a bad cast.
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
        // Windows go first, while the models, services and context they were given still exist.
        // The other members are destroyed only after this body has run.
        windows.clear();
        Browser::resetAllForTesting();
    }

    // The reference stays good when more windows are opened, since the vector moves only the
    // owning pointers. It ends with windows.clear().
    gtk::BrowserWindow& openWindow(Privacy privacy)
    {
        auto model = Browser::create(privacy, services);
        windows.push_back(std::make_unique<gtk::BrowserWindow>(model, context));
        windows.back()->set_default_size(1100, 700);
        windows.back()->present();
        return *windows.back();
    }

    // Waits for the title as well as the end of loading, because a tab that has not begun to load
    // is not loading either. It therefore works only for the page served at /page.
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
        // Lets pending layout and drawing happen before the size and contents are read.
        runFor(0.6);
        int w = window.get_width(), h = window.get_height();
        auto paintable = Gtk::WidgetPaintable::create(window);
        auto snapshot = Gtk::Snapshot::create();
        paintable->snapshot(snapshot, w, h);
        // Freeing the snapshot consumes a reference, and the gtkmm pointer still holds its own, so
        // an extra one is taken for the call.
        GskRenderNode* node = gtk_snapshot_free_to_node(GTK_SNAPSHOT(g_object_ref(snapshot->gobj())));
        EXPECT_NE(node, nullptr);
        const char* build = std::getenv("VIMEK_TEST_BUILD_DIR");
        std::filesystem::path folder = std::filesystem::path(build ? build : ".") / "screenshots";
        std::filesystem::create_directories(folder);
        auto file = folder / (name + ".png");
        // An empty snapshot gives a null node, which must not reach the renderer. The expectation
        // above has then already failed.
        if (node) {
            graphene_rect_t bounds = GRAPHENE_RECT_INIT(0, 0, static_cast<float>(w), static_cast<float>(h));
            GdkTexture* texture = gsk_renderer_render_texture(gtk_native_get_renderer(GTK_NATIVE(window.gobj())), node, &bounds);
            EXPECT_TRUE(gdk_texture_save_to_png(texture, file.c_str()));
            g_object_unref(texture);
            gsk_render_node_unref(node);
        }
        return file;
    }

    // Declared first so that it is destroyed last: the settings, the session store and the data
    // stores all take their paths from it.
    ScopedProfile profile;
    Settings settings;
    SessionStore store;
    WebKitDataStores dataStores;
    BrowserServices services;
    gtk::WindowContext context;
    PageServer server;
    std::vector<std::unique_ptr<gtk::BrowserWindow>> windows;
};

} // namespace vimek::test
