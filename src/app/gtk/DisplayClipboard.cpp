#include "app/gtk/DisplayClipboard.h"

#include <gdkmm/clipboard.h>
#include <gdkmm/display.h>

namespace vimek::gtk {

void DisplayClipboard::setText(const std::string& text)
{
    if (auto display = Gdk::Display::get_default())
        display->get_clipboard()->set_text(text);
}

} // namespace vimek::gtk
