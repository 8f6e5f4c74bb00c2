/*
 * Draws one selection surface back to front: shadow, fill, then a gradient edge stroke. The first
 * two go in as snapshot nodes and the edge through a cairo context. When partly faded, all three
 * sit in one opacity group, so they fade together.
 */
#include "ui/gtk/SelectionPane.h"

#include "ui/gtk/CairoShapes.h"
#include "ui/gtk/SnapshotShapes.h"

#include <gtk/gtk.h>

#include <algorithm>

namespace vimek::gtk {

namespace {

GdkRGBA rgba(const Color& c)
{
    return GdkRGBA{float(c.red), float(c.green), float(c.blue), float(c.alpha)};
}

} // namespace

void paintSelection(const Glib::RefPtr<Gtk::Snapshot>& snapshot, int width, int height, const SelectionLook& look,
    double opacity)
{
    opacity = std::clamp(opacity, 0.0, 1.0);
    // Returning before the push keeps pushes and pops paired; nothing is drawn at zero opacity or
    // for an empty size.
    if (!look.shown || opacity <= 0 || width <= 0 || height <= 0)
        return;
    GtkSnapshot* s = snapshot->gobj();
    if (opacity < 1)
        gtk_snapshot_push_opacity(s, opacity);
    graphene_rect_t bounds = GRAPHENE_RECT_INIT(0, 0, float(width), float(height));
    GskRoundedRect outline;
    gsk_rounded_rect_init_from_rect(&outline, &bounds, float(look.radius));
    if (look.shadow.alpha > 0) {
        GdkRGBA shadow = rgba(look.shadow);
        gtk_snapshot_append_outset_shadow(s, &outline, &shadow, 0, float(look.shadowY), 0, float(look.shadowRadius));
    }
    appendRoundedColor(s, outline, rgba(look.fill));
    if (look.edgeWidth > 0) {
        // A stroke inside the shape, half its width in from the edge, lighter at the top.
        cairo_t* cr = gtk_snapshot_append_cairo(s, &bounds);
        // Cairo centres a stroke on its path, so a width of 2 on a 100-wide pane puts the path at
        // 1 to 99 and the ink at 0 to 100, within `bounds`.
        const double inset = look.edgeWidth / 2;
        roundedRectangle(cr, inset, inset, width - look.edgeWidth, height - look.edgeWidth, look.radius - inset);
        cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, height);
        cairo_pattern_add_color_stop_rgba(gradient, 0, look.edgeTop.red, look.edgeTop.green, look.edgeTop.blue,
            look.edgeTop.alpha);
        cairo_pattern_add_color_stop_rgba(gradient, 1, look.edgeBottom.red, look.edgeBottom.green,
            look.edgeBottom.blue, look.edgeBottom.alpha);
        cairo_set_source(cr, gradient);
        cairo_set_line_width(cr, look.edgeWidth);
        cairo_set_miter_limit(cr, 10);
        cairo_stroke(cr);
        // The context holds its own reference to the pattern.
        cairo_pattern_destroy(gradient);
        cairo_destroy(cr);
    }
    if (opacity < 1)
        gtk_snapshot_pop(s);
}

} // namespace vimek::gtk
