#pragma once

#include <gtk/gtk.h>
#include <gtkmm/widget.h>

#include <filesystem>

namespace vimek::test {

// Writes what the widget shows now as a PNG, for a person to look at.
inline bool saveWidgetPNG(Gtk::Widget& widget, const std::filesystem::path& file)
{
    GdkPaintable* paintable = gtk_widget_paintable_new(widget.gobj());
    GtkSnapshot* snapshot = gtk_snapshot_new();
    gdk_paintable_snapshot(paintable, snapshot, widget.get_width(), widget.get_height());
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

} // namespace vimek::test
