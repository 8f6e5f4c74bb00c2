// The browser's entry point: one application object for the life of the process.
#include "app/gtk/VimekApplication.h"
#include "platform/Paths.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    // A profile name that is really a path would put the user's data somewhere else, so the
    // program says why and stops before anything is read or written.
    if (auto profile = vimek::paths::profileName(); !profile) {
        std::fprintf(stderr, "vimek: %s\n", profile.error().message.c_str());
        return 2;
    }
    return vimek::gtk::VimekApplication::create()->run(argc, argv);
}
