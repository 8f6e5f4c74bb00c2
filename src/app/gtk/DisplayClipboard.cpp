#include "app/gtk/DisplayClipboard.h"

#include "tab/gtk/TexturePageImage.h"

#include <gdkmm/clipboard.h>
#include <gdkmm/display.h>

namespace vimek::gtk {

void DisplayClipboard::setText(const std::string& text)
{
    if (auto display = Gdk::Display::get_default())
        display->get_clipboard()->set_text(text);
}

void DisplayClipboard::setImage(const PageImage& image)
{
    // The texture goes on the clipboard as it is; GDK offers it as PNG to other programs.
    auto* texture = dynamic_cast<const TexturePageImage*>(&image);
    auto display = Gdk::Display::get_default();
    if (texture && display)
        gdk_clipboard_set_texture(display->get_clipboard()->gobj(), texture->texture());
}

} // namespace vimek::gtk
