/*
 * Takes pictures of a web page and hands each to a callback as a PageImage, or null on failure.
 * snapshotOf gets a texture from the engine, paintTexture draws it, moved and scaled, into a cairo
 * Surface, and imageOf wraps that surface's pixels as the result. snapshotArea cuts a part out of
 * the visible view; snapshotPage uses one full-document snapshot or TileCapture, which scrolls and
 * paints tile by tile into one image. Snapshots are asynchronous, and a cancelled one ends without
 * running the callback.
 */
#include "tab/gtk/TexturePageImage.h"
#include "tab/gtk/WebKitPage.h"
#include "tab/PageScripts.h"

#include <cairo.h>
#include <glib.h>
#include <webkit/webkit.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace vimek {

namespace {

using ImageDone = std::function<void(std::shared_ptr<PageImage>)>;

// A cairo surface that owns its pixels; null when it could not be made.
struct Surface {
    cairo_surface_t* s = nullptr;
    explicit Surface(int w, int h)
        : s(w > 0 && h > 0 ? cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h) : nullptr)
    {
        // Cairo reports a failed creation through an error surface, not a null pointer; trading it
        // for null lets callers test s alone.
        if (s && cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            s = nullptr;
        }
    }
    ~Surface()
    {
        if (s)
            cairo_surface_destroy(s);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
};

// surface.s must not be null. The result shares the surface's memory, which the extra reference
// keeps alive after the Surface is gone, so nothing may draw into it after this.
std::shared_ptr<PageImage> imageOf(Surface& surface)
{
    cairo_surface_flush(surface.s);
    const int w = cairo_image_surface_get_width(surface.s);
    const int h = cairo_image_surface_get_height(surface.s);
    const int stride = cairo_image_surface_get_stride(surface.s);
    // The texture keeps the surface's pixels rather than a copy of them.
    GBytes* bytes = g_bytes_new_with_free_func(cairo_image_surface_get_data(surface.s), gsize(stride) * h,
        [](gpointer s) { cairo_surface_destroy(static_cast<cairo_surface_t*>(s)); }, cairo_surface_reference(surface.s));
    GdkTexture* texture = gdk_memory_texture_new(w, h, GDK_MEMORY_DEFAULT, bytes, stride);
    g_bytes_unref(bytes);
    return std::make_shared<TexturePageImage>(texture);
}

// Paints `texture` (whose pixels are `ppp` per point) into `target` with its top left at
// the point offset, `scale` pixels per point. Cairo's surfaces are at most 32,767 pixels a
// side, so a long snapshot is painted in strips straight from its downloaded pixels.
bool paintTexture(Surface& target, GdkTexture* texture, double ppp, double atX, double atY, double scale)
{
    const int w = gdk_texture_get_width(texture);
    const int h = gdk_texture_get_height(texture);
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
    if (w <= 0 || h <= 0 || stride <= 0 || w > 32767)
        return false;
    // Both are premultiplied BGRA in memory.
    std::unique_ptr<guchar[]> pixels(new (std::nothrow) guchar[gsize(stride) * gsize(h)]);
    if (!pixels)
        return false;
    gdk_texture_download(texture, pixels.get(), stride);
    constexpr int strip = 16384;
    for (int top = 0; top < h; top += strip) {
        const int rows = std::min(strip, h - top);
        // The strip borrows the buffer's rows. Widening to gsize before multiplying keeps the byte
        // offset of a long snapshot from overflowing an int.
        cairo_surface_t* part = cairo_image_surface_create_for_data(pixels.get() + gsize(top) * stride, CAIRO_FORMAT_ARGB32, w, rows, stride);
        cairo_t* cr = cairo_create(target.s);
        // Together the transforms put texture pixel p at (at + p / ppp) * scale: with ppp 2,
        // offset 100 and scale 1, pixel 50 lands at 125. The second strip then begins 16384 / 2 =
        // 8192 points below the first.
        cairo_scale(cr, scale, scale);
        cairo_translate(cr, atX, atY + top / ppp);
        cairo_scale(cr, 1 / ppp, 1 / ppp);
        cairo_set_source_surface(cr, part, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(part);
    }
    return true;
}

// The texture given to `done` is released when `done` returns. Cancelling drops `done` without
// running it; other failures call it with null.
void snapshotOf(WebKitWebView* view, WebKitSnapshotRegion region, GCancellable* cancellable, std::function<void(GdkTexture*)> done)
{
    // The C callback carries a single pointer, so the function lives on the heap until the
    // callback's unique_ptr frees it, cancelled or not.
    auto* callback = new std::function<void(GdkTexture*)>(std::move(done));
    webkit_web_view_get_snapshot(view, region, WEBKIT_SNAPSHOT_OPTIONS_NONE, cancellable,
        [](GObject* source, GAsyncResult* result, gpointer p) {
            std::unique_ptr<std::function<void(GdkTexture*)>> done(static_cast<std::function<void(GdkTexture*)>*>(p));
            GError* error = nullptr;
            GdkTexture* texture = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
            bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
            g_clear_error(&error);
            if (cancelled) {
                if (texture)
                    g_object_unref(texture);
                return;
            }
            (*done)(texture);
            if (texture)
                g_object_unref(texture);
        },
        callback);
}

// The page's pixels per point: a snapshot is made at the screen's scale.
double pixelsPerPoint(WebKitWebView* view, GdkTexture*)
{
    // Never below 1, since paintTexture divides by it.
    return std::max(1, gtk_widget_get_scale_factor(GTK_WIDGET(view)));
}

// Scrolls through the page and paints each visible area into the image.
struct TileCapture : std::enable_shared_from_this<TileCapture> {
    WebKitPage* page;
    WebKitWebView* view;
    GCancellable* cancellable;
    std::shared_ptr<int> alive;
    std::unique_ptr<Surface> image;
    int width, height;
    double scale;
    int viewW = 0, viewH = 0;
    int x = 0, y = 0;
    ImageDone done;

    // Paints one tile, then starts the next from its callbacks, left to right and then down. For
    // 1000 by 1000 points in an 800 by 600 view it asks for (0, 0), (800, 0), (0, 600) and (800,
    // 600); y then reaches 1200 and the image is delivered.
    void next()
    {
        if (y >= height) {
            // Back to the top, where the capture began.
            page->evaluateScript("scrollTo(0, 0); true", ScriptWorld::named(agentWorldName), {});
            done(imageOf(*image));
            return;
        }
        // Once snapshotPage returns, only the pending callbacks own the capture, through self; it
        // must therefore be made in a shared_ptr.
        auto self = shared_from_this();
        // The first animation frame callback runs before the scrolled page is drawn, so a second
        // one is awaited. The answer is the position really reached.
        std::string script = "scrollTo(" + std::to_string(x) + ", " + std::to_string(y)
            + "); new Promise(r => requestAnimationFrame(() => requestAnimationFrame(() => r([scrollX, scrollY]))))";
        page->evaluateScript(script, ScriptWorld::named(agentWorldName), [self](std::optional<nlohmann::json> at) {
            if (self->alive.use_count() == 0 || !at || !at->is_array() || at->size() != 2 || !(*at)[0].is_number()
                || !(*at)[1].is_number()) {
                self->done(nullptr);
                return;
            }
            double sx = (*at)[0].get<double>(), sy = (*at)[1].get<double>();
            // A page cannot scroll past its end: 1000 points tall in a 600-point view, it stops at
            // 400 when asked for 600. Painting at the reported position puts that tile where it
            // belongs, over rows already painted.
            snapshotOf(self->view, WEBKIT_SNAPSHOT_REGION_VISIBLE, self->cancellable, [self, sx, sy](GdkTexture* texture) {
                if (!texture || !paintTexture(*self->image, texture, pixelsPerPoint(self->view, texture), sx, sy, self->scale)) {
                    self->done(nullptr);
                    return;
                }
                self->x += self->viewW;
                if (self->x >= self->width) {
                    self->x = 0;
                    self->y += self->viewH;
                }
                self->next();
            });
        });
    }
};

} // namespace

// The area is in points of the visible view, and the image keeps the screen's own resolution.
// Parts outside the view stay transparent.
void WebKitPage::snapshotArea(double x, double y, double width, double height, ImageDone done)
{
    WebKitWebView* view = m_view;
    snapshotOf(m_view, WEBKIT_SNAPSHOT_REGION_VISIBLE, m_cancellable, [view, x, y, width, height, done](GdkTexture* texture) {
        if (!texture) {
            done(nullptr);
            return;
        }
        const double ppp = pixelsPerPoint(view, texture);
        Surface out(int(std::round(width * ppp)), int(std::round(height * ppp)));
        // The negative offset moves the area's corner to the origin: with ppp 2 and x 100, texture
        // pixel 200 lands at (-100 + 200 / 2) * 2 = 0.
        if (!out.s || !paintTexture(out, texture, ppp, -x, -y, ppp)) {
            done(nullptr);
            return;
        }
        done(imageOf(out));
    });
}

void WebKitPage::snapshotPage(int width, int height, double scale, bool fromTiles, ImageDone done)
{
    // Truncating leaves no last row or column that is only partly covered: 1001 points at scale
    // 0.5 give 500 pixels. A side that comes to 0 gives no surface, and `done` gets null at once.
    auto image = std::make_unique<Surface>(int(std::trunc(width * scale)), int(std::trunc(height * scale)));
    if (!image->s) {
        done(nullptr);
        return;
    }
    {
        // White where the page draws nothing.
        cairo_t* cr = cairo_create(image->s);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    if (fromTiles) {
        auto tiles = std::make_shared<TileCapture>();
        tiles->page = this;
        tiles->view = m_view;
        tiles->cancellable = m_cancellable;
        tiles->alive = m_alive;
        tiles->image = std::move(image);
        tiles->width = width;
        tiles->height = height;
        tiles->scale = scale;
        // A view without a size yet reports 0, and a step of 0 would keep next() on the same tile
        // forever.
        tiles->viewW = std::max(1, gtk_widget_get_width(GTK_WIDGET(m_view)));
        tiles->viewH = std::max(1, gtk_widget_get_height(GTK_WIDGET(m_view)));
        tiles->done = std::move(done);
        tiles->next();
        return;
    }
    WebKitWebView* view = m_view;
    // A std::function must be copyable, so its lambda cannot hold the unique_ptr.
    std::shared_ptr<Surface> out = std::move(image);
    snapshotOf(m_view, WEBKIT_SNAPSHOT_REGION_FULL_DOCUMENT, m_cancellable, [view, out, scale, done](GdkTexture* texture) {
        if (!texture || !paintTexture(*out, texture, pixelsPerPoint(view, texture), 0, 0, scale)) {
            done(nullptr);
            return;
        }
        done(imageOf(*out));
    });
}

} // namespace vimek
