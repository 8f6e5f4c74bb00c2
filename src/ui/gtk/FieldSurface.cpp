/*
 * Draws a field's shadow, fill and border behind the children of a horizontal box. The setters
 * only store focus or hover and queue a redraw; the look is worked out from them and the colour
 * scheme in each snapshot, so there is no cached drawing to keep up to date.
 */
#include "ui/gtk/FieldSurface.h"

#include "ui/gtk/Theme.h"
#include "ui/gtk/SnapshotShapes.h"

#include <gtkmm/snapshot.h>

#include <gtk/gtk.h>

#include <algorithm>

namespace vimek::gtk {

FieldSurface::FieldSurface(double radius)
    : Glib::ObjectBase("VimekFieldSurface")
    , Gtk::Box(Gtk::Orientation::HORIZONTAL, 0)
    , m_radius(radius)
{
    add_css_class("vimek-surface");
}

FieldSurface::~FieldSurface() = default;

void FieldSurface::setFocused(FieldFocus focus)
{
    // An unchanged state costs no redraw.
    if (focus == m_focus)
        return;
    m_focus = focus;
    queue_draw();
}

void FieldSurface::setHover(FieldHover hover)
{
    if (hover == m_hover)
        return;
    m_hover = hover;
    queue_draw();
}

void FieldSurface::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot)
{
    const float width = float(get_width());
    const float height = float(get_height());
    if (width > 0 && height > 0) {
        const auto look = fieldLook(schemeOf(*this), m_focus, m_hover);
        auto* s = snapshot->gobj();
        // Keeps the corners from overlapping: a radius of 20 on a surface 30 high becomes 15.
        const float radius = float(std::min({m_radius, width / 2.0, height / 2.0}));
        GskRoundedRect outline;
        graphene_rect_t bounds = GRAPHENE_RECT_INIT(0, 0, width, height);
        gsk_rounded_rect_init_from_rect(&outline, &bounds, radius);

        const auto shadow = toRgba(look.shadow.color);
        // The 0 is the spread. The shadow is drawn only outside the outline, so it does not show
        // through a translucent fill.
        gtk_snapshot_append_outset_shadow(s, &outline, shadow.gobj(), float(look.shadow.dx), float(look.shadow.dy), 0,
            float(look.shadow.blur));
        appendRoundedColor(s, outline, *toRgba(look.fill).gobj());
        const float widths[4] = {float(look.borderWidth), float(look.borderWidth), float(look.borderWidth),
            float(look.borderWidth)};
        const auto border = toRgba(look.border);
        const GdkRGBA colors[4] = {*border.gobj(), *border.gobj(), *border.gobj(), *border.gobj()};
        gtk_snapshot_append_border(s, &outline, widths, colors);
    }
    // Comes last so the children lie on top of the surface, and runs even when there is no area to
    // draw.
    Gtk::Box::snapshot_vfunc(snapshot);
}

} // namespace vimek::gtk
