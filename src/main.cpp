// The browser's entry point: one application object for the life of the process.
#include "app/gtk/VimekApplication.h"

#include <vector>

int main(int argc, char* argv[])
{
    // The toolkit reads every argument as a file or address, and an empty one as the
    // working folder, whose listing nobody asked for: empty arguments are left out.
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i)
        if (i == 0 || (argv[i] && *argv[i]))
            args.push_back(argv[i]);
    args.push_back(nullptr);
    return vimek::gtk::VimekApplication::create()->run(static_cast<int>(args.size()) - 1, args.data());
}
