// The browser's entry point: one application object for the life of the process.
#include "app/gtk/VimekApplication.h"

int main(int argc, char* argv[]) { return vimek::gtk::VimekApplication::create()->run(argc, argv); }
