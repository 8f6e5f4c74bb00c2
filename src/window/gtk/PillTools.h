#pragma once

#include "window/gtk/IconButton.h"

#include <gtkmm/box.h>

#include <functional>

namespace vimek {
class Bookmarks;
class Browser;
}

namespace vimek::gtk {

// The tools at the right end of the address pill: back to the pinned page, copy link and
// reading mode, and at the end a slot for the site's own button. The pill tells them when
// the pointer is over it and when the current tab changed.
class PillTools : public Gtk::Box {
public:
    explicit PillTools(Browser& browser);
    ~PillTools() override;

    void update(bool hover);

    // Adds the star, which shows whether the current page is bookmarked and bookmarks it or
    // takes the bookmark away.
    void setBookmarks(Bookmarks& bookmarks, std::function<void()> toggle);

    // Where the site settings button goes, always shown after the tools.
    Gtk::Box& siteSlot() { return m_siteSlot; }
    // "Settings for this site", which the site panel points at.
    Gtk::Widget& siteButton() { return m_siteSettings; }

private:
    Browser& m_browser;
    IconButton m_backToPinned;
    IconButton m_copyLink;
    IconButton m_readingMode;
    IconButton m_bookmark;
    Gtk::Box m_siteSlot;
    IconButton m_siteSettings;
    Bookmarks* m_bookmarks = nullptr;
    std::function<void()> m_toggleBookmark;
    bool m_hover = false;
    sigc::connection m_bookmarksChanged;
};

} // namespace vimek::gtk
