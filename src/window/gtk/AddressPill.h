#pragma once

#include "window/gtk/CurrentTabWatch.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

namespace vimek {
class Browser;
}

namespace vimek::gtk {

// The window's address element: the current site with its lock, the address on hover. It
// edits nothing itself; a click opens the palette in address mode.
class AddressPill : public Gtk::Button {
public:
    enum class Form { Normal, Compact };
    explicit AddressPill(Browser& browser, Form form = Form::Normal);

    // The text shown now (for tests and screenshots).
    Glib::ustring shownText() const;

private:
    void update();

    Browser& m_browser;
    Form m_form;
    bool m_hover = false;
    Gtk::Box m_row;
    Gtk::Image m_lock;
    Gtk::Label m_text;
    CurrentTabWatch m_watch;
};

} // namespace vimek::gtk
