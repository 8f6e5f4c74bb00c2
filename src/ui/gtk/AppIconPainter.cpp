/*
 * Paints the icon with cairo and turns the result into plain pixels or a GDK texture. paintAppIcon
 * scales a 1024-unit grid to the requested size and lays down plate shadow, plate, glow, mark
 * shadow, mark, highlight and rim; each layer goes over those before it, so the order matters. The
 * shadows are built in an alpha mask of their own, blurred on the CPU and painted through in one
 * colour. appIconPixels runs the painting on a private image surface and copies the bytes out, and
 * appIconTexture wraps such a copy.
 */
#include "ui/gtk/AppIconPainter.h"

#include "ui/AppIconStyle.h"
#include "ui/MarkGlyph.h"
#include "ui/gtk/CairoShapes.h"

#include <glibmm/bytes.h>
#include <gdk/gdk.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace vimek::gtk {

namespace {

// The icon grid: everything is measured in 1024ths of the square's side.
constexpr double grid = 1024;
// The plate is centred: 100 + 824 + 100 = 1024. The margin of 100 units is the room its drop
// shadow has to fall in.
constexpr double plateInset = 100;
constexpr double plateSide = 824;
constexpr double plateRadius = 186;

using PathFn = void (*)(cairo_t*, double u);

// Shadow, fill and clip all take their outline from here, so they stay aligned. It only adds to
// the path and matches PathFn, which lets paintShadow call it.
void platePath(cairo_t* cr, double u)
{
    roundedRectangle(cr, plateInset * u, plateInset * u, plateSide * u, plateSide * u, plateRadius * u);
}

// Only adds to the path; the caller must fill it with the winding rule. Even-odd would cut out any
// part where ring and stem overlap.
void markPath(cairo_t* cr, double u)
{
    const auto mark = MarkGlyph::in(0, 0, grid * u);
    // Ring and stem wind the same way, so the non-zero rule fills their union; the hole
    // winds the other way and cuts itself out of the ring.
    cairo_new_sub_path(cr);
    cairo_arc(cr, mark.ring.cx, mark.ring.cy, mark.ring.radius, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
    roundedRectangle(cr, mark.stem.x, mark.stem.y, mark.stem.width, mark.stem.height, mark.stem.radius);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, mark.hole.cx, mark.hole.cy, mark.hole.radius, 0, -2 * std::numbers::pi);
    cairo_close_path(cr);
}

// Three box blurs in a row come close to a Gaussian of this sigma.
void boxBlur(std::vector<float>& values, int width, int height, double sigma)
{
    // Too small a blur to show. The icon's shadows have a sigma of 7 * size / 1024, so at 64
    // pixels (0.44) they stay sharp and at 128 (0.88) they are blurred.
    if (sigma < 0.5)
        return;
    // Half the window's width without its centre. Three passes with half-width b have a variance
    // of b * (b + 1), which is solved here for sigma squared. A sigma of 3.5 gives 3.04, so b is 3
    // and the window 7 values wide.
    const int box = std::max(1, static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
    std::vector<float> line(static_cast<size_t>(std::max(width, height)));
    auto pass = [&](int count, int length, auto at) {
        for (int i = 0; i < count; ++i) {
            for (int repeat = 0; repeat < 3; ++repeat) {
                // The sum starts as the window around position 0, then drops one value and takes
                // in one per step, so the cost does not grow with the window. Positions outside
                // the line count as zero. Results go to `line` first, because the sum still needs
                // the unblurred values it will drop.
                double sum = 0;
                for (int k = -box; k <= box; ++k)
                    sum += (k >= 0 && k < length) ? at(i, k) : 0;
                for (int j = 0; j < length; ++j) {
                    line[static_cast<size_t>(j)] = static_cast<float>(sum / (2 * box + 1));
                    const int out = j - box, in = j + box + 1;
                    if (out >= 0)
                        sum -= at(i, out);
                    if (in < length)
                        sum += at(i, in);
                }
                for (int j = 0; j < length; ++j)
                    at(i, j) = line[static_cast<size_t>(j)];
            }
        }
    };
    // Blurring the rows and then the columns of that result equals a blur with a square window, at
    // far less cost.
    pass(height, width, [&](int row, int col) -> float& { return values[static_cast<size_t>(row * width + col)]; });
    pass(width, height, [&](int col, int row) -> float& { return values[static_cast<size_t>(row * width + col)]; });
}

// A soft shadow of the shape drawn by `path`: its silhouette blurred by `blur` (a radius
// as the designers give it, half of it the Gaussian's sigma), moved by (dx, dy) and
// painted in `color` through the current clip.
void paintShadow(cairo_t* cr, PathFn path, double u, int size, const Color& color, double blur, double dx, double dy)
{
    // Room for the blur to fade out before the mask ends; 1.5 times the blur is three sigmas. At
    // 512 pixels the blur is 7, which gives a pad of 12, while three passes of half-width 3 spread
    // the shape by 9.
    const int pad = static_cast<int>(std::ceil(blur * 1.5)) + 1;
    const int side = size + 2 * pad;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, side, side);
    cairo_t* mc = cairo_create(mask);
    cairo_translate(mc, pad, pad);
    path(mc, u);
    cairo_set_fill_rule(mc, CAIRO_FILL_RULE_WINDING);
    cairo_fill(mc);
    cairo_destroy(mc);
    // Cairo must finish its drawing before the bytes are read directly, and must be told below
    // that they have changed.
    cairo_surface_flush(mask);

    unsigned char* data = cairo_image_surface_get_data(mask);
    // Cairo may pad its rows, so the mask is indexed by stride, while `values` is packed at `side`
    // per row.
    const int stride = cairo_image_surface_get_stride(mask);
    std::vector<float> values(static_cast<size_t>(side * side));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            values[static_cast<size_t>(y * side + x)] = data[y * stride + x] / 255.0f;
    boxBlur(values, side, side, blur / 2);
    // Back to bytes: the clamp keeps rounding errors in range, and adding 0.5 rounds to the
    // nearest value, so 0.5 becomes 128.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            data[y * stride + x] = static_cast<unsigned char>(std::clamp(values[static_cast<size_t>(y * side + x)], 0.0f, 1.0f) * 255.0f + 0.5f);
    cairo_surface_mark_dirty(mask);

    cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
    // Subtracting the pad undoes the shift made when the shape was drawn, leaving only the
    // shadow's own offset.
    cairo_mask_surface(cr, mask, dx - pad, dy - pad);
    cairo_surface_destroy(mask);
}

void addStop(cairo_pattern_t* pattern, double offset, const Color& color)
{
    cairo_pattern_add_color_stop_rgba(pattern, offset, color.red, color.green, color.blue, color.alpha);
}

} // namespace

