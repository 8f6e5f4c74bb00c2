/*
 * Turns downloaded image bytes into a small square PNG, with a size check that runs inside the
 * loader as soon as the picture's dimensions are known. Any failure along the way gives no value.
 */
#include "tab/gtk/IconDecoder.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

namespace vimek {

namespace {

struct SizeCheck {
    int maxDimension;
    bool tooLarge = false;
};

} // namespace

std::optional<std::string> decodeSiteIcon(const std::vector<std::uint8_t>& data, int maxDimension)
{
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    // The callback writes to this local through a pointer, so it must outlive the loader's write
    // and close calls.
    SizeCheck check{maxDimension};
    g_signal_connect(loader, "size-prepared", G_CALLBACK(+[](GdkPixbufLoader* l, int width, int height, gpointer p) {
        auto* check = static_cast<SizeCheck*>(p);
        if (width > check->maxDimension || height > check->maxDimension || width <= 0 || height <= 0) {
            check->tooLarge = true;
            // Nothing beyond a single pixel is decoded for a picture that is refused.
            gdk_pixbuf_loader_set_size(l, 1, 1);
        }
    }), &check);
    bool ok = gdk_pixbuf_loader_write(loader, data.data(), data.size(), nullptr);
    // Close comes first in the expression so that it runs even after a failed write; a loader must
    // be closed before its last reference goes.
    ok = gdk_pixbuf_loader_close(loader, nullptr) && ok;
    std::optional<std::string> icon;
    // The loader owns this pixbuf, hence it is released only after scaling.
    GdkPixbuf* pixbuf = ok && !check.tooLarge ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    if (pixbuf) {
        GdkPixbuf* square = gdk_pixbuf_scale_simple(pixbuf, siteIconSide, siteIconSide, GDK_INTERP_BILINEAR);
        gchar* buffer = nullptr;
        gsize size = 0;
        if (square && gdk_pixbuf_save_to_buffer(square, &buffer, &size, "png", nullptr, nullptr)) {
            icon = std::string(buffer, size);
            g_free(buffer);
        }
        if (square)
            g_object_unref(square);
    }
    g_object_unref(loader);
    return icon;
}

} // namespace vimek
