#pragma once

#include <gtkmm/revealer.h>

#include <functional>

namespace vimek {
class Browser;
}

namespace vimek::gtk {

// The welcome tour over the whole window while the window's page is the tour: it fades in
// over the column, the toolbar and the page, and fades out when the page goes. Each
// showing builds the tour afresh, so it starts again at its first step. The window's own
// content is put away meanwhile.
class WelcomeCover : public Gtk::Revealer {
public:
    // `make` builds the tour's view (a managed widget) for the window; `covered` is the
    // window's own content under the cover.
    WelcomeCover(Browser& browser, std::function<Gtk::Widget*(Browser&)> make, Gtk::Widget& covered);
    ~WelcomeCover() override;

    bool showsTour() const { return get_reveal_child(); }

private:
    void update();

    Browser& m_browser;
    std::function<Gtk::Widget*(Browser&)> m_make;
    Gtk::Widget& m_covered;
    sigc::connection m_changed;
};

} // namespace vimek::gtk
