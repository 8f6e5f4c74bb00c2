/*
 * Makes one tile of random grey pixels for the whole process and turns it into CSS images blended
 * over a plain colour. `grainCss` downloads the texture of `noiseTexture` once and blends from
 * that copy, so both show the same grain. Its statics have no lock, so calls belong on one thread.
 */
#include "ui/gtk/NoiseTexture.h"

#include "ui/NoisePixels.h"

#include <gdk/gdk.h>

#include <random>

namespace vimek::gtk {

Glib::RefPtr<Gdk::Texture> noiseTexture()
{
    static const Glib::RefPtr<Gdk::Texture> texture = [] {
        // The system's random source: the grain differs from one launch to the next.
        std::random_device device;
        // Drawn as int, since the standard allows no 8-bit type here; both bounds are inclusive
        // and fit the cast.
        std::uniform_int_distribution<int> byte(0, 255);
        auto pixels = noisePixels(noiseTextureSize, [&] { return static_cast<std::uint8_t>(byte(device)); });
        // Copies the pixels, so the texture does not depend on the local buffer.
        GBytes* bytes = g_bytes_new(pixels.data(), pixels.size());
        GdkTexture* made = gdk_memory_texture_new(noiseTextureSize, noiseTextureSize, GDK_MEMORY_R8G8B8A8, bytes,
            static_cast<gsize>(noiseTextureSize) * 4);
        g_bytes_unref(bytes);
        // The wrapper takes over the reference `made` holds, so nothing is unreferenced here.
        return Glib::wrap(made);
    }();
    return texture;
}

std::string grainCss(const Color& below, double opacity)
{
    static std::vector<std::uint8_t> noise;
    static Color lastBelow;
    static double lastOpacity = -1;
    static std::string last;
    if (!last.empty() && lastBelow == below && lastOpacity == opacity)
        return last;
    const gsize stride = static_cast<gsize>(noiseTextureSize) * 4;
    if (noise.empty()) {
        // Opaque greys: the byte order of the download does not matter.
        noise.resize(stride * noiseTextureSize);
        // At 160 pixels a side, a row is 640 bytes and the buffer 102,400.
        gdk_texture_download(noiseTexture()->gobj(), noise.data(), stride);
    }
    auto pixels = grainOver(noise, below, opacity);
    GBytes* bytes = g_bytes_new(pixels.data(), pixels.size());
    GdkTexture* tile
        = gdk_memory_texture_new(noiseTextureSize, noiseTextureSize, GDK_MEMORY_R8G8B8A8, bytes, stride);
    g_bytes_unref(bytes);
    GBytes* png = gdk_texture_save_to_png_bytes(tile);
    g_object_unref(tile);
    gsize size = 0;
    const void* data = g_bytes_get_data(png, &size);
    gchar* text = g_base64_encode(static_cast<const guchar*>(data), size);
    last = std::string("url(\"data:image/png;base64,") + text + "\")";
    g_free(text);
    g_bytes_unref(png);
    lastBelow = below;
    lastOpacity = opacity;
    return last;
}

} // namespace vimek::gtk
