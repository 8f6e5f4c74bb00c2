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
    auto display = Gdk::Display::get_default();
    if (!display)
        return;
    GdkClipboard* clipboard = gdk_display_get_clipboard(display->gobj());
    // The engine's own pictures go over as they are; any other is handed over as PNG.
    if (auto* texture = dynamic_cast<const TexturePageImage*>(&image)) {
        gdk_clipboard_set_texture(clipboard, texture->texture());
        return;
    }
    std::string png = image.pngData();
    if (png.empty())
        return;
    GBytes* bytes = g_bytes_new(png.data(), png.size());
    if (GdkTexture* made = gdk_texture_new_from_bytes(bytes, nullptr)) {
        gdk_clipboard_set_texture(clipboard, made);
        g_object_unref(made);
    }
    g_bytes_unref(bytes);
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
