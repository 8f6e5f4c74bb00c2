/*
 * Draws the application icon as PNG data in memory at each listed size and stores the results in a
 * theme folder. For each size writeAppIconFiles makes the folder, renders the picture and then
 * writes it. The first failure ends the run and is returned, and sizes written before it stay on
 * disk.
 */
#include "ui/gtk/AppIconFiles.h"

#include "platform/Files.h"
#include "ui/gtk/AppIconPainter.h"

#include <cairo.h>

namespace vimek::gtk {

namespace {

// Cairo hands over the PNG in successive pieces, so each call has to append. The closure is the
// string that renderPNG passes along.
cairo_status_t appendPNG(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

Result<std::string> renderPNG(const std::string& style, int size)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    paintAppIcon(cr, style, size);
    cairo_destroy(cr);
    std::string png;
    // Cairo returns a surface object even when creating it failed, with the error kept in its
    // status, so the check can wait until here.
    cairo_status_t status = cairo_surface_status(surface);
    if (status == CAIRO_STATUS_SUCCESS)
        status = cairo_surface_write_to_png_stream(surface, appendPNG, &png);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        return fail(std::string("Couldn't draw the icon: ") + cairo_status_to_string(status));
    return png;
}

} // namespace

const std::vector<int>& appIconSizes()
{
    static const std::vector<int> sizes{16, 24, 32, 48, 64, 128, 256, 512};
    return sizes;
}

std::filesystem::path appIconFile(const std::filesystem::path& theme, int size, const std::string& name)
{
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    return theme / folder / "apps" / (name + ".png");
}

Result<void> writeAppIconFiles(const std::filesystem::path& theme, const std::string& style, const std::string& name)
{
    for (int size : appIconSizes()) {
        const auto file = appIconFile(theme, size, name);
        if (auto made = files::ensureDirectory(file.parent_path()); !made)
            return made;
        auto png = renderPNG(style, size);
        if (!png)
            return std::unexpected(png.error());
        if (auto written = files::writeAtomically(file, *png); !written)
            return written;
    }
    return {};
}

} // namespace vimek::gtk
