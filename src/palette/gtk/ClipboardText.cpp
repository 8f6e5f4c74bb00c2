/*
 * Keeps a process-wide copy of the clipboard's text: the first successful watch() connects to the
 * display's change signal and reads once, each read finishes later in a callback, and listeners
 * hear only of a text that differs from the stored one.
 */
#include "palette/gtk/ClipboardText.h"

#include <gdkmm/clipboard.h>
#include <gdkmm/display.h>

namespace vimek::gtk {

ClipboardText& ClipboardText::shared()
{
    static ClipboardText clipboard;
    return clipboard;
}

void ClipboardText::watch()
{
    if (m_watching)
        return;
    auto display = Gdk::Display::get_default();
    if (!display)
        return;
    m_watching = true;
    display->get_clipboard()->signal_changed().connect([this] { refresh(); });
    refresh();
}

void ClipboardText::refresh()
{
    auto display = Gdk::Display::get_default();
    if (!display)
        return;
    auto clipboard = display->get_clipboard();
    clipboard->read_text_async([this, clipboard](const Glib::RefPtr<Gio::AsyncResult>& result) {
        std::optional<std::string> text;
        try {
            text = std::string(clipboard->read_text_finish(result));
        } catch (const Glib::Error&) {
            // Nothing readable as text (an image, or an empty clipboard).
        }
        // A failed read leaves `text` without a value, so going from "abc" to an image emits once
        // and a second image emits nothing.
        if (text == m_text)
            return;
        m_text = std::move(text);
        m_changed.emit();
    });
}

} // namespace vimek::gtk
