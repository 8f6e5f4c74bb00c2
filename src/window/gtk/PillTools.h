#pragma once

#include "window/gtk/IconButton.h"

#include <gtkmm/box.h>

namespace vimek {
class Browser;
}

namespace vimek::gtk {

// The tools at the right end of the address pill: back to the pinned page, copy link and
// reading mode, and at the end a slot for the site's own button. The pill tells them when
// the pointer is over it and when the current tab changed.
class PillTools : public Gtk::Box {
public:
    explicit PillTools(Browser& browser);

    void update(bool hover);

    // Where the site settings button goes, always shown after the tools.
    Gtk::Box& siteSlot() { return m_siteSlot; }

private:
    Browser& m_browser;
    IconButton m_backToPinned;
    IconButton m_copyLink;
    IconButton m_readingMode;
    Gtk::Box m_siteSlot;
};

} // namespace vimek::gtk
