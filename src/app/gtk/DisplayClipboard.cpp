#include "app/gtk/DisplayClipboard.h"

#include <gdkmm/clipboard.h>
#include <gdkmm/display.h>

namespace vimek::gtk {

void DisplayClipboard::setText(const std::string& text)
{
    if (auto display = Gdk::Display::get_default())
        display->get_clipboard()->set_text(text);
}

void DisplayClipboard::readText(std::function<void(std::optional<std::string>)> done)
{
    auto display = Gdk::Display::get_default();
    if (!display) {
        done(std::nullopt);
        return;
    }
    auto clipboard = display->get_clipboard();
    clipboard->read_text_async([clipboard, done](const Glib::RefPtr<Gio::AsyncResult>& result) {
        std::optional<std::string> text;
        try {
            text = clipboard->read_text_finish(result).raw();
        } catch (const Glib::Error&) {
            // Nothing the clipboard could give as text.
        }
        done(text);
    });
}

} // namespace vimek::gtk
