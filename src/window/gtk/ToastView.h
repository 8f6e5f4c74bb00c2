#pragma once

#include <sigc++/connection.h>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>

namespace vimek {
class Browser;
}

namespace vimek::gtk {

// The toast's message: it wraps onto a second line where it is long, and then asks for the
// width of its longest line rather than for the widest it may grow, so the pill around it
// ends where its text does.
class ToastText : public Gtk::Label {
public:
    ToastText();

protected:
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
        int& naturalBaseline) const override;
};

// The window's short message near its bottom edge, with the toast's button when it has
// one. It follows the model's toast: shown while there is one, hidden when it is cleared.
// Without a button it lets clicks through to the page below.
class ToastView : public Gtk::Box {
public:
    explicit ToastView(Browser& browser);
    ~ToastView() override;

    Gtk::Button& button() { return m_button; }
    Glib::ustring text() const { return m_text.get_text(); }

private:
    void update();

    Browser& m_browser;
    ToastText m_text;
    Gtk::Button m_button;
    sigc::connection m_changed;
};

} // namespace vimek::gtk
