// The browser's entry point: one application object for the life of the process.
#include "app/gtk/SeatlessDisplay.h"
#include "app/gtk/ToolkitRendering.h"
#include "app/gtk/VimekApplication.h"
#include "platform/Paths.h"

#include <cstdio>
#include <vector>

int main(int argc, char* argv[])
{
    // A profile name that is really a path would put the user's data somewhere else, so the
    // program says why and stops before anything is read or written.
    if (auto profile = vimek::paths::profileName(); !profile) {
        std::fprintf(stderr, "vimek: %s\n", profile.error().message.c_str());
        return 2;
    }
    // The toolkit reads every argument as a file or address, and an empty one as the
    // working folder, whose listing nobody asked for: empty arguments are left out.
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i)
        if (i == 0 || (argv[i] && *argv[i]))
            args.push_back(argv[i]);
    args.push_back(nullptr);
    // Before the application object opens the display.
    vimek::gtk::skipGLWithoutGraphicsDevice();
    vimek::gtk::quietSeatlessKeyboardQueries();
    return vimek::gtk::VimekApplication::create()->run(static_cast<int>(args.size()) - 1, args.data());
}
