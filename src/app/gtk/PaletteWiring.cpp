#include "app/gtk/PaletteWiring.h"

#include "library/Bookmarks.h"
#include "library/History.h"
#include "palette/PaletteTargets.h"
#include "palette/gtk/ClipboardText.h"

#include <gdkmm/clipboard.h>
#include <gdkmm/display.h>

namespace vimek {

void connectPaletteTargets()
{
    PaletteTargets& targets = appPaletteTargets();
    targets.history = &History::shared();
    targets.bookmarks = &Bookmarks::shared();
    gtk::ClipboardText::shared().watch();
    targets.clipboardText = [] { return gtk::ClipboardText::shared().text(); };
    targets.copyText = [](const std::string& text) {
        if (auto display = Gdk::Display::get_default())
            display->get_clipboard()->set_text(text);
    };
}

} // namespace vimek
