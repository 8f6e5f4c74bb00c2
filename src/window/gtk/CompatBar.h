#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>

namespace vimek {
class Browser;
}

namespace vimek::gtk {

// Over a page that says it does not support this browser: the site's name, "Not Now", and
// "Pretend to Be Chrome", which Return chooses.
class CompatBar final : public Gtk::Box {
public:
    explicit CompatBar(Browser& browser);

    // Shows the bar for the current site, or hides it.
    void setShown(bool shown);
    Gtk::Button& notNowButton() { return m_notNow; }
    Gtk::Button& chromeButton() { return m_chrome; }
    Glib::ustring headline() const { return m_headline.get_text(); }

private:
    Browser& m_browser;
    Gtk::Label m_headline;
    Gtk::Button m_notNow;
    Gtk::Button m_chrome;
};

} // namespace vimek::gtk
