#pragma once

#include "model/Overlay.h"

#include <sigc++/connection.h>

#include <gtkmm/box.h>
#include <gtkmm/entry.h>

#include <optional>

namespace vimek {
class Browser;
}

namespace vimek::gtk {

// The window's command palette over the page, shown while the window's overlay asks for
// it: one field where an address or a search is typed. In new-tab mode the choice opens a
// new tab; in address mode it goes to the current tab. Escape or a click away closes it.
class PaletteBox : public Gtk::Box {
public:
    explicit PaletteBox(Browser& browser);
    ~PaletteBox() override;

    Gtk::Entry& field() { return m_field; }
    // A press anywhere in `area` outside the palette closes it; the press still goes on to
    // what is under the pointer, so a click on the page both closes the palette and reaches
    // the page.
    void closeOnPressesOutside(Gtk::Widget& area);
    // What pressing Return does with the text.
    void choose(const Glib::ustring& text);

private:
    void update();

    Browser& m_browser;
    Gtk::Entry m_field;
    std::optional<Overlay> m_shown;
    sigc::connection m_changed;
};

} // namespace vimek::gtk
