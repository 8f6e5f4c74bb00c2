#pragma once

#include "window/gtk/CurrentTabWatch.h"
#include "window/gtk/PillTools.h"
#include "window/gtk/SitePanel.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <memory>

namespace vimek {
class Browser;
}

namespace vimek::gtk {

// The window's address element: the current site with its lock, the address on hover, and
// the pill's tools at its right end; the compact form of tabs on top is the site and its
// lock alone. It edits nothing itself; a click on the address opens
// the palette in address mode. The address and the tools are siblings, since a button
// inside a button never gets a click; the pointer over either is over the pill.
class AddressPill : public Gtk::Box {
public:
    enum class Form { Normal, Compact };
    explicit AddressPill(Browser& browser, Form form = Form::Normal);
    ~AddressPill() override;

    // Hangs the site panel on the pill; it opens while the window's sitePanel is on.
    void setSiteTools(const SiteTools& tools);
    SitePanel* sitePanel() const { return m_sitePanel.get(); }

    // The tabs-on-top strip shows the compact form, the column the normal one; the root
    // view moves the one pill between them when the layout changes.
    void setForm(Form form);
    Form form() const { return m_form; }

    // The text shown now (for tests and screenshots).
    Glib::ustring shownText() const;
    Gtk::Button& addressButton() { return m_address; }
    PillTools& tools() { return m_tools; }

private:
    void update();

    Browser& m_browser;
    Form m_form;
    bool m_hover = false;
    Gtk::Button m_address;
    PillTools m_tools;
    Gtk::Box m_row;
    Gtk::Image m_lock;
    Gtk::Label m_text;
    CurrentTabWatch m_watch;
    std::unique_ptr<SitePanel> m_sitePanel;
};

} // namespace vimek::gtk
