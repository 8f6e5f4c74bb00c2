/*
 * Paints a radial fade into a small texture with Cairo, keeps it between frames, and draws it
 * stretched over the glow's square and clipped to the bounds.
 */
#include "settings/welcome/gtk/WelcomeGlow.h"

#include <cairo.h>

namespace vimek::gtk {

namespace {

Glib::RefPtr<Gdk::Texture> paintedGlow(const RGB& colour, float opacity)
{
    constexpr int size = WelcomeGlow::pictureSize;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    constexpr double centre = size / 2.0;
    cairo_pattern_t* fade = cairo_pattern_create_radial(centre, centre, 0, centre, centre, centre);
    cairo_pattern_add_color_stop_rgba(fade, 0, colour.r, colour.g, colour.b, opacity);
    // Same colour at zero alpha, so only the opacity fades. The gradient pads past its last stop,
    // which leaves the square's corners clear.
    cairo_pattern_add_color_stop_rgba(fade, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, fade);
    cairo_paint(cr);
    cairo_pattern_destroy(fade);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    // Cairo's ARGB32 is the toolkit's default memory layout: premultiplied, in native order.
    const int stride = cairo_image_surface_get_stride(surface);
    // `g_bytes_new` copies the pixels, so the surface can go before the texture is made.
    GBytes* pixels = g_bytes_new(cairo_image_surface_get_data(surface), static_cast<gsize>(stride) * size);
    cairo_surface_destroy(surface);
    GdkTexture* texture = gdk_memory_texture_new(size, size, GDK_MEMORY_DEFAULT, pixels, static_cast<gsize>(stride));
    g_bytes_unref(pixels);
    return Glib::wrap(texture);
}

} // namespace

void WelcomeGlow::append(GtkSnapshot* snapshot, const graphene_rect_t& bounds, float x, float y, float radius,
                         const RGB& colour, float opacity)
{
    graphene_rect_t circle = GRAPHENE_RECT_INIT(x - radius, y - radius, 2 * radius, 2 * radius);
    graphene_rect_t reach;
    if (!graphene_rect_intersection(&bounds, &circle, &reach))
        return;
    // Position and radius are not compared, since they only move or scale the picture; a new
    // colour or opacity repaints it.
    if (!m_picture || opacity != m_opacity || colour.r != m_colour.r || colour.g != m_colour.g
        || colour.b != m_colour.b) {
        m_picture = paintedGlow(colour, opacity);
        m_colour = colour;
        m_opacity = opacity;
    }
    gtk_snapshot_push_clip(snapshot, &reach);
    // Drawn over the full circle's square, not `reach`, which would squeeze the whole glow into
    // the visible part.
    gtk_snapshot_append_texture(snapshot, m_picture->gobj(), &circle);
    gtk_snapshot_pop(snapshot);
}

} // namespace vimek::gtk
