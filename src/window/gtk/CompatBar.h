#pragma once

#include "ui/gtk/PageBar.h"

namespace vimek {
class Browser;
}

namespace vimek::gtk {

// Over a page that says it does not support this browser: the site's name, "Not Now",
// "Open in" the desktop's other browser when there is one, and "Pretend to Be Chrome",
// which Return chooses.
class CompatBar final : public PageBar {
public:
    explicit CompatBar(Browser& browser);

    // Shows the bar for the current site, or hides it.
    void setShown(bool shown);

    Gtk::Button& notNowButton() { return m_notNow; }
    Gtk::Button& chromeButton() { return m_chrome; }

private:
    Browser& m_browser;
    Gtk::Button m_notNow;
    Gtk::Button m_openIn;
    Gtk::Button m_chrome;
};

} // namespace vimek::gtk
