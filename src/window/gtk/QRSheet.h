#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/label.h>

#include "ui/gtk/SheetKeyboard.h"

#include <sigc++/connection.h>

namespace vimek {
class Browser;
}

namespace vimek::gtk {

// Hands the current page to a phone: over a dimmed window, a card with the page's QR
// code and its address. Done, Escape or a click beside the card takes it away.
class QRSheet : public Gtk::Box {
public:
    explicit QRSheet(Browser& browser);
    ~QRSheet() override;
    // Shows, hides and fills the view as the window's state says. Its owner calls it
    // once the view is in the window; later changes call it by themselves.
    void sync();

    Gtk::Widget& code() { return m_code; }
    Gtk::Widget& card() { return m_card; }
    Gtk::Button& doneButton() { return m_done; }
    Glib::ustring shownAddress() const { return m_address.get_text(); }

    // The side of the drawn code; the modules are whole pixels inside it, on white.
    static constexpr int codeSide = 220;

private:
    void drawCode(const Cairo::RefPtr<Cairo::Context>& cr, int width, int height);

    Browser& m_browser;
    Gtk::Box m_card{Gtk::Orientation::VERTICAL, 14};
    Gtk::DrawingArea m_code;
    Gtk::Label m_hint;
    Gtk::Label m_address;
    Gtk::Button m_done;
    bool m_shown = false;
    SheetKeyboard m_keyboard{*this, m_card};
    sigc::connection m_changed;
};

} // namespace vimek::gtk
