/*
 * Decodes a base64 picture, scales it down onto a white canvas and returns it as base64 JPEG along
 * with its new width; a separate helper rings the desktop's bell.
 */
#include "agent/gtk/ScreenshotShrink.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtk/gtk.h>

namespace vimek::gtk {

std::optional<ShrunkImage> shrinkScreenshot(const std::string& pngBase64, int maxWidth)
{
    gsize length = 0;
    guchar* bytes = g_base64_decode(pngBase64.c_str(), &length);
    if (!bytes || length == 0) {
        g_free(bytes);
        return std::nullopt;
    }
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    const bool read = gdk_pixbuf_loader_write(loader, bytes, length, nullptr);
    // The loader has to be closed even after a failed write, so the two results are kept apart and
    // tested together below.
    const bool closed = gdk_pixbuf_loader_close(loader, nullptr);
    g_free(bytes);
    GdkPixbuf* image = read && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    // The loader owns `image`, so it is released only after the last use of the picture. The width
    // test also protects the division below.
    if (!image || gdk_pixbuf_get_width(image) < 1) {
        g_object_unref(loader);
        return std::nullopt;
    }
    const int w = gdk_pixbuf_get_width(image);
    const int h = gdk_pixbuf_get_height(image);
    // Never enlarges: with `maxWidth` 800, a 1600x900 picture gets scale 0.5 and becomes 800x450,
    // while a 400x300 one keeps its size.
    const double scale = std::min(1.0, static_cast<double>(maxWidth) / w);
    const int width = std::max(1, static_cast<int>(w * scale));
    // A very flat picture would round down to nothing: 4000x3 at scale 0.2 gives height 0.6, cut
    // to 0 and raised to 1.
    const int height = std::max(1, static_cast<int>(h * scale));
    // JPEG has no transparency: the picture is laid on white.
    GdkPixbuf* canvas = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
    std::optional<ShrunkImage> out;
    if (canvas) {
        gdk_pixbuf_fill(canvas, 0xffffffff);
        gdk_pixbuf_composite(image, canvas, 0, 0, width, height, 0, 0, scale, scale, GDK_INTERP_BILINEAR, 255);
        gchar* jpeg = nullptr;
        gsize size = 0;
        if (gdk_pixbuf_save_to_buffer(canvas, &jpeg, &size, "jpeg", nullptr, "quality", "70", nullptr)) {
            gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(jpeg), size);
            out = ShrunkImage {encoded, width};
            g_free(encoded);
        }
        g_free(jpeg);
        g_object_unref(canvas);
    }
    g_object_unref(loader);
    return out;
}

void agentBell()
{
    if (GdkDisplay* display = gdk_display_get_default())
        gdk_display_beep(display);
}

} // namespace vimek::gtk
