#include "tab/gtk/IconDecoder.h"

#include "tab/SoupFaviconFetcher.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

namespace vimek {

std::optional<SiteIcon> decodeSiteIcon(const std::vector<std::uint8_t>& data)
{
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    bool tooLarge = false;
    g_signal_connect(loader, "size-prepared", G_CALLBACK(+[](GdkPixbufLoader* l, int width, int height, gpointer flag) {
        if (width > SoupFaviconFetcher::maximumSide || height > SoupFaviconFetcher::maximumSide || width <= 0 || height <= 0) {
            *static_cast<bool*>(flag) = true;
            // Nothing beyond a single pixel is decoded for a picture that is refused.
            gdk_pixbuf_loader_set_size(l, 1, 1);
        }
    }), &tooLarge);
    bool ok = gdk_pixbuf_loader_write(loader, data.data(), data.size(), nullptr);
    ok = gdk_pixbuf_loader_close(loader, nullptr) && ok;
    std::optional<SiteIcon> icon;
    GdkPixbuf* pixbuf = ok && !tooLarge ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    if (pixbuf) {
        GdkPixbuf* square = gdk_pixbuf_scale_simple(pixbuf, SoupFaviconFetcher::iconSide, SoupFaviconFetcher::iconSide, GDK_INTERP_BILINEAR);
        gchar* buffer = nullptr;
        gsize size = 0;
        if (square && gdk_pixbuf_save_to_buffer(square, &buffer, &size, "png", nullptr, nullptr)) {
            icon = SiteIcon{std::vector<std::uint8_t>(buffer, buffer + size)};
            g_free(buffer);
        }
        if (square)
            g_object_unref(square);
    }
    g_object_unref(loader);
    return icon;
}

void installSiteIconDecoder()
{
    SoupFaviconFetcher::shared().setDecoder(decodeSiteIcon);
}

} // namespace vimek
