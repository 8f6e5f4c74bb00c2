#pragma once

// An icon of the theme as it is drawn on screen, for the look check: its pixels at one
// size, coloured as GTK colours a symbolic icon, and two questions on them.

#include <cairo.h>
#include <gdkmm/display.h>
#include <gtk/gtk.h>
#include <gtkmm/icontheme.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace vimek::test {

struct GlyphPixels {
    int size = 0;
    // Premultiplied ARGB, one word a pixel, row by row.
    std::vector<std::uint32_t> argb;

    int alpha(std::size_t i) const { return static_cast<int>(argb[i] >> 24); }
};

// The icon `iconName` drawn at `size` pixels as a window draws it: a symbolic icon takes the
// foreground colour (black here) for its glyph and the theme's error, warning and success
// colours (red, orange, green) for the parts that name them; a full-colour icon keeps its own.
inline GlyphPixels drawGlyph(const std::string& iconName, int size = 32)
{
    auto theme = Gtk::IconTheme::get_for_display(Gdk::Display::get_default());
    auto icon = theme->lookup_icon(iconName, size, 1, Gtk::TextDirection::LTR, Gtk::IconLookupFlags(0));
    GtkSnapshot* snapshot = gtk_snapshot_new();
    const GdkRGBA colours[4] = {{0, 0, 0, 1}, {1, 0, 0, 1}, {1, 0.5, 0, 1}, {0, 0.8, 0, 1}};
    gtk_symbolic_paintable_snapshot_symbolic(GTK_SYMBOLIC_PAINTABLE(icon->gobj()), snapshot, size, size, colours, 4);
    GskRenderNode* node = gtk_snapshot_free_to_node(snapshot);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    if (node) {
        cairo_t* cr = cairo_create(surface);
        gsk_render_node_draw(node, cr);
        cairo_destroy(cr);
        gsk_render_node_unref(node);
    }
    cairo_surface_flush(surface);
    GlyphPixels glyph;
    glyph.size = size;
    const int stride = cairo_image_surface_get_stride(surface);
    const auto* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            glyph.argb.push_back(*reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4));
    cairo_surface_destroy(surface);
    return glyph;
}

// How many of the glyph's well-covered pixels show a colour other than the foreground's:
// none for a symbolic icon drawn in one colour.
inline int colouredPixels(const GlyphPixels& glyph)
{
    int coloured = 0;
    for (std::size_t i = 0; i < glyph.argb.size(); ++i) {
        const int a = glyph.alpha(i);
        if (a < 128)
            continue;
        const int r = (glyph.argb[i] >> 16) & 0xff, g = (glyph.argb[i] >> 8) & 0xff, b = glyph.argb[i] & 0xff;
        // Premultiplied: the foreground is black at any coverage.
        if (std::max({r, g, b}) * 255 / a > 64)
            ++coloured;
    }
    return coloured;
}

// How many pixels the glyph covers, a faint one (drawn at a third of its colour) too.
inline int coveredPixels(const GlyphPixels& glyph)
{
    int covered = 0;
    for (std::size_t i = 0; i < glyph.argb.size(); ++i)
        covered += glyph.alpha(i) >= 64;
    return covered;
}

// The share of the pixels either glyph covers where the two glyphs differ: 0 for the same
// picture, near 1 for two that have little in common.
inline double glyphDifference(const GlyphPixels& a, const GlyphPixels& b)
{
    int covered = 0, differ = 0;
    for (std::size_t i = 0; i < a.argb.size() && i < b.argb.size(); ++i) {
        const bool inA = a.alpha(i) >= 64, inB = b.alpha(i) >= 64;
        covered += inA || inB;
        differ += inA != inB;
    }
    return covered ? static_cast<double>(differ) / covered : 0.0;
}

} // namespace vimek::test
