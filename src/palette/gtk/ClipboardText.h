#pragma once

#include <sigc++/signal.h>

#include <optional>
#include <string>

namespace vimek::gtk {

// The text on the desktop's clipboard as last read. GTK reads the clipboard only
// asynchronously, while the palette builds its rows at once; so the text is read again
// whenever the clipboard changes and whenever the palette opens, and the rows are built
// anew when it arrives.
class ClipboardText {
public:
    static ClipboardText& shared();

    // Starts following the default display's clipboard (once).
    void watch();
    // Reads the clipboard again now.
    void refresh();
    const std::optional<std::string>& text() const { return m_text; }
    // Emitted when a read gave a different text.
    sigc::signal<void()>& changed() { return m_changed; }

private:
    std::optional<std::string> m_text;
    sigc::signal<void()> m_changed;
    bool m_watching = false;
};

} // namespace vimek::gtk
