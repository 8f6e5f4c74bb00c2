/*
 * Puts text, secrets and pictures on the default display's clipboard and reads its text back.
 * Without a display the writes do nothing and a read answers with none. Secrets and pictures go
 * through GDK's C calls, so the references made for them are released by hand.
 */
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

void DisplayClipboard::setSecretText(const std::string& text)
{
    auto display = Gdk::Display::get_default();
    if (!display)
        return;
    GdkClipboard* clipboard = gdk_display_get_clipboard(display->gobj());
    GBytes* hint = g_bytes_new_static("secret", 6);
    GdkContentProvider* parts[] = {
        gdk_content_provider_new_typed(G_TYPE_STRING, text.c_str()),
        gdk_content_provider_new_for_bytes("x-kde-passwordManagerHint", hint),
    };
    // The union takes over the references to both parts, so only the hint bytes and the union
    // itself are released here.
    GdkContentProvider* provider = gdk_content_provider_new_union(parts, 2);
    g_bytes_unref(hint);
    gdk_clipboard_set_content(clipboard, provider);
    // Cleared only while the clipboard still holds this very content: a later copy, ours
    // or another program's, is left alone.
    GWeakRef* mine = g_new0(GWeakRef, 1);
    // A weak reference doesn't keep the provider alive: once nobody holds it any more, the timer
    // finds null and leaves the clipboard alone.
    g_weak_ref_init(mine, provider);
    g_object_unref(provider);
    // The default of 45 gives 45000 ms. The lifetime is read now, so changing it later doesn't
    // move a timer that is already running.
    g_timeout_add_full(G_PRIORITY_DEFAULT, guint(secretLifetime * 1000), [](gpointer data) -> gboolean {
        auto* ref = static_cast<GWeakRef*>(data);
        // This returns a strong reference, which keeps the pointer valid through the comparison
        // and is dropped below.
        if (auto* provider = static_cast<GdkContentProvider*>(g_weak_ref_get(ref))) {
            if (auto display = gdk_display_get_default()) {
                GdkClipboard* clipboard = gdk_display_get_clipboard(display);
                if (gdk_clipboard_get_content(clipboard) == provider)
                    gdk_clipboard_set_content(clipboard, nullptr);
            }
            g_object_unref(provider);
        }
        return G_SOURCE_REMOVE;
    }, mine, [](gpointer data) {
        // Runs when the timer's source is destroyed and frees the weak reference allocated above.
        auto* ref = static_cast<GWeakRef*>(data);
        g_weak_ref_clear(ref);
        g_free(ref);
    });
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
    // Bytes that can't be decoded give null, and the clipboard keeps what it had, as with an empty
    // PNG.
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
        // Reached after a failed read too, with `text` still empty.
        done(text);
    });
}

} // namespace vimek::gtk