void paintAppIcon(cairo_t* cr, const std::string& style, int size)
{
    if (size <= 0)
        return;
    // Pixels per grid unit: at 512 pixels u is 0.5, so the plate starts at 50 and is 412 wide.
    const double u = size / grid;
    const AppIconPalette palette = appIconPalette(style);
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);

    // Plate and its drop shadow.
    paintShadow(cr, platePath, u, size, Color::grey(0, 0.28), 14 * u, 0, 12 * u);
    // The gradient runs over the plate's height, not the whole square, so both end colours show in
    // full at its edges.
    cairo_pattern_t* plate = cairo_pattern_create_linear(0, plateInset * u, 0, (plateInset + plateSide) * u);
    addStop(plate, 0, palette.plateTop);
    addStop(plate, 1, palette.plateBottom);
    platePath(cr, u);
    cairo_set_source(cr, plate);
    cairo_fill(cr);
    cairo_pattern_destroy(plate);

    // Everything on the plate stays inside it.
    cairo_save(cr);
    platePath(cr, u);
    cairo_clip(cr);
    // Both stops use the same violet, so only the opacity fades. Past the radius the last,
    // transparent stop goes on, so painting the whole clip adds nothing there.
    if (palette.glow) {
        const double cx = 0.5 * size, cy = 0.56 * size;
        cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 420 * u);
        const Color violet{0.5, 0.42, 1.0, 0.22};
        addStop(glow, 0, violet);
        addStop(glow, 1, violet.opacity(0));
        cairo_set_source(cr, glow);
        cairo_paint(cr);
        cairo_pattern_destroy(glow);
    }
    paintShadow(cr, markPath, u, size, Color::grey(0, palette.markShadowOpacity), 14 * u, 0, 10 * u);
    // The palette gives the gradient's ends as fractions of the whole square, hence `size` and not
    // `u`.
    cairo_pattern_t* mark
        = cairo_pattern_create_linear(palette.x0 * size, palette.y0 * size, palette.x1 * size, palette.y1 * size);
    for (const auto& stop : palette.markStops)
        addStop(mark, stop.offset, stop.color);
    markPath(cr, u);
    cairo_set_source(cr, mark);
    cairo_fill(cr);
    cairo_pattern_destroy(mark);

    // The highlight: white fading out by the middle of the mark's frame.
    cairo_push_group(cr);
    // Beyond the middle the last stop, fully transparent, goes on, so the lower half of the mark
    // gets no highlight.
    cairo_pattern_t* highlight = cairo_pattern_create_linear(0, 0, 0, size / 2.0);
    addStop(highlight, 0, Color::grey(1, 0.45));
    addStop(highlight, 1, Color::grey(1, 0));
    markPath(cr, u);
    cairo_set_source(cr, highlight);
    cairo_fill(cr);
    cairo_pattern_destroy(highlight);
    // The finished highlight becomes the source, so one opacity scales all of it: 0.5 would turn
    // the 0.45 at the top into 0.225.
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, palette.highlightOpacity);
    // Ends the clip to the plate, so the rim's outer edge is not smoothed a second time by it.
    cairo_restore(cr);

    // Rim: a line along the inside of the plate's edge.
    roundedRectangle(cr, (plateInset + 1) * u, (plateInset + 1) * u, (plateSide - 2) * u, (plateSide - 2) * u,
        (plateRadius - 1) * u);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.16);
    // The path lies one unit inside the plate's edge and the line is two units wide, so it covers
    // the outermost two units and never leaves the plate.
    cairo_set_line_width(cr, 2 * u);
    cairo_stroke(cr);
    cairo_restore(cr);
}

