#include "SidebarGtkFixture.h"

#include <gtkmm/settings.h>

#include <cstdlib>
#include <filesystem>

using namespace vimek;
using namespace vimek::test;

namespace {

// Writes what the widget shows now as a PNG, for a person to look at.
bool savePNG(Gtk::Widget& widget, const std::filesystem::path& file)
{
    int w = widget.get_width(), h = widget.get_height();
    GdkPaintable* paintable = gtk_widget_paintable_new(widget.gobj());
    GtkSnapshot* snapshot = gtk_snapshot_new();
    gdk_paintable_snapshot(paintable, snapshot, w, h);
    GskRenderNode* node = gtk_snapshot_free_to_node(snapshot);
    bool ok = false;
    if (node) {
        GskRenderer* renderer = gtk_native_get_renderer(gtk_widget_get_native(widget.gobj()));
        GdkTexture* texture = gsk_renderer_render_texture(renderer, node, nullptr);
        ok = gdk_texture_save_to_png(texture, file.c_str());
        g_object_unref(texture);
        gsk_render_node_unref(node);
    }
    g_object_unref(paintable);
    return ok;
}

std::filesystem::path shotFolder()
{
    const char* build = std::getenv("VIMEK_TEST_BUILD_DIR");
    std::filesystem::path folder = std::filesystem::path(build ? build : ".") / "screenshots" / "sidebar";
    std::filesystem::create_directories(folder);
    return folder;
}

class Screenshots : public SidebarGtkFixture {
protected:
    // Favorites, pins, a folder with a tab and today's tabs, in two spaces.
    void fill(Browser& w)
    {
        auto put = [&](const std::string& url, const std::string& title, bool pinned) -> Tab& {
            TabRecord r = record(w.activeSpaceID(), url, pinned);
            r.title = title;
            if (pinned)
                r.homeURL = url;
            return w.openTab(w.makeTab(r));
        };
        Tab& fav = put("https://mail.example/", "Mail", true);
        w.toggleFavorite(&fav);
        Tab& fav2 = put("https://calendar.example/", "Calendar", true);
        w.toggleFavorite(&fav2);
        put("https://docs.example/", "Team docs", true);
        Tab& filed = put("https://reading.example/a", "A long article worth reading later", false);
        w.createFolder("Reading", std::nullopt, &filed);
        Tab& today = put("https://news.example/", "Morning news", false);
        put("https://shop.example/", "Shopping list", false);
        w.selectTab(today);
        w.dismissToast();
    }
    void shoot(const std::string& name)
    {
        settle(0.5);
        EXPECT_TRUE(savePNG(*column, shotFolder() / (name + ".png"))) << name;
    }
};

} // namespace

TEST_F(Screenshots, the_column_in_its_layouts_and_schemes)
{
    settings.set("letters", true);
    b->addSpace("Work", std::nullopt, "briefcase");
    b->setEditingSpace(false);
    b->selectSpace(b->spaces().front().id);
    fill(*b);
    show(260, 560);
    shoot("side-light");

    settings.set("folded", true);
    shoot("folded-light");
    settings.set("folded", false);

    auto gtkSettings = Gtk::Settings::get_default();
    gtkSettings->property_gtk_application_prefer_dark_theme() = true;
    window.add_css_class("vimek-dark");
    shoot("side-dark");
    gtkSettings->property_gtk_application_prefer_dark_theme() = false;
    window.remove_css_class("vimek-dark");

    b->setEditingSpace(true);
    shoot("space-sheet");
    b->setEditingSpace(false);
}

TEST_F(Screenshots, a_private_window)
{
    window.unset_child();
    column.reset();
    b = open(Privacy::Private);
    fill(*b);
    show(260, 480);
    shoot("private");
}
