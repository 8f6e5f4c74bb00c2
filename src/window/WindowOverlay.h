#pragma once

#include <sigc++/signal.h>

#include <optional>

namespace vimek {

class Browser;

// What the command palette is asked for when it opens.
enum class PaletteMode {
    Search,  // find tabs, history and commands
    NewTab,  // what the user picks opens in a new tab
    Address, // typed text goes to the current tab
};

// The window-wide overlay of one browser window: none, or the command palette in one of its
// modes. Views observe it; commands and the address pill set it.
//
// It is kept beside the window model, one per Browser, until the window model carries the
// overlay itself; forWindow() is the one way to reach it, so that move stays local.
class WindowOverlay {
public:
    const std::optional<PaletteMode>& palette() const { return m_palette; }
    bool isOpen() const { return m_palette.has_value(); }

    void open(PaletteMode mode);
    void close();
    sigc::signal<void()>& changed() { return m_changed; }

    // The overlay of a window, made on first use.
    static WindowOverlay& forWindow(const Browser& browser);
    // Drops the overlay of a window that closed.
    static void forget(const Browser& browser);

private:
    std::optional<PaletteMode> m_palette;
    sigc::signal<void()> m_changed;
};

} // namespace vimek