AppIconPixels appIconPixels(const std::string& style, int size)
{
    AppIconPixels pixels;
    // A size of zero or less becomes one pixel, so the surface and the copy below are never empty.
    pixels.size = std::max(1, size);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels.size, pixels.size);
    cairo_t* cr = cairo_create(surface);
    paintAppIcon(cr, style, pixels.size);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    pixels.stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // The bytes belong to the surface, so they are copied, row padding included, before it is
    // destroyed.
    pixels.data.assign(data, data + static_cast<std::size_t>(pixels.stride) * static_cast<std::size_t>(pixels.size));
    cairo_surface_destroy(surface);
    return pixels;
}

Glib::RefPtr<Gdk::Texture> appIconTexture(const AppIconPixels& pixels)
{
    // Cairo's ARGB32 is premultiplied and in native byte order, which is GDK's default
    // memory format.
    GBytes* bytes = g_bytes_new(pixels.data.data(), pixels.data.size());
    GdkTexture* texture = gdk_memory_texture_new(pixels.size, pixels.size, GDK_MEMORY_DEFAULT, bytes,
        static_cast<gsize>(pixels.stride));
    // g_bytes_new made a copy and the texture holds its own reference to it, so `pixels` may go
    // away after this call.
    g_bytes_unref(bytes);
    // The wrapper takes over the reference the new texture came with, so there is nothing to
    // release here.
    return Glib::wrap(texture);
}

Glib::RefPtr<Gdk::Texture> appIconTexture(const std::string& style, int size)
{
    return appIconTexture(appIconPixels(style, size));
}

} // namespace vimek::gtk
