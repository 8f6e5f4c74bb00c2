// Renders the application icon, in its default style, as the PNG files of a hicolor icon
// theme: FOLDER/NxN/apps/org.vimek.Browser.png for each size the desktop asks for.
#include "ui/gtk/AppIconPainter.h"

#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ICON-THEME-FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path theme = argv[1];
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const auto folder = theme / name / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            std::fprintf(stderr, "cannot make %s: %s\n", folder.c_str(), error.message().c_str());
            return 1;
        }
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        cairo_t* cr = cairo_create(surface);
        vimek::gtk::paintAppIcon(cr, "iridescent", size);
        cairo_destroy(cr);
        const auto file = folder / "org.vimek.Browser.png";
        const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
        cairo_surface_destroy(surface);
        if (status != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "cannot write %s: %s\n", file.c_str(), cairo_status_to_string(status));
            return 1;
        }
    }
    return 0;
}
