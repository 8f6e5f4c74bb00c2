#pragma once

#include "window/gtk/CurrentTabWatch.h"
#include "window/gtk/IconButton.h"

#include <gtkmm/box.h>

namespace vimek {
class Browser;
}

namespace vimek::gtk {

// Back, Forward and Reload (Stop while the page loads) for the window's current tab. Each
// click finds the current tab when it happens; a sleeping tab ignores it.
class NavButtons : public Gtk::Box {
public:
    explicit NavButtons(Browser& browser);

    IconButton& back() { return m_back; }
    IconButton& forward() { return m_forward; }
    IconButton& reload() { return m_reload; }
    bool showsStop() const { return m_stop; }

private:
    void update();

    Browser& m_browser;
    IconButton m_back;
    IconButton m_forward;
    IconButton m_reload;
    bool m_stop = false;
    CurrentTabWatch m_watch;
};

} // namespace vimek::gtk
