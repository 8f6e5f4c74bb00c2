// Renders the application icon, in its default style, as the PNG files of a hicolor icon
// theme: FOLDER/NxN/apps/org.vimek.Browser.png for each size the desktop asks for.
#include "ui/AppIconStyle.h"
#include "ui/gtk/AppIconFiles.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ICON-THEME-FOLDER\n", argv[0]);
        return 2;
    }
    if (auto written = vimek::gtk::writeAppIconFiles(argv[1], vimek::defaultAppIconStyle); !written) {
        std::fprintf(stderr, "%s\n", written.error().message.c_str());
        return 1;
    }
    return 0;
}
