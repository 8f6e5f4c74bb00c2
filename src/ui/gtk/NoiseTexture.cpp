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
        std::uniform_int_distribution<int> byte(0, 255);
        auto pixels = noisePixels(noiseTextureSize, [&] { return static_cast<std::uint8_t>(byte(device)); });
        GBytes* bytes = g_bytes_new(pixels.data(), pixels.size());
        GdkTexture* made = gdk_memory_texture_new(noiseTextureSize, noiseTextureSize, GDK_MEMORY_R8G8B8A8, bytes,
            static_cast<gsize>(noiseTextureSize) * 4);
        g_bytes_unref(bytes);
        return Glib::wrap(made);
    }();
    return texture;
}

} // namespace vimek::gtk
