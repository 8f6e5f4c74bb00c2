/*
 * Wraps one GDK texture, holding a single reference from construction to destruction, and reads
 * the size and the PNG bytes from it on demand.
 */
#pragma once

#include "tab/Page.h"

#include <gdk/gdk.h>

#include <string>

namespace vimek {

// A snapshot the engine made, as a GDK texture that views can paint.
class TexturePageImage final : public PageImage {
public:
    // Takes over the caller's reference.
    explicit TexturePageImage(GdkTexture* texture)
        : m_texture(texture)
    {
    }
    ~TexturePageImage() override { g_object_unref(m_texture); }
    // A copy would drop the same single reference a second time.
    TexturePageImage(const TexturePageImage&) = delete;
    TexturePageImage& operator=(const TexturePageImage&) = delete;

    int width() const override { return gdk_texture_get_width(m_texture); }
    int height() const override { return gdk_texture_get_height(m_texture); }
    // Encodes the texture anew on each call, so callers that need the bytes repeatedly should keep
    // them. Empty when the encoding fails.
    std::string pngData() const override
    {
        GBytes* bytes = gdk_texture_save_to_png_bytes(m_texture);
        if (!bytes)
            return {};
        gsize size = 0;
        auto data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
        std::string png(data, size);
        g_bytes_unref(bytes);
        return png;
    }
    // Borrowed: a caller that keeps the texture longer than this object takes a reference of its
    // own.
    GdkTexture* texture() const { return m_texture; }

private:
    GdkTexture* m_texture;
};

} // namespace vimek
