#pragma once

#include "ui/Color.h"

#include <gdkmm/texture.h>
#include <gtk/gtk.h>
#include <gtkmm/widget.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace vimek::test {

// A widget as it is drawn now, read back pixel by pixel.
class WidgetShot {
public:
    // Renders `widget` (shown and laid out) with its window's renderer.
    explicit WidgetShot(Gtk::Widget& widget)
    {
        m_width = widget.get_width();
        m_height = widget.get_height();
        auto* native = gtk_widget_get_native(widget.gobj());
        if (m_width <= 0 || m_height <= 0 || !native)
            return;
        GdkPaintable* paintable = gtk_widget_paintable_new(widget.gobj());
        GtkSnapshot* snapshot = gtk_snapshot_new();
        gdk_paintable_snapshot(paintable, GDK_SNAPSHOT(snapshot), m_width, m_height);
        GskRenderNode* node = gtk_snapshot_free_to_node(snapshot);
        g_object_unref(paintable);
        if (!node)
            return;
        graphene_rect_t viewport = GRAPHENE_RECT_INIT(0, 0, float(m_width), float(m_height));
        GdkTexture* texture = gsk_renderer_render_texture(gtk_native_get_renderer(native), node, &viewport);
        gsk_render_node_unref(node);
        m_texture = Glib::wrap(texture);
        m_width = gdk_texture_get_width(texture);
        m_height = gdk_texture_get_height(texture);
        m_pixels.resize(static_cast<size_t>(m_width) * m_height * 4);
        gdk_texture_download(texture, m_pixels.data(), static_cast<gsize>(m_width) * 4);
    }

    bool valid() const { return bool(m_texture); }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // The colour at (x, y), unpremultiplied.
    Color at(int x, int y) const
    {
        if (!m_texture || x < 0 || y < 0 || x >= m_width || y >= m_height)
            return Color{0, 0, 0, 0};
        // gdk_texture_download gives premultiplied BGRA in memory order on little-endian.
        const auto* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
        const double a = p[3] / 255.0;
        if (a == 0)
            return Color{0, 0, 0, 0};
        return Color{p[2] / 255.0 / a, p[1] / 255.0 / a, p[0] / 255.0 / a, a};
    }

    // Writes the picture to screenshots/NAME.png in the build folder, for people to look at.
    std::filesystem::path save(const std::string& name) const
    {
        const char* buildDir = std::getenv("VIMEK_TEST_BUILD_DIR");
        std::filesystem::path build = buildDir ? std::filesystem::path(buildDir)
                                               : std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
        auto folder = build / "screenshots";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        auto path = folder / (name + ".png");
        if (m_texture)
            gdk_texture_save_to_png(m_texture->gobj(), path.c_str());
        return path;
    }

private:
    Glib::RefPtr<Gdk::Texture> m_texture;
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_pixels;
};

// How light a colour looks, 0 (black) to 1 (white).
inline double luminance(const Color& c)
{
    return 0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue;
}

} // namespace vimek::test
